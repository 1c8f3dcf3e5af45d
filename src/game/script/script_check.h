// Finds the faults of story scripts without running them, for the content check.
#pragma once

#include <set>

#include "game/script/command_set.h"
#include "game/script/script_text.h"

namespace gm {

/// Whether a name of that kind stands for something. It answers true for the kinds that are not to be checked.
using NameCheck = std::function<bool(Arg kind, std::string_view name)>;

using BlockNames = std::set<std::string, std::less<>>;

/// What the scripts of one runner may use.
struct ScriptVocabulary {
    CommandSignatures commands;
    NameCheck knows;  ///< Everything is known when it is empty.
    /// Blocks that other scripts of the same runner have defined by the time this one runs, since blocks last as long
    /// as the runner.
    BlockNames blocks;
};

/// One text for each problem, naming line and command: an unknown command, a block that is not closed, nested or
/// defined only after it is called, a call of a block that nothing defines, an award that does not parse, a name that
/// `knows` denies. A parameter that reads a variable or an anchor value is taken on trust.
std::vector<std::string> checkScript(const Script& script, const ScriptVocabulary& vocabulary);
std::vector<std::string> checkScript(std::string_view text, const ScriptVocabulary& vocabulary);

/// The names of the blocks that the script defines.
BlockNames blocksDefinedIn(const Script& script);

/// The commands that the battle scene adds to its runner, by name and by what their parameters name, so that the
/// scripts of map points, buffs, gears and careers can be checked without a battlefield.
const CommandSignatures& battleCommandSignatures();

}  // namespace gm
