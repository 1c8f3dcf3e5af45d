#include "base/random.h"

namespace gm {

int Random::rand(int a, int b) {
    if (a > b) std::swap(a, b);
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a + 1);
    const std::uint64_t offset = ((next() >> 32) * span) >> 32;
    return static_cast<int>(a + static_cast<std::int64_t>(offset));
}

double Random::real() {
    return static_cast<double>(next() >> 11) * 0x1p-53;
}

// SplitMix64: neighbouring seeds, such as those of two map points, give unrelated sequences.
std::uint64_t Random::next() {
    std::uint64_t bits = state_ += 0x9e3779b97f4a7c15;
    bits = (bits ^ (bits >> 30)) * 0xbf58476d1ce4e5b9;
    bits = (bits ^ (bits >> 27)) * 0x94d049bb133111eb;
    return bits ^ (bits >> 31);
}

}  // namespace gm
