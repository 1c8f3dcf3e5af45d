// Jumps to a script's blocks, by what holds on the field.
#include <algorithm>

#include "battle/scene/commands/command_parts.h"
#include "game/mgr_game.h"

namespace gm::battle_commands {
namespace {

/// In the order in which the per-cell branches look at them.
constexpr std::array<Cell, 4> BESIDE = {{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};
constexpr std::string_view JAILED = "jailed";

// The block for no must stand right after the block for yes: with yesPosition 2, a failed
// condition jumps to parameter 3.
void jumpIf(Call call, bool holds, int yesPosition) {
    call.jump(holds ? yesPosition : yesPosition + 1);
}

// Handed along with a jump, so that the block learns by sid which unit was found.
Record sidOf(const BattleUnit& unit) {
    return {{"sid", unit.sid}};
}

// Yes needs both room below the maximum and at least one battle won; an amount equal to the
// maximum already means no.
void canAddChest(BattleHost& host, Call call) {
    const BattlefieldData& bfd = host.field().bfd;
    jumpIf(call, bfd.chestAmount < bfd.chestAmountMax && host.app().mgr_game.battlesWon() > 0, 1);
}

// The career is matched without regard to side, and a fallen unit does not count.
void isEnemyLive(BattleHost& host, Call call) {
    const std::string career = call.text(1);
    jumpIf(call,
           std::ranges::any_of(standing(host), [&](const UnitPtr& unit) { return unit->roleData.career == career; }),
           2);
}

// There is no block for no: without a hook, without skill data or without an entry for the named
// style, no jump is made.
void gotoBySkillStyle(Call call) {
    const HookContext* hook = hookOf(call);
    if (hook && hook->skillData && hook->skillData->dmg.contains(call.text(1))) call.jump(2);
}

// With the flag off the answer is no before either unit is read, so a run without a target or from
// unit fails here only when the flag is on.
void gotoBySide(Call call) {
    jumpIf(call, call.flag(1) && target(call).style != from(call).style, 2);
}

// A name that is no known state leads to the block for no instead of an error, and the target is
// then not read at all.
void gotoByActionState(Call call) {
    const std::optional<SecondaryState> state = secondaryStateNamed(call.text(1));
    jumpIf(call, state && target(call).secondaryState.inState(*state), 2);
}

// One standing player unit without the jail buff is enough for block 1. Block 2 is taken when all
// of them are jailed and also when none stands.
void dwarfDungeonCheck(BattleHost& host, Call call) {
    const std::vector<UnitPtr> free = standing(host, Side::Player);
    const bool isAnyFree = std::ranges::any_of(free, [](const UnitPtr& unit) { return !unit->isBuffed(JAILED); });
    call.jump(isAnyFree ? 1 : 2);
}

// The question is put for each cell by itself; an empty cell, a unit of another side and an ally
// all answer no.
void isTeammateBeside(BattleHost& host, Call call) {
    const BattleUnit& unit = target(call);
    for (const Cell offset : BESIDE) {
        const UnitPtr other = host.field().getRoleByPos(unit.pos + offset);
        jumpIf(call, other && other->style == unit.style && !other->isAlly, 1);
    }
}

// The loop walks a copy of the unit list, so a change to the field's own list meanwhile cannot
// break the iteration. Corpses marked by clearCorpse are passed over.
void findCorpse(BattleHost& host, Call call) {
    for (const UnitPtr& unit : std::vector(host.field().roles)) {
        if (!unit->isAvailabled() && !unit->roleData.dead_clear) call.jump(1, sidOf(*unit));
    }
}

// Parameter 1 is the block and parameter 2 the unit. Its cell is copied first, so the four cells
// stay the same even if the unit moves during the loop.
void findBeside(BattleHost& host, Call call) {
    const Cell centre = unitParam(call, 2).pos;
    for (const Cell offset : BESIDE) {
        const UnitPtr other = host.field().getRoleByPos(centre + offset);
        if (other && other->isAvailabled()) call.jump(1, sidOf(*other));
    }
}

}  // namespace

// The kinds stand in parameter order and have to agree with the positions that the functions use:
// isAvailabledPos reads its cell from 1 and 2, so its blocks are 3 and 4.
Commands branchCommands() {
    using enum Arg;
    return {
        {"canAddChest", canAddChest, {Block, Block}},
        {"isAvailabledPos",
         [](BattleHost& host, Call call) { jumpIf(call, host.field().isAvailabledPos(cellParams(call, 1)), 3); },
         {Any, Any, Block, Block}},
        {"isEnemyLive", isEnemyLive, {Career, Block, Block}},
        {"gotoByDistance",
         [](BattleHost&, Call call) {
             // A distance equal to the limit still counts as near.
             jumpIf(call, straightDistance(target(call).pos, from(call).pos) <= call.number(1), 2);
         },
         {Any, Block, Block}},
        {"gotoBySkillStyle", [](BattleHost&, Call call) { gotoBySkillStyle(call); }, {Any, Block}},
        {"gotoBySide", [](BattleHost&, Call call) { gotoBySide(call); }, {Any, Block, Block}},
        {"gotoByActionState", [](BattleHost&, Call call) { gotoByActionState(call); }, {Any, Block, Block}},
        {"dwarf_dungeon_check", dwarfDungeonCheck, {Block, Block}},
        {"isTeammateBeside", isTeammateBeside, {Block, Block}},
        {"findCorpse", findCorpse, {Block}},
        {"findBeside", findBeside, {Block}},
    };
}

}  // namespace gm::battle_commands
