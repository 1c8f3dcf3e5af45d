// The text form of story scripts: "talk:quest.wolf.1<br>wait:500<br>accept:wolf".
#pragma once

#include "base/value.h"
#include "game/data/amounts.h"

namespace gm {

struct ScriptLine {
    std::string command;
    List params;  ///< Trimmed and typed, with "@name" still as it was written.
};
using Script = std::vector<ScriptLine>;

/// Lines are separated by "<br>". Empty ones are skipped, and what follows a line's second ":" is dropped.
Script parseScript(std::string_view text);
Script parseScript(const std::vector<std::string>& lines);

/// A map point's script as its battlefield reads it: carriage returns dropped, "#" read as ",", and line breaks
/// separating lines as "<br>" does.
Script parseFieldScript(std::string_view text);

/// "coin#50|potion#2". Throws for an entry without an amount.
AwardTable parseAward(std::string_view text);

}  // namespace gm
