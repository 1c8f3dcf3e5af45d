/*
 * Draws two sorts of marks on the cells of the grid: selections, which pulse together, and the
 * arrows of a planned walk. A mark is a cell with a sprite on the grid's mark plane, and it is
 * kept even when no sprite could be made, so questions about cells do not depend on the icons.
 * Selections share one icon and one alpha, which lets later ones match those already shown.
 */
#include "battle/field/cell_marks.h"

#include <algorithm>

#include "battle/field/field_grid.h"
#include "game/ui/item_icons.h"

namespace gm {
namespace {

constexpr std::string_view SELECTION_ICON = "selected";
constexpr std::string_view TARGET_ICON = "selected_target";
constexpr std::string_view LONE_ARROW = "path_start_down";

// The pulse of the selections, in alpha a frame.
constexpr double PULSE_STEP = 0.01;
// From one bound to the other takes about 40 frames: 0.4 at 0.01 a frame.
constexpr double PULSE_LOW = 0.4, PULSE_HIGH = 0.8;

/// The side of `from` on which `to` lies.
std::string sideOf(Cell from, Cell to) {
    // y grows downwards. Meant for cells in one row or column; of a diagonal pair only the
    // horizontal side is told.
    if (from.x == to.x) return to.y > from.y ? "down" : "up";
    return to.x > from.x ? "right" : "left";
}

bool isVertical(std::string_view side) {
    return side == "up" || side == "down";
}

}  // namespace

// Expects the walk from start to goal. For 1,1 then 2,1 then 2,2 the icons are "path_start_right",
// "path_left_down" and "path_up_end": after the start, an icon names the side the walk came from.
std::string arrowIcon(const std::vector<Cell>& walk, std::size_t position) {
    if (walk.size() < 2 || position >= walk.size()) return std::string(LONE_ARROW);
    const Cell cell = walk[position];
    if (position == 0) return "path_start_" + sideOf(cell, walk[1]);
    const std::string prev = sideOf(cell, walk[position - 1]);
    if (position + 1 == walk.size()) return "path_" + prev + "_end";
    const std::string next = sideOf(cell, walk[position + 1]);
    // Both neighbours on one axis make a straight piece.
    if (isVertical(prev) == isVertical(next)) return isVertical(prev) ? "path_up_down" : "path_left_right";
    // A bend is named by its horizontal side first.
    return isVertical(prev) ? "path_" + next + "_" + prev : "path_" + prev + "_" + next;
}

void CellMarks::addSelect(Cell cell) {
    if (isSelectionDisabled || !grid_.contains(cell) || isSelect(cell)) return;
    Mark mark = newMark(cell, selectionIcon_.empty() ? SELECTION_ICON : selectionIcon_);
    // Joins the pulse at its current strength instead of starting its own.
    if (mark.sprite) mark.sprite->alpha = selectionAlpha_;
    selections_.push_back(std::move(mark));
}

std::vector<Cell> CellMarks::selectedCells() const {
    std::vector<Cell> cells;
    for (const Mark& mark : selections_) cells.push_back(mark.cell);
    return cells;
}

bool CellMarks::isSelect(Cell cell) const {
    return std::ranges::any_of(selections_, [&](const Mark& mark) { return mark.cell == cell; });
}

void CellMarks::clearSelection(const std::vector<Cell>& keep) {
    // Kept cells hold on to their sprites, so they do not flicker when a selection is replaced by
    // an overlapping one.
    std::erase_if(selections_, [&](const Mark& mark) {
        if (std::ranges::find(keep, mark.cell) != keep.end()) return false;
        if (mark.sprite) mark.sprite->removeSelf();
        return true;
    });
}

void CellMarks::showSelectionsAsTargets(bool isAiming) {
    // Remembered as well, so that cells selected later get the same icon.
    selectionIcon_ = isAiming ? TARGET_ICON : SELECTION_ICON;
    for (const Mark& mark : selections_) {
        if (mark.sprite) std::static_pointer_cast<ItemSprite>(mark.sprite)->change(selectionIcon_);
    }
}

void CellMarks::dropFirstArrow() {
    if (movePath_.empty()) return;
    if (movePath_.front().sprite) movePath_.front().sprite->removeSelf();
    // The next arrow keeps its picture; it is not redrawn as a start.
    movePath_.pop_front();
}

void CellMarks::clearMovePath() {
    for (const Mark& arrow : movePath_) {
        if (arrow.sprite) arrow.sprite->removeSelf();
    }
    movePath_.clear();
}

void CellMarks::showMovePath(const CellPath& path) {
    clearMovePath();
    // The path is stored from goal to start. Reversing it puts the arrows in walking order, which
    // dropFirstArrow relies on.
    const std::vector<Cell> walk(path.rbegin(), path.rend());
    for (std::size_t position = 0; position < walk.size(); ++position) {
        movePath_.push_back(newMark(walk[position], arrowIcon(walk, position)));
    }
}

void CellMarks::pulseSelections() {
    // Without selections the pulse stands still and later resumes from the same alpha.
    if (selections_.empty()) return;
    if (isSelectionFading_) {
        selectionAlpha_ -= PULSE_STEP;
        if (selectionAlpha_ <= PULSE_LOW) isSelectionFading_ = false;
    } else {
        selectionAlpha_ += PULSE_STEP;
        if (selectionAlpha_ > PULSE_HIGH) isSelectionFading_ = true;
    }
    for (const Mark& mark : selections_) {
        if (mark.sprite) mark.sprite->alpha = selectionAlpha_;
    }
}

CellMarks::Mark CellMarks::newMark(Cell cell, std::string_view icon) {
    Mark mark{cell, icons_.newSheetSprite(icon)};
    if (mark.sprite) {
        mark.sprite->moveTo(grid_.cellCentre(cell));
        grid_.markPlane->insert(mark.sprite);
    }
    return mark;
}

}  // namespace gm
