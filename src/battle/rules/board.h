// Who stands where on a battlefield at one moment, and the searches that depend on it.
#pragma once

#include "battle/rules/battlefield_data.h"
#include "battle/rules/combatant.h"
#include "battle/rules/path_finder.h"

namespace gm {

class Random;

/// A cheap view that is made for a question and then dropped. Corpses and NPCs block their cells like the living.
class Board {
public:
    Board(const BattlefieldData& bfd, std::vector<const Combatant*> units, const std::vector<Cell>& npcCells = {});

    /// In creation order.
    const std::vector<const Combatant*>& units() const { return units_; }
    const Combatant* unitAt(Cell cell) const { return unitAt_.valueOr(cell, nullptr); }
    bool hasNpc(Cell cell) const { return isOccupied_.valueOr(cell, 0) && !unitAt(cell); }
    bool isBlock(Cell cell, bool ignoreUnits = false) const;

    std::optional<CellPath> createPath(Cell start, Cell goal, bool ignoreUnits = false) const;
    StepMap stepsFrom(Cell start, bool ignoreUnits = false) const;
    /// The cells that a unit with that move value can walk to.
    std::vector<Cell> moveTargets(Cell start, double move) const;
    /// The offsets that a unit with that move value might reach, nearest first; a fraction counts as the whole below.
    std::vector<Cell> moveOffsets(double move) const;

    /// Whether the cell is free and joined, walls alone counting, to the first unit's; on a field without units, to
    /// the largest part of it.
    bool isAvailabledPos(Cell cell) const;
    /// Such a cell at or near the one wanted, and none of those to avoid.
    std::optional<Cell> getAvailabledPos(Cell wanted, const std::vector<Cell>& avoid, Random& random) const;
    /// The nearest free cell, joined or not: the last resort for a hero.
    std::optional<Cell> nearestFreeCell(Cell wanted) const;

private:
    bool isInMainPart(Cell cell) const;
    bool isJoinedToFirstUnit(Cell cell) const;

    const BattlefieldData& bfd_;
    std::vector<const Combatant*> units_;
    Grid<const Combatant*> unitAt_;
    Grid<char> isOccupied_;
    mutable std::optional<StepMap> wallSteps_;
    mutable std::optional<Grid<char>> mainPart_;
    mutable std::array<std::optional<Grid<char>>, 2>
        blocked_;  ///< With units, then without; made when first asked.  ///< From the first unit, walls alone
                   ///< blocking; made when first asked.
};

}  // namespace gm
