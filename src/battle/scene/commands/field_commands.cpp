// Scripts making units, obstacles and gears, and changing how the field treats a unit.
#include <algorithm>

#include "base/random.h"
#include "battle/scene/commands/command_parts.h"
#include "game/app.h"

namespace gm::battle_commands {
namespace {

constexpr std::string_view TOTEM_RACE = "totem";
constexpr int MOST_TOTEMS = 3;
/// By tier; a totem's kind is the start of its career id that the tiers share.
const std::vector<Names> TOTEM_TIERS = {{"t_totem_fire", "t_totem_heal", "t_totem_stone"},
                                        {"t_totem_fire_2", "t_totem_heal_2", "t_totem_stone_2"}};

// Parameter 2 is the level, and 3 and 4 are the cell. The side is fixed, so the command needs no
// hook.
void createPlayer(BattleHost& host, Call call) {
    const Cell cell = cellParams(call, 3);
    spawned(host, host.field().createAlly(call.text(1), Side::Player, call.integer(2), cell, true));
}

// The new unit joins the side of the hook's target, so the same line serves either side. Without a
// target it fails before anything is made.
void createAlly(BattleHost& host, Call call) {
    const Side side = target(call).style;
    spawned(host, host.field().createAlly(call.text(1), side, call.integer(2), cellParams(call, 3)));
}

// Drops the tier: "t_totem_fire_2" starts with "t_totem_fire" and yields that. A career outside
// the table is a kind of its own. The view points into the table or into the argument, so the
// argument's text must outlive it.
std::string_view totemKind(std::string_view career) {
    for (const std::string& kind : TOTEM_TIERS.front()) {
        if (career.starts_with(kind)) return kind;
    }
    return career;
}

// Adds a totem of a kind that the owner's side does not have yet, at the owner's level. The cell
// is read from parameters 3 and 4 only once a totem is really to be made.
void createTotem(BattleHost& host, Call call) {
    const BattleUnit& owner = target(call);
    const int tier = call.integer(2);
    // Tiers count from 1 in scripts and from 0 in the table, so tier 2 reads TOTEM_TIERS[1]; the
    // check keeps that index inside the table.
    if (tier < 1 || tier > std::ssize(TOTEM_TIERS)) fail("there is no tier {} of totems", tier);
    std::vector<std::string_view> standingKinds;
    for (const UnitPtr& unit : host.field().roles) {
        if (unit->style == owner.style && unit->roleData.race == TOTEM_RACE)
            standingKinds.push_back(totemKind(unit->roleData.career));
    }
    // Totems are counted one by one here, so two of the same kind use up two of the three places.
    if (std::ssize(standingKinds) >= MOST_TOTEMS) return;
    const Names& careers = TOTEM_TIERS[tier - 1];
    // The drawing goes on until a kind comes up that does not stand yet, so there must be one.
    const auto isMissing = [&](const std::string& career) {
        // Kinds are compared, not careers: while "t_totem_fire_2" stands, "t_totem_fire" is not
        // missing either.
        return std::ranges::count(standingKinds, totemKind(career)) == 0;
    };
    if (std::ranges::none_of(careers, isMissing)) return;
    // With fire and stone standing, the draw is repeated until heal comes up.
    std::string career = host.app().random.pick(careers);
    while (!isMissing(career)) career = host.app().random.pick(careers);
    spawned(host, host.field().createAlly(career, owner.style, owner.roleData.level, cellParams(call, 3)));
}

// The two optional coordinates and the flag follow one another from xPosition: createEnemy has its
// career first and passes 2, createRandomEnemy has none and passes 1. A coordinate left out
// reaches the field as an empty optional.
void createEnemy(BattleHost& host, Call call, const std::string& career, int xPosition) {
    BattleField& field = host.field();
    spawned(host, field.createEnemy(career, call.optionalInteger(xPosition), call.optionalInteger(xPosition + 1),
                                    call.flag(xPosition + 2)));
}

void createRandomEnemy(BattleHost& host, Call call) {
    const std::string career = host.app().random.pick(host.field().bfd.enemy);
    createEnemy(host, call, career, 1);
}

// The cell takes up parameters 2 and 3, which is why the next number is read from 4.
void createObstcal(BattleHost& host, Call call) {
    host.field().setMapTile(call.integer(1), cellParams(call, 2), call.integer(4), true);
}

/// At the cell of the parameters, or else at the cell that the hook stepped on.
void addGear(BattleHost& host, Call call, bool exact) {
    std::optional<Cell> cell;
    // One coordinate is enough to choose the parameters over the hook, and then both are read; the
    // hook's cell serves only when neither is given.
    if (call.has(2) || call.has(3)) {
        cell = cellParams(call, 2);
    } else if (const HookContext* hook = hookOf(call)) {
        cell = hook->step;
    }
    if (!cell) fail("the gear \"{}\" is given no cell", call.text(1));
    host.field().addGear(call.text(1), *cell, exact);
}

// Without a hook, or with one that names no gear, there is nothing to remove and the line passes
// quietly.
void removeCurrentGear(BattleHost& host, Call call) {
    const HookContext* hook = hookOf(call);
    if (hook && !hook->gearSid.empty()) host.field().removeGear(hook->gearSid);
}

// A unit that still stands is left unmarked. The unit comes from a variable because a corpse may
// have left the field, and the mark makes findCorpse pass over it.
void clearCorpse(Call call) {
    BattleUnit& unit = unitParam(call, 1);
    if (!unit.isAvailabled()) unit.roleData.dead_clear = true;
}

}  // namespace

Commands fieldCommands() {
    using enum Arg;
    return {
        {"createPlayer", createPlayer, {Career}},
        {"createAlly", createAlly, {Career}},
        {"createTotem", createTotem},
        {"createEnemy", [](BattleHost& host, Call call) { createEnemy(host, call, call.text(1), 2); }, {Career}},
        {"createRandomEnemy", createRandomEnemy},
        {"createObstcal", createObstcal},
        {"addGear", [](BattleHost& host, Call call) { addGear(host, call, false); }, {Gear}},
        {"addGearOverride", [](BattleHost& host, Call call) { addGear(host, call, true); }, {Gear}},
        {"removeCurrentGear", removeCurrentGear},
        {"setBattleFieldEnemyWeaken", [](BattleHost& host, Call call) { host.field().enemy_weaken = call.number(1); }},
        {"incThreat", [](BattleHost& host, Call call) { host.field().incThreat(unitParam(call, 1), call.number(2)); }},
        {"setUnattacked", [](BattleHost&, Call call) { target(call).unattackedFlag = call.flag(1); }},
        {"clearCorpse", [](BattleHost&, Call call) { clearCorpse(call); }},
    };
}

}  // namespace gm::battle_commands
