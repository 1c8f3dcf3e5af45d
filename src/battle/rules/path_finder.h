// Shortest four-neighbour paths over a grid.
#pragma once

#include <functional>
#include <optional>

#include "battle/rules/grid.h"

namespace gm {

/// True for a cell that may not be entered. The start of a search is never tested.
using BlockTest = std::function<bool(Cell)>;
/// The goal first and the start last.
using CellPath = std::vector<Cell>;

/// Equal arguments always give the same one of several shortest paths. Nothing when the goal cannot be reached.
std::optional<CellPath> aStarPath(Cell start, Cell goal, int w, int h, const BlockTest& isBlocked = {});
/// The same search over a grid of its own size, blocked where it holds anything but 0: the same path, sooner.
std::optional<CellPath> aStarPath(Cell start, Cell goal, const Grid<char>& isBlocked);

/// The length of the shortest path from one cell to every other: one search in place of many where the way itself does
/// not matter.
class StepMap {
public:
    StepMap(Cell start, int w, int h, const BlockTest& isBlocked);

    std::optional<int> stepsTo(Cell cell) const;
    bool reaches(Cell cell) const { return stepsTo(cell).has_value(); }
    bool reaches(Cell cell, double mostSteps) const;
    /// Every cell that can be reached, nearest first, beginning with the start.
    const std::vector<Cell>& cells() const { return cells_; }

private:
    Grid<int> steps_;
    std::vector<Cell> cells_;
};

}  // namespace gm
