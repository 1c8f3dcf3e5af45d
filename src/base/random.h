// The game's one random generator. Its algorithm and range mapping are fixed, so a seed means the same everywhere.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "base/error.h"

namespace gm {

/// Draw once per statement: the order in which C++ evaluates arguments is not fixed.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    void seed(std::uint64_t seed) { state_ = seed; }

    /// A whole number from 1 to n.
    int rand(int n) { return rand(1, n); }
    /// A whole number between the bounds, both included, in whichever order they are given.
    int rand(int a, int b);
    /// A real from 0 up to, but not including, 1.
    double real();

    template <class T>
    const T& pick(const std::vector<T>& list) {
        if (list.empty()) fail("cannot draw from an empty list");
        return list[rand(static_cast<int>(list.size())) - 1];
    }

    /// Swaps every position with one drawn over the whole list. Biased, but seeded battles depend on it.
    template <class List>
    void shuffle(List& list) {
        for (auto& element : list) std::swap(element, list[rand(static_cast<int>(list.size())) - 1]);
    }

private:
    std::uint64_t next();

    std::uint64_t state_;
};

}  // namespace gm
