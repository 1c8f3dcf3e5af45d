/*
 * Cuts the text form of scripts and awards into typed values. The script readers that take text
 * just clean and split it, then hand the lines to the parseScript overload that takes a vector,
 * which alone decides how a line is read.
 */
#include "game/script/script_text.h"

#include <algorithm>

#include "base/error.h"
#include "common/pair_list.h"
#include "common/text_utils.h"

namespace gm {

Script parseScript(std::string_view text) {
    return parseScript(splitString(text, "<br>"));
}

Script parseScript(const std::vector<std::string>& lines) {
    Script script;
    for (const std::string& line : lines) {
        const std::vector<std::string> pieces = splitString(line, ":");
        if (pieces.empty()) continue;
        script.push_back({pieces[0], pieces.size() > 1 ? splitTo(pieces[1], ",") : List()});
    }
    return script;
}

Script parseFieldScript(std::string_view text) {
    std::vector<std::string> lines;
    // The swap of "#" for "," comes before the lines are parsed, so "wait:1#2" yields the two
    // params 1 and 2.
    for (const std::string& line : splitString(replaceAll(replaceAll(text, "\r", ""), "#", ","), "\n")) {
        std::ranges::move(splitString(line, "<br>"), std::back_inserter(lines));
    }
    return parseScript(lines);
}

AwardTable parseAward(std::string_view text) {
    AwardTable award;
    for (const std::string& entry : splitString(text, "|")) {
        if (entry.empty()) continue;
        const List pair = splitTo(entry, "#");
        // "coin" and "coin#many" both fail here, while "coin#50" goes on to set coin to 50.
        if (pair.size() < 2 || !pair[1].isNumber()) fail("the award \"{}\" has no amount", entry);
        award.set(pair[0].toText(), pair[1].asNumber());
    }
    return award;
}

}  // namespace gm
