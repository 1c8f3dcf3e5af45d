/*
 * Turns a script line's parameters and its hook into the units, cells and texts that the topics'
 * commands work on. The functions that return a unit by reference fail instead of handing out
 * nothing, so a command can use the result unchecked; hookOf may return null and has to be tested.
 * Commands usually read first and then narrow what they read, with onField for a unit and
 * insideField for a cell.
 */
#include "battle/scene/commands/command_parts.h"

#include <algorithm>

#include "common/mgr_lang.h"

namespace gm::battle_commands {
namespace {

constexpr int LANG_VALUES = 4;

BattleUnit& unitOrFail(const UnitPtr& unit, std::string_view role) {
    if (!unit) fail("the script runs without a {} unit", role);
    return *unit;
}

}  // namespace

const HookContext* hookOf(Call call) {
    return call.findContext<HookContext>();
}

BattleUnit& target(Call call) {
    const HookContext* hook = hookOf(call);
    return unitOrFail(hook ? hook->target : nullptr, "target");
}

BattleUnit& from(Call call) {
    const HookContext* hook = hookOf(call);
    return unitOrFail(hook ? hook->from : nullptr, "from");
}

// A variable that holds something other than a unit and one that holds a null unit fail alike.
BattleUnit& unitParam(Call call, int position) {
    const UnitPtr* unit = call.findObject<UnitPtr>(position);
    if (!unit || !*unit) fail("parameter {} holds no unit", position);
    return **unit;
}

// Units are compared by address, so another unit with an equal sid does not pass for this one.
BattleUnit& onField(BattleHost& host, BattleUnit& unit) {
    const std::vector<UnitPtr>& roles = host.field().roles;
    if (std::ranges::none_of(roles, [&](const UnitPtr& role) { return role.get() == &unit; }))
        fail("the unit {} has left the field", unit.sid);
    return unit;
}

Cell cellParams(Call call, int xPosition) {
    return {call.integer(xPosition), call.integer(xPosition + 1)};
}

Cell insideField(BattleHost& host, Cell cell) {
    if (!host.field().contains(cell)) fail("the cell {},{} lies outside the field", cell.x, cell.y);
    return cell;
}

Cell fieldCellParams(BattleHost& host, Call call, int xPosition) {
    return insideField(host, cellParams(call, xPosition));
}

// Reading ends at the last parameter given: with the key at 1 and a count of 3, only positions 2
// and 3 are taken.
List langValues(Call call, int keyPosition) {
    List values;
    for (int position = keyPosition + 1; position <= keyPosition + LANG_VALUES && position <= call.count(); ++position)
        values.push_back(call.value(position));
    return values;
}

std::string langText(BattleHost& host, Call call, int keyPosition) {
    return host.app().mgr_lang.getString(call.text(keyPosition), langValues(call, keyPosition));
}

void spawned(BattleHost& host, const UnitPtr& unit) {
    if (unit) host.afterSpawn(unit);
}

// The result is a list of its own, so a caller may change the field's units while looping over it.
// Without a side, units of every side are taken.
std::vector<UnitPtr> standing(BattleHost& host, std::optional<Side> side) {
    std::vector<UnitPtr> units;
    for (const UnitPtr& unit : host.field().roles) {
        if (unit->isAvailabled() && (!side || unit->style == *side)) units.push_back(unit);
    }
    return units;
}

}  // namespace gm::battle_commands
