/*
 * Keeps the units of a battlefield and the order in which they act. roles holds the units on the
 * field; actionList holds them by descending turn key, and currentIdx is the acting unit's
 * position in it, counted from 1. A position means nothing once the list changes, so methods that
 * alter the list first note the actor and then look up its new place with keepTurnOf. While a
 * round runs, the order stands and newcomers are fitted in; otherwise refreshActionList sorts
 * afresh. Threat between rivals is kept in the units themselves, under the rival's sid.
 */
#include "battle/field/field_units.h"

#include <algorithm>
#include <charconv>

#include "battle/rules/targeting.h"
#include "battle/unit/obj_role.h"

namespace gm {
namespace {

bool areRivals(const Combatant& a, const Combatant& b) {
    return a.sid != b.sid && a.style != b.style;
}

/// The n of "player3": nothing unless the rest of the name is a whole number from 1.
std::optional<int> ordinalAfter(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix) || name.size() == prefix.size()) return std::nullopt;
    const std::string_view digits = name.substr(prefix.size());
    int n = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    // Turns away "player3a", "player0" and "player-2", and also a number too large for an int,
    // which from_chars reports as an error.
    if (error != std::errc() || end != digits.data() + digits.size() || n < 1) return std::nullopt;
    return n;
}

}  // namespace

UnitPtr FieldUnits::getRoleByPos(Cell cell) const {
    const auto found = std::ranges::find_if(roles, [&](const UnitPtr& unit) { return unit->pos == cell; });
    return found == roles.end() ? nullptr : *found;
}

UnitPtr FieldUnits::getRoleBySid(std::string_view sid) const {
    const auto found = std::ranges::find_if(roles, [&](const UnitPtr& unit) { return unit->sid == sid; });
    return found == roles.end() ? nullptr : *found;
}

UnitPtr FieldUnits::getRoleByName(std::string_view name) const {
    for (const Side side : {Side::Player, Side::Enemy}) {
        const std::optional<int> n = ordinalAfter(name, sideName(side));
        if (!n) continue;
        int count = 0;
        for (const UnitPtr& unit : roles) {
            // Only available units count, so the names shift as units fall: once the first of
            // three players is down, "player1" means the second.
            if (unit->style == side && unit->isAvailabled() && ++count == *n) return unit;
        }
    }
    return nullptr;
}

UnitPtr FieldUnits::getPlayerByIdx(int slot) const {
    const auto found = std::ranges::find_if(
        roles, [&](const UnitPtr& unit) { return unit->style == Side::Player && unit->idx == slot; });
    return found == roles.end() ? nullptr : *found;
}

UnitPtr FieldUnits::getFocusedRole() const {
    const auto found = std::ranges::find_if(roles, [](const UnitPtr& unit) { return unit->isFocused; });
    return found == roles.end() ? nullptr : *found;
}

void FieldUnits::clearAllFocusedState() {
    // Walks a copy, since a call into a unit might change roles, and that would invalidate the
    // iteration. The copy also keeps the units alive until the loop ends.
    for (const UnitPtr& unit : std::vector(roles)) unit->unfocused();
}

std::vector<UnitPtr> FieldUnits::getTargetListByRange(Cell source, Cell centre, const std::vector<Cell>& offsets,
                                                      bool turn) const {
    std::vector<UnitPtr> targets;
    for (const Cell cell : cellsInRange(source, centre, offsets, turn)) {
        if (const UnitPtr unit = getRoleByPos(cell); unit && unit->isAvailabled()) targets.push_back(unit);
    }
    return targets;
}

Facing FieldUnits::getClosestRivalDir(Cell cell, Side side) const {
    const BattleUnit* closest = nullptr;
    double closestDistance = 0;
    for (const UnitPtr& unit : roles) {
        if (unit->style == side) continue;
        const double distance = straightDistance(cell, unit->pos);
        // The strict comparison lets the first of several equally near rivals win.
        if (!closest || distance < closestDistance) closest = unit.get(), closestDistance = distance;
    }
    // Left only for a rival in a lower column: from 5,2 a rival on 3,2 means left, one on 5,4
    // means right. Without a rival the answer is right.
    return closest && closest->pos.x < cell.x ? Facing::Left : Facing::Right;
}

void FieldUnits::resetAllRoleDirection() {
    for (const UnitPtr& unit : std::vector(roles)) unit->setDir(getClosestRivalDir(unit->pos, unit->style));
}

void FieldUnits::resetAllRoleState() {
    for (const UnitPtr& unit : std::vector(roles)) {
        if (!unit->isAvailabled()) continue;
        unit->mainState.switchState(PS_M_IDLE);
        unit->secondaryState.switchState(PS_S_IDLE);
    }
}

void FieldUnits::incThreat(const Combatant& unit, double amount) {
    for (const UnitPtr& other : roles) {
        if (areRivals(*other, unit)) other->threatChain[unit.sid] += amount;
    }
}

void FieldUnits::refreshThreatChain() {
    for (const UnitPtr& unit : roles) {
        // Starts again from the plain threat stats, so whatever incThreat has added is lost.
        unit->threatChain.clear();
        for (const UnitPtr& other : roles) {
            if (areRivals(*unit, *other)) unit->threatChain[other->sid] = other->roleData.stats["threat"];
        }
    }
}

// Ties one unit to its rivals in both directions and leaves the threat that the others hold
// against each other as it is. The unit need not be in roles yet.
void FieldUnits::linkThreat(Combatant& unit) {
    unit.threatChain.clear();
    for (const UnitPtr& other : roles) {
        if (!areRivals(*other, unit)) continue;
        unit.threatChain[other->sid] = other->roleData.stats["threat"];
        other->threatChain[unit.sid] = unit.roleData.stats["threat"];
    }
}

UnitPtr FieldUnits::actingRole() const {
    if (currentIdx < 1 || currentIdx > std::ssize(actionList)) return nullptr;
    return actionList[currentIdx - 1];
}

void FieldUnits::refreshActionList() {
    // Noted before the list changes, while currentIdx still points at the right unit.
    const UnitPtr actor = actingRole();
    if (isRoundRunning_) {
        // Everybody keeps the turn that the round gave them; only newcomers are fitted in.
        for (const UnitPtr& unit : roles) {
            if (std::ranges::find(actionList, unit) == actionList.end()) insertByKey(unit);
        }
        return keepTurnOf(actor);
    }
    actionList = roles;
    // Stable, so that units with equal keys act in the order in which they stand in roles.
    std::ranges::stable_sort(actionList,
                             [](const UnitPtr& a, const UnitPtr& b) { return a->turnKey() > b->turnKey(); });
    hasActionList_ = true;
    keepTurnOf(actor);
}

void FieldUnits::setCurrent(int position) {
    currentIdx = std::clamp(position, 1, std::max(1, static_cast<int>(actionList.size())));
    isRoundRunning_ = true;
}

bool FieldUnits::incCurrent(std::optional<int> position) {
    const int next = position.value_or(currentIdx + 1);
    // With four units and the fourth acting, next is 5: the round is over, currentIdx stays at 4,
    // and the next refreshActionList may sort again.
    if (next > std::ssize(actionList)) {
        isRoundRunning_ = false;
        return false;
    }
    currentIdx = next;
    isRoundRunning_ = true;
    return true;
}

FinishState FieldUnits::checkFinished() const {
    if (finishLocked_) return {};
    const auto isStanding = [](Side side, bool alliesCount) {
        return [=](const UnitPtr& unit) {
            // Allies do not keep the player's side in the battle: when only they are left
            // standing, the enemy has won. With nobody standing on either side, both sides count
            // as winners.
            return unit->style == side && unit->isAvailabled() && (alliesCount || !unit->isAlly);
        };
    };
    FinishState state;
    state.isPlayerWin = std::ranges::none_of(roles, isStanding(Side::Enemy, true));
    state.isEnemyWin = std::ranges::none_of(roles, isStanding(Side::Player, false));
    state.isFinished = state.isPlayerWin || state.isEnemyWin;
    return state;
}

// Takes the pointer by value: a reference to an entry of roles would not survive the erase, and
// the unit is still needed at the end.
void FieldUnits::removeRole(UnitPtr unit) {
    if (!unit) return;
    const UnitPtr actor = actingRole();
    std::erase(roles, unit);
    const auto place = std::ranges::find(actionList, unit);
    if (place != actionList.end()) {
        const int position = static_cast<int>(place - actionList.begin()) + 1;
        actionList.erase(place);
        // The keys must lose the same place as the list. They are made only when insertByKey first
        // needs them, hence the test of the size.
        if (std::ssize(roundKeys_) >= position) roundKeys_.erase(roundKeys_.begin() + (position - 1));
        // The turn after the removed actor's is the next one to come.
        if (unit == actor) {
            // With A, B, C and B acting, this gives 1, and incCurrent then moves on to 2, where C
            // now is. Removing the first unit gives 0, for which actingRole answers null.
            currentIdx = position - 1;
        } else {
            keepTurnOf(actor);
        }
    }
    unit->removeSelf();
}

void FieldUnits::admit(const UnitPtr& unit) {
    roles.push_back(unit);
    // Before the first list there is no order to fit into; refreshActionList will pick the unit up
    // from roles.
    if (!hasActionList_) return;
    const UnitPtr actor = actingRole();
    insertByKey(unit);
    keepTurnOf(actor);
}

void FieldUnits::insertByKey(const UnitPtr& unit) {
    // Units keep the keys that gave them their places, whatever their speed has become since.
    if (roundKeys_.size() != actionList.size()) {
        roundKeys_.clear();
        for (const UnitPtr& other : actionList) roundKeys_.push_back(other->turnKey());
    }
    const double key = unit->turnKey();
    // The first smaller key marks the place, so a newcomer acts after those who equal it: a 7
    // joining 9, 7, 4 goes in before the 4.
    const auto later = std::ranges::find_if(roundKeys_, [&](double other) { return other < key; });
    // Worked out before the insertion, which invalidates the iterator; the same position then
    // serves both lists and keeps them in step.
    const auto position = later - roundKeys_.begin();
    roundKeys_.insert(later, key);
    actionList.insert(actionList.begin() + position, unit);
}

void FieldUnits::keepTurnOf(const UnitPtr& actor) {
    // Without an actor, or with one that is not in the list, currentIdx stays as it is.
    if (!actor) return;
    const auto place = std::ranges::find(actionList, actor);
    if (place != actionList.end()) currentIdx = static_cast<int>(place - actionList.begin()) + 1;
}

}  // namespace gm
