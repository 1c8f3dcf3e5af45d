#include "battle/rules/board.h"

#include <algorithm>
#include <set>

#include "base/number.h"
#include "base/random.h"
#include "game/constants.h"

namespace gm {

Board::Board(const BattlefieldData& bfd, std::vector<const Combatant*> units, const std::vector<Cell>& npcCells)
    : bfd_(bfd), units_(std::move(units)), unitAt_(bfd.w, bfd.h, nullptr), isOccupied_(bfd.w, bfd.h, 0) {
    for (const Cell cell : npcCells) {
        if (isOccupied_.contains(cell)) isOccupied_[cell] = 1;
    }
    // The first unit on a cell is the one found there.
    for (auto unit = units_.rbegin(); unit != units_.rend(); ++unit) {
        if (!unitAt_.contains((*unit)->pos)) continue;
        unitAt_[(*unit)->pos] = *unit;
        isOccupied_[(*unit)->pos] = 1;
    }
}

bool Board::isBlock(Cell cell, bool ignoreUnits) const {
    if (!bfd_.isWalkable(cell)) return true;
    return !ignoreUnits && isOccupied_[cell];
}

std::optional<CellPath> Board::createPath(Cell start, Cell goal, bool ignoreUnits) const {
    std::optional<Grid<char>>& blocked = blocked_[ignoreUnits ? 1 : 0];
    if (!blocked) {
        blocked.emplace(bfd_.w, bfd_.h, 0);
        for (int y = 1; y <= bfd_.h; ++y) {
            for (int x = 1; x <= bfd_.w; ++x) (*blocked)[{x, y}] = isBlock({x, y}, ignoreUnits);
        }
    }
    return aStarPath(start, goal, *blocked);
}

StepMap Board::stepsFrom(Cell start, bool ignoreUnits) const {
    return StepMap(start, bfd_.w, bfd_.h, [&](Cell cell) { return isBlock(cell, ignoreUnits); });
}

std::vector<Cell> Board::moveTargets(Cell start, double move) const {
    std::vector<Cell> targets;
    const std::vector<Cell> offsets = moveOffsets(move);
    if (offsets.empty()) return targets;
    // The shortest path has as many steps as the breadth-first count, so one count serves every cell.
    const StepMap steps = stepsFrom(start);
    for (const Cell offset : offsets) {
        const Cell cell = start + offset;
        if (!isBlock(cell) && steps.reaches(cell, move)) targets.push_back(cell);
    }
    return targets;
}

std::vector<Cell> Board::moveOffsets(double move) const {
    // Offsets beyond the grid's span cannot hold a cell of it, and the farthest come last.
    return moveRange(std::clamp(toInt(move), 0, bfd_.w + bfd_.h));
}

bool Board::isInMainPart(Cell cell) const {
    if (!mainPart_) {
        // The largest part that walls cut the field into; of equals, the one that reaches highest up.
        Grid<int> parts(bfd_.w, bfd_.h, 0);
        int count = 0, largest = 0, largestSize = 0;
        for (int y = 1; y <= bfd_.h; ++y) {
            for (int x = 1; x <= bfd_.w; ++x) {
                if (parts[{x, y}] || !bfd_.isWalkable({x, y})) continue;
                const StepMap part = stepsFrom({x, y}, true);
                ++count;
                for (const Cell member : part.cells()) parts[member] = count;
                if (static_cast<int>(part.cells().size()) > largestSize) {
                    largest = count;
                    largestSize = static_cast<int>(part.cells().size());
                }
            }
        }
        mainPart_.emplace(bfd_.w, bfd_.h, 0);
        for (int y = 1; y <= bfd_.h; ++y) {
            for (int x = 1; x <= bfd_.w; ++x) (*mainPart_)[{x, y}] = largest && parts[{x, y}] == largest;
        }
    }
    return mainPart_->valueOr(cell, 0);
}

bool Board::isJoinedToFirstUnit(Cell cell) const {
    // The first unit takes the largest part, so that those who follow find room beside it.
    if (units_.empty()) return isInMainPart(cell);
    const Cell first = units_.front()->pos;
    // A path needs its goal to be walkable, while a count from there needs only its other cells to be.
    if (!bfd_.isWalkable(first)) return cell == first;
    if (!wallSteps_) wallSteps_.emplace(stepsFrom(first, true));
    return wallSteps_->reaches(cell);
}

bool Board::isAvailabledPos(Cell cell) const {
    return !isBlock(cell) && isJoinedToFirstUnit(cell);
}

std::optional<Cell> Board::getAvailabledPos(Cell wanted, const std::vector<Cell>& avoid, Random& random) const {
    std::set<Cell> rejected;
    const auto isAcceptable = [&](Cell cell) {
        return unitAt_.contains(cell) && !rejected.contains(cell) && std::ranges::find(avoid, cell) == avoid.end() &&
               isAvailabledPos(cell);
    };
    if (isAcceptable(wanted)) return wanted;

    // Depth first, as a recursion would go, but on a stack of its own: a large empty field is deep.
    struct Frame {
        Cell cell;
        std::array<Cell, NEAR_LIST.size()> order;
        std::size_t next = 0;
    };
    std::set<Cell> searchedFrom;
    std::vector<Frame> stack;
    const auto searchFrom = [&](Cell cell) -> std::optional<Cell> {
        searchedFrom.insert(cell);
        Frame frame{cell, NEAR_LIST};
        random.shuffle(frame.order);
        for (const Cell offset : frame.order) {
            const Cell neighbour = cell + offset;
            if (isAcceptable(neighbour)) return neighbour;
            rejected.insert(neighbour);
        }
        stack.push_back(frame);
        return {};
    };
    if (const std::optional<Cell> found = searchFrom(wanted)) return found;
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.next == frame.order.size()) {
            stack.pop_back();
            continue;
        }
        const Cell neighbour = frame.cell + frame.order[frame.next++];
        if (!unitAt_.contains(neighbour) || searchedFrom.contains(neighbour)) continue;
        if (const std::optional<Cell> found = searchFrom(neighbour)) return found;
    }
    return {};
}

std::optional<Cell> Board::nearestFreeCell(Cell wanted) const {
    std::optional<Cell> nearest;
    int nearestDistance = 0;
    for (int y = 1; y <= bfd_.h; ++y) {
        for (int x = 1; x <= bfd_.w; ++x) {
            const Cell cell{x, y};
            if (isBlock(cell)) continue;
            const int distance = gridDistance(wanted, cell);
            if (!nearest || distance < nearestDistance) {
                nearest = cell;
                nearestDistance = distance;
            }
        }
    }
    return nearest;
}

}  // namespace gm
