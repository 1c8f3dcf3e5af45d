// One value for every cell of a battlefield, and the geometry of cells.
#pragma once

#include <array>
#include <vector>

#include "base/error.h"
#include "game/cell.h"

namespace gm {

/// In the order in which searches try them.
inline constexpr std::array<Cell, 4> FOUR_NEIGHBOURS = {{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};

double straightDistance(Cell from, Cell to);
int gridDistance(Cell from, Cell to);
/// Degrees, clockwise from the right; 0 when the cells coincide.
double angleBetween(Cell from, Cell to);
/// The offset turned clockwise and rounded to whole cells.
Cell turned(Cell offset, double degrees);

template <class T>
class Grid {
public:
    Grid() = default;
    Grid(int w, int h, T initial = {}) : w_(w), h_(h), values_(static_cast<std::size_t>(w) * h, initial) {}

    int w() const { return w_; }
    int h() const { return h_; }
    bool contains(Cell cell) const { return cell.x >= 1 && cell.x <= w_ && cell.y >= 1 && cell.y <= h_; }

    /// Throws for a cell outside the grid.
    T& operator[](Cell cell) { return values_[indexOf(cell)]; }
    const T& operator[](Cell cell) const { return values_[indexOf(cell)]; }
    T valueOr(Cell cell, T outside) const { return contains(cell) ? (*this)[cell] : outside; }

    bool operator==(const Grid&) const = default;

private:
    std::size_t indexOf(Cell cell) const {
        if (!contains(cell)) fail("the cell {},{} lies outside the field", cell.x, cell.y);
        return (cell.x - 1) + static_cast<std::size_t>(cell.y - 1) * w_;
    }

    int w_ = 0, h_ = 0;
    std::vector<T> values_;
};

}  // namespace gm
