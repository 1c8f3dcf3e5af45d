// Scripts moving units: at once, by a jump, by a push and by a walk.
#include <cmath>

#include "base/random.h"
#include "battle/scene/commands/command_parts.h"
#include "game/app.h"

namespace gm::battle_commands {
namespace {

/// Out of 100, what a free cell must beat to be taken by getAwayPosition.
constexpr int AWAY_ROLL_TO_BEAT = 75;
constexpr int AWAY_ROLL_MAX = 100;

void pushTo(BattleHost& host, Call call) {
    BattleUnit& unit = onField(host, target(call));
    const Cell source = from(call).pos;
    const double angle = angleBetween(source, unit.pos);
    // The push lasts by how far the units stand apart, not by how far it goes.
    const double time = call.number(2) * straightDistance(source, unit.pos);
    const Cell destination = unit.pos + turned({call.integer(1), 0}, angle);
    if (host.field().isBlock(destination)) return;
    host.pushUnit(unit.self(), destination, time);
}

void moveTo(BattleHost& host, Call call) {
    BattleUnit& unit = onField(host, target(call));
    const Cell goal = insideField(host, call.object<Cell>(1));
    BattleField& field = host.field();
    field.focusTo(goal);
    field.createMovePath(unit.pos, goal);
    unit.secondaryState.switchState(PS_S_MOVE);
}

}  // namespace

Cell awayPosition(BattleHost& host, const BattleUnit& unit) {
    const BattleField& field = host.field();
    const int move = static_cast<int>(std::floor(unit.roleData.stats["move"]));
    const std::vector<Cell> offsets = moveRange(move);
    for (auto offset = offsets.rbegin(); offset != offsets.rend(); ++offset) {
        const Cell cell = unit.pos + *offset;
        if (field.isBlock(cell)) continue;
        // Both ends count, so the path may take one step less than the move.
        const std::optional<CellPath> path = field.createPath(unit.pos, cell);
        if (!path || std::ssize(*path) > move) continue;
        if (host.app().random.rand(1, AWAY_ROLL_MAX) > AWAY_ROLL_TO_BEAT) return cell;
    }
    return unit.pos;
}

Commands movementCommands() {
    return {
        {"blinkTo",
         [](BattleHost& host, Call call) { onField(host, target(call)).blinkTo(fieldCellParams(host, call, 1)); }},
        {"jumpTo",
         [](BattleHost& host, Call call) { onField(host, target(call)).jumpTo(fieldCellParams(host, call, 1)); }},
        {"pushTo", pushTo},
        {"getAwayPosition", [](BattleHost& host, Call call) { call.storeObject(1, awayPosition(host, target(call))); }},
        {"moveTo", moveTo},
    };
}

}  // namespace gm::battle_commands
