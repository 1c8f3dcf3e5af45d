/*
 * Parses scripts, lists of lines, field scripts and awards, and compares the resulting commands
 * and typed parameters. Plain scripts are cut at break tags and lists at their entries; a field
 * script is cut at line ends as well and takes # as a separator between parameters.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/error.h"
#include "game/script/script_text.h"

namespace gm {
namespace {

struct LineCase {
    std::string_view text;
    std::string command;
    List params;
};

// Anything after a second colon is dropped, so talk:a:b has the one parameter a. An empty
// parameter counts only when a comma sets it apart: hideTalk: has none, set:a,,false has three.
// Spaces around a parameter go, but a space before the command stays part of its name.
TEST(ScriptText, ReadsNamesAndTypedParameters) {
    const LineCase cases[] = {
        {"talk:a:b", "talk", {"a"}},
        {"hideTalk", "hideTalk", {}},
        {"hideTalk:", "hideTalk", {}},
        {"hideTalk: ", "hideTalk", {}},
        {"set: 12 ,TRUE,x , ", "set", {12, true, "x", ""}},
        {"set:a,,false", "set", {"a", "", false}},
        {" talk:a", " talk", {"a"}},
        {"note:one\ntwo", "note", {"one\ntwo"}},
    };
    for (const LineCase& line : cases) {
        const Script script = parseScript(line.text);
        ASSERT_EQ(script.size(), 1u) << line.text;
        EXPECT_EQ(script[0].command, line.command) << line.text;
        EXPECT_EQ(script[0].params, line.params) << line.text;
    }
}

TEST(ScriptText, SplitsLinesOnlyAtBreakTags) {
    const Script script = parseScript("goto:A<br><br>note:after<br>");
    ASSERT_EQ(script.size(), 2u);
    EXPECT_EQ(script[0].command, "goto");
    EXPECT_EQ(script[1].command, "note");
    EXPECT_TRUE(parseScript("").empty());

    const Script lines = parseScript(std::vector<std::string>{"wait:500", "", "mark:a,b"});
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].params, (List{"a", "b"}));
}

TEST(ScriptText, ReadsAMapPointsScriptAsItsBattlefieldDoes) {
    const Script script = parseFieldScript("anchor:chest\r\naddAward:herb<br>getRandom:n#1#6\nanchor_end");
    ASSERT_EQ(script.size(), 4u);
    EXPECT_EQ(script[0].command, "anchor");
    EXPECT_EQ(script[0].params, (List{"chest"}));
    EXPECT_EQ(script[2].params, (List{"n", 1, 6}));
    EXPECT_EQ(script[3].command, "anchor_end");
}

TEST(ScriptText, ReadsAwards) {
    EXPECT_EQ(parseAward("coin#250|herb#4"), (AwardTable{{"coin", 250}, {"herb", 4}}));
    EXPECT_TRUE(parseAward("").empty());
    // An entry without an amount, or with a word in its place, throws instead of being left out.
    EXPECT_THROW(parseAward("coin#250|herb"), Error);
    EXPECT_THROW(parseAward("herb#many"), Error);
}

}  // namespace
}  // namespace gm
