/*
 * Feeds short scripts to checkScript and matches the problems it returns. The vocabulary helper
 * supplies the commands with their argument kinds, a lookup for known names and the blocks that
 * other scripts provide; a test then replaces only the part it is about. Problems are matched by a
 * piece of their text, so the wording around that piece is free to change.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/script/mgr_script.h"
#include "game/script/script_check.h"

namespace gm {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// The runner's own commands and a host's "talk", with one item, one quest and one text key known.
ScriptVocabulary vocabulary(BlockNames blocks = {}) {
    CommandSignatures commands = ScriptRunner::builtInSignatures();
    commands.push_back({"talk", {Arg::Text}});
    commands.push_back({"accept", {Arg::Quest}});
    // Kinds without a list of their own count as known, so they never raise a problem here.
    const auto knows = [](Arg kind, std::string_view name) {
        if (kind == Arg::Item) return name == "herb";
        if (kind == Arg::Quest) return name == "wolf_fang";
        if (kind == Arg::Text) return name == "talk.hello";
        return true;
    };
    return {commands, knows, std::move(blocks)};
}

struct CheckCase {
    std::string_view script;
    std::string_view problem;  ///< Empty when the script is sound.
};

// Order counts at the top level: a jump to done above the line that defines it is a problem, while
// block a may name b before b exists, because a is only called after both are defined. Parameters
// that start with @ are not looked up, as their value is known only at run time.
TEST(ScriptCheck, FindsWhatTheRunnerWouldNotKnow) {
    const CheckCase cases[] = {
        {"anchor:a<br>talk:talk.hello<br>anchor_end<br>goto:a<br>accept:wolf_fang", ""},
        {"getItem:herb,2<br>loseItem:@what,1<br>award:coin#5|herb#1<br>talk:@anchor.line", ""},
        {"condition:@n,>=,3,,done<br>anchor:done<br>anchor_end", "line 1 \"condition\": the block \"done\" is defined"},
        {"anchor:a<br>goto:b<br>anchor_end<br>anchor:b<br>anchor_end<br>goto:a", ""},
        {"gotoRand:a,b", "no script of this runner defines the block \"b\""},
        {"tallk:talk.hello", "line 1 \"tallk\": there is no such command"},
        {"note:x<br> talk:talk.hello", "line 2 \" talk\": there is no such command"},
        {"talk:talk.bye", "there is no text \"talk.bye\""},
        {"getItem:*herbs;keen,1", "there is no item \"*herbs;keen\""},
        {"gotoByItem:herb,1,a,b", "defines the block \"b\""},
        {"award:coin#5|wolf#1", "there is no item \"wolf\""},
        {"award:coin#5|herb", "has no amount"},
        {"accept:wolf", "there is no quest \"wolf\""},
        {"anchor:a<br>note:x", "line 1 \"anchor\": the block \"a\" has no anchor_end"},
        {"anchor_end", "no block is open"},
        {"anchor:a<br>anchor:b<br>anchor_end", "blocks do not nest"},
        {"anchor:<br>anchor_end", "the block has no name"},
    };
    for (const CheckCase& test : cases) {
        // Block a comes from outside in every case, which is why gotoRand:a,b complains of b
        // alone.
        const std::vector<std::string> problems = checkScript(test.script, vocabulary({"a"}));
        if (test.problem.empty()) {
            EXPECT_THAT(problems, IsEmpty()) << test.script;
        } else {
            // A single matcher also demands a single problem, so a script that trips a second
            // check fails its case.
            EXPECT_THAT(problems, ElementsAre(HasSubstr(test.problem))) << test.script;
        }
    }
}

TEST(ScriptCheck, TakesBlocksFromTheOtherScriptsOfTheRunner) {
    const Script init = parseScript("anchor:remind<br>talk:talk.hello<br>anchor_end<br>set:asked,0");
    const std::string_view uncomplete = "condition:@asked,=,1,remind<br>set:asked,1";
    EXPECT_THAT(checkScript(uncomplete, vocabulary()), ElementsAre(HasSubstr("\"remind\"")));
    EXPECT_THAT(checkScript(uncomplete, vocabulary(blocksDefinedIn(init))), IsEmpty());
}

TEST(ScriptCheck, KnowsTheBattleCommands) {
    ScriptVocabulary battle = vocabulary();
    battle.commands = battleCommandSignatures();
    // The battle's list replaced the helper's, and the script below uses anchor and anchor_end
    // from the built-in one.
    std::ranges::copy(ScriptRunner::builtInSignatures(), std::back_inserter(battle.commands));
    EXPECT_EQ(battleCommandSignatures().size(), 107u);
    EXPECT_THAT(checkScript("anchor:yes<br>anchor_end<br>canAddChest:yes,no<br>finishQuest:wolf<br>"
                            "showtip:talk.hello<br>wait:300<br>battlebegin",
                            battle),
                ElementsAre(HasSubstr("\"no\""), HasSubstr("there is no quest \"wolf\"")));
    // The helper's talk went with the replaced list, so a line that is sound elsewhere is unknown
    // in a battle.
    EXPECT_THAT(checkScript("talk:talk.hello", battle), ElementsAre(HasSubstr("no such command")));
}

}  // namespace
}  // namespace gm
