// A place on a battlefield's grid, or the step from one place to another.
#pragma once

#include <compare>

namespace gm {

/// Places count from 1; x grows to the right and y downward.
struct Cell {
    int x = 0, y = 0;

    Cell operator+(Cell other) const { return {x + other.x, y + other.y}; }
    Cell operator-(Cell other) const { return {x - other.x, y - other.y}; }
    auto operator<=>(const Cell&) const = default;
};

}  // namespace gm
