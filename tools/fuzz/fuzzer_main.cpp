// One fuzzer: libFuzzer calls it with each input that it makes up. FUZZ_TARGET names the entry point.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const gm::FuzzTarget* const target = gm::findFuzzTarget(FUZZ_TARGET);
    if (!target) {
        std::fputs("no such fuzz target: " FUZZ_TARGET "\n", stderr);
        std::abort();
    }
    target->run({reinterpret_cast<const char*>(data), size});
    return 0;
}
