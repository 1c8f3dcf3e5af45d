// What the battle commands share: reading units, cells and texts from a line, and the topics of the set.
#pragma once

#include "battle/scene/battle_host.h"
#include "battle/unit/obj_role.h"
#include "game/app.h"
#include "game/script/mgr_script.h"

namespace gm::battle_commands {

using Call = const ScriptCall&;
using Commands = CommandSet<BattleHost>;

// Whatever a line lacks throws, and the runner shows "tip.error" and goes on with the next line.

/// The hook that the run was started for; null for the map point's scripts.
const HookContext* hookOf(Call call);
/// The unit that the hook runs for.
BattleUnit& target(Call call);
/// The unit that the hook's cause comes from.
BattleUnit& from(Call call);
/// The unit held in the variable that the parameter read, also one whose corpse has left the field.
BattleUnit& unitParam(Call call, int position);
/// The unit, provided that it is still on the field: what moves, casts or is struck must be.
BattleUnit& onField(BattleHost& host, BattleUnit& unit);
/// Two whole-number parameters, x first.
Cell cellParams(Call call, int xPosition);
/// The same, inside the field.
Cell fieldCellParams(BattleHost& host, Call call, int xPosition);
Cell insideField(BattleHost& host, Cell cell);
/// The up to four values that follow a language key.
List langValues(Call call, int keyPosition);
/// The language text of the key at that position, filled with those values.
std::string langText(BattleHost& host, Call call, int keyPosition);
/// The spawn step after a unit that a command made; null when the unit found no cell.
void spawned(BattleHost& host, const UnitPtr& unit);
/// The units that have not fallen, in unit order.
std::vector<UnitPtr> standing(BattleHost& host, std::optional<Side> side = {});

/// A cell for the unit to back away to: a free one within one step less than its move, one chance in four each, the
/// farthest tried first; else its own.
Cell awayPosition(BattleHost& host, const BattleUnit& unit);

// The topics, each in a file of its name.

Commands flowCommands();
Commands queryCommands();
Commands branchCommands();
Commands presentationCommands();
Commands movementCommands();
Commands fieldCommands();
Commands stateCommands();
Commands skillCommands();
Commands endlessCommands();

/// What a choice between endless waves does; see endless_commands.cpp.
void applyEndlessChoice(BattleHost& host, const EndlessChoice& choice);

}  // namespace gm::battle_commands
