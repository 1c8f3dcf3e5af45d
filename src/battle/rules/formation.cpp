/*
 * Goes through the formations in table order, passes over those whose book is not held, and tries
 * each orientation with the squad slots in turn as anchor. The first full match ends the search,
 * so table order decides first, then orientation order, then the lowest slot.
 */
#include "battle/rules/formation.h"

#include "battle/rules/board.h"
#include "game/constants.h"

namespace gm {
namespace {

/// The unit that holds that squad slot, as long as it is a hero.
const Combatant* heroInSlot(const Board& board, int slot) {
    for (const Combatant* unit : board.units()) {
        // An ally in the slot ends the search with null, even if a later unit has the same slot.
        if (unit->style == Side::Player && unit->idx == slot) return unit->isAlly ? nullptr : unit;
    }
    return nullptr;
}

/// A living hero of the squad, and no ally.
bool isStandingHero(const Combatant* unit) {
    // Covers an empty cell too, and testing idx here lets findOrientation dereference it.
    return unit && unit->isAvailabled() && unit->style == Side::Player && !unit->isAlly && unit->idx;
}

std::optional<BattleArray> findOrientation(const Board& board, const BattleArrayRecord& formation) {
    for (const BattleArrayRecord::Orientation& orientation : formation.posList) {
        for (int slot = 1; slot <= TEAM_MEMBER_COUNT; ++slot) {
            const Combatant* anchor = heroInSlot(board, slot);
            if (!anchor) continue;
            BattleArray found{.record = &formation, .team = {slot}};
            bool isStanding = true;
            for (std::size_t member = 0; member < orientation.size() && isStanding; ++member) {
                // With the anchor from slot 2 at (5, 4), an offset of (1, 0) asks for the unit at
                // (6, 4), whose slot then goes into team[1].
                const Combatant* unit = board.unitAt(anchor->pos + orientation[member]);
                isStanding = isStandingHero(unit);
                if (isStanding) found.team[member + 1] = *unit->idx;
            }
            if (isStanding) return found;
        }
    }
    return {};
}

}  // namespace

std::optional<BattleArray> findBattleArray(const Board& board, const Table<BattleArrayRecord>& formations,
                                           const std::function<bool(const std::string& book)>& isBookHeld) {
    for (const BattleArrayRecord& formation : formations) {
        if (!isBookHeld(formation.book)) continue;
        if (std::optional<BattleArray> found = findOrientation(board, formation)) return found;
    }
    return {};
}

}  // namespace gm
