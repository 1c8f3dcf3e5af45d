// Checks the story scripts of every data table, each against the commands and blocks of the runner that runs it.
#pragma once

#include "game/script/script_check.h"

namespace gm {

class Language;
struct GameData;

/// Where a problem of a script is: "dat/quest.jsn", the record's id and the script's field.
struct ScriptProblem {
    std::string file, record, field;
    std::string text;
};

/// Items (with their effects), quests, texts, NPCs, map points, careers, skills, buffs and gears of the data.
NameCheck namesKnownTo(const GameData& data, const Language& language);

/// The scripts of NPCs and quests run on an NPC's runner; those of map points, buffs, gears and careers on a battle's.
/// A script may call the blocks that the scripts run before it on the same runner define: an NPC's and a quest's init
/// scripts, and the other scripts of a map point. Quests' conditions are checked too.
std::vector<ScriptProblem> checkTableScripts(const GameData& data, const NameCheck& knows);

}  // namespace gm
