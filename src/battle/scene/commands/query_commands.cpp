// Questions about units and the field, answered into script variables.
#include <algorithm>

#include "base/random.h"
#include "battle/scene/commands/command_parts.h"
#include "game/mgr_game.h"

namespace gm::battle_commands {
namespace {

// Straight neighbours only. countAround walks NEAR_LIST instead, which takes in the diagonals too.
constexpr std::array<Cell, 4> NEAR_CANDIDATES = {{{0, 1}, {1, 0}, {0, -1}, {-1, 0}}};
// Counts the draws after the first one, so a call draws at most eleven times.
constexpr int NEAR_REDRAWS = 10;
constexpr std::string_view PET_RACE = "pet";

/// How many of the eight cells around the unit hold one that passes the test, the fallen included.
int countAround(BattleHost& host, const BattleUnit& unit, const std::function<bool(const BattleUnit&)>& counts) {
    int count = 0;
    // A cell with nobody on it gives a null unit, which has to be ruled out before the test may
    // look at it.
    for (const Cell offset : NEAR_LIST) {
        const UnitPtr other = host.field().getRoleByPos(unit.pos + offset);
        if (other && counts(*other)) ++count;
    }
    return count;
}

// "Enemy" is relative to the unit asked about: a neighbour counts when its side differs, so for a
// unit of the enemy side the player's units are the ones counted.
void getSurroundingEnemyCount(BattleHost& host, Call call) {
    const BattleUnit& unit = target(call);
    call.store(1, countAround(host, unit, [&](const BattleUnit& other) { return other.style != unit.style; }));
}

void getSelfPosition(Call call) {
    const BattleUnit& unit = target(call);
    call.store(1, unit.pos.x);
    call.store(2, unit.pos.y);
}

// Parameters 1 and 2 receive the cell; the centre is read from parameter 3 on.
void getRandomNearPosition(BattleHost& host, Call call) {
    const Cell centre = cellParams(call, 3);
    Random& random = host.app().random;
    // The draw counts from one and the array from zero, hence the minus one. With the centre at
    // {3, 3} a draw of 2 picks {1, 0} and gives {4, 3}.
    Cell cell = centre + NEAR_CANDIDATES[random.rand(static_cast<int>(NEAR_CANDIDATES.size())) - 1];
    // Stops at the first available cell or after ten redraws. In the second case the last cell
    // drawn is stored as it is, so a hemmed-in centre still gives the script a position, but one
    // that may be taken.
    for (int redraws = 0; !host.field().isAvailabledPos(cell) && redraws < NEAR_REDRAWS; ++redraws) {
        cell = centre + NEAR_CANDIDATES[random.rand(static_cast<int>(NEAR_CANDIDATES.size())) - 1];
    }
    call.store(1, cell.x);
    call.store(2, cell.y);
}

// The unit comes in as parameter 1, so the results sit one place further on than those of
// getSelfPosition.
void getRolePosition(Call call) {
    const BattleUnit& unit = unitParam(call, 1);
    call.store(2, unit.pos.x);
    call.store(3, unit.pos.y);
}

void getRoleBySid(BattleHost& host, Call call) {
    // With no such unit the script variable keeps what it held before; getRoleByPos empties it
    // instead.
    if (const UnitPtr unit = host.field().getRoleBySid(call.text(2))) call.storeObject(1, unit);
}

void getRoleByPos(BattleHost& host, Call call) {
    const UnitPtr unit = host.field().getRoleByPos(cellParams(call, 2));
    // Parameter 4 is optional and narrows the search to one side, by the name sideName gives it. A
    // unit of another side then counts as nobody.
    const bool isOtherSide = call.has(4) && unit && sideName(unit->style) != call.text(4);
    // Emptied on a miss, so that a unit found by an earlier call isn't taken for the one on this
    // cell.
    if (!unit || isOtherSide) return call.assign(1, {});
    call.storeObject(1, unit);
}

void getSkillCD(Call call) {
    const std::vector<SkillEntry>& skills = target(call).roleData.skill;
    const int position = call.integer(2);
    // Scripts count skills from one: with three skills, 3 reads skills[2], while 0 and 4 store
    // nothing and leave the variable alone.
    if (position >= 1 && position <= std::ssize(skills)) call.store(1, skills[position - 1].cd);
}

void getPetRole(BattleHost& host, Call call) {
    const std::vector<UnitPtr>& roles = host.field().roles;
    // The first pet in the order of the field's roles wins, whichever side it is on. Without one
    // the variable stays as it was.
    const auto pet = std::ranges::find_if(roles, [](const UnitPtr& unit) { return unit->roleData.race == PET_RACE; });
    if (pet != roles.end()) call.storeObject(1, *pet);
}

}  // namespace

// Each entry ties a script name to its handler, and where given to the kinds of its parameters by
// position. Handlers share one signature, so functions that have no use for the host are wrapped
// in a lambda that drops it.
Commands queryCommands() {
    using enum Arg;
    return {
        {"getHPPercent", [](BattleHost&, Call call) { call.store(1, target(call).hpPercent()); }},
        {"getAttribute", [](BattleHost&, Call call) { call.store(1, target(call).roleData.attribute); }},
        {"getSelfLevel", [](BattleHost&, Call call) { call.store(1, target(call).roleData.level); }},
        {"getRoleName",
         [](BattleHost& host, Call call) { call.store(1, host.app().mgr_game.getRoleName(target(call).roleData)); }},
        {"getLang", [](BattleHost& host, Call call) { call.store(1, langText(host, call, 2)); }, {Any, Text}},
        {"getProperty", [](BattleHost&, Call call) { call.store(1, target(call).getProperty(call.text(2))); }},
        {"getLastMoveStepCount", [](BattleHost&, Call call) { call.store(1, target(call).lastMoveStepCount); }},
        {"getSurroundingRoleCount",
         [](BattleHost& host, Call call) {
             // Passes every neighbour, friend or foe.
             call.store(1, countAround(host, target(call), [](const BattleUnit&) { return true; }));
         }},
        {"getSurroundingEnemyCount", getSurroundingEnemyCount},
        {"getWidth", [](BattleHost& host, Call call) { call.store(1, host.field().bfd.w); }},
        {"getHeight", [](BattleHost& host, Call call) { call.store(1, host.field().bfd.h); }},
        {"getRandom",
         [](BattleHost& host, Call call) { call.store(1, host.app().random.rand(call.integer(2), call.integer(3))); }},
        {"getSelfPosition", [](BattleHost&, Call call) { getSelfPosition(call); }},
        {"getRandomNearPosition", getRandomNearPosition},
        {"getEnemyCount", [](BattleHost& host, Call call) { call.store(1, std::ssize(standing(host, Side::Enemy))); }},
        {"getRolePosition", [](BattleHost&, Call call) { getRolePosition(call); }},
        {"getRoleLevel", [](BattleHost&, Call call) { call.store(2, unitParam(call, 1).roleData.level); }},
        {"getRoleStyle", [](BattleHost&, Call call) { call.store(1, sideName(target(call).style)); }},
        {"getRoleBySid", getRoleBySid},
        {"getRoleByPos", getRoleByPos},
        {"getSkillCD", [](BattleHost&, Call call) { getSkillCD(call); }},
        {"getPetRole", getPetRole},
    };
}

}  // namespace gm::battle_commands
