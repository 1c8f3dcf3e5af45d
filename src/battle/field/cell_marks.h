// What is drawn on the ground to guide the player: selectable cells and the arrows of a move.
#pragma once

#include <deque>

#include "battle/rules/path_finder.h"
#include "platform/display/node.h"

namespace gm {

class FieldGrid;
class ItemIcons;

/// The icon of the arrow at that position of a walk, which runs from the start to the goal.
std::string arrowIcon(const std::vector<Cell>& walk, std::size_t position);

class CellMarks {
public:
    struct Mark {
        Cell cell;
        NodePtr sprite;
    };

    CellMarks(FieldGrid& grid, ItemIcons& icons) : grid_(grid), icons_(icons) {}

    bool isSelectionDisabled = false;

    void addSelect(Cell cell);
    bool isSelect(Cell cell) const;
    std::vector<Cell> selectedCells() const;
    void clearSelection(const std::vector<Cell>& keep = {});
    /// Cells to aim at look apart from cells to walk to: this holds for the selections and those to come.
    void showSelectionsAsTargets(bool isAiming);

    /// What is left of the move, from the mover's cell to the goal.
    const std::deque<Mark>& movePath() const { return movePath_; }
    void dropFirstArrow();
    void clearMovePath();

protected:
    void showMovePath(const CellPath& path);
    void pulseSelections();

private:
    Mark newMark(Cell cell, std::string_view icon);

    FieldGrid& grid_;
    ItemIcons& icons_;
    std::vector<Mark> selections_;
    std::deque<Mark> movePath_;
    std::string selectionIcon_;
    double selectionAlpha_ = 0.3;
    bool isSelectionFading_ = true;
};

}  // namespace gm
