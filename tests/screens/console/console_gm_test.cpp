// GM mode, its word, and the commands that give things: what they do, and what they refuse.
#include "console_test.h"
#include "game/constants.h"

namespace gm {
namespace {

using testing::ElementsAre;

/// The word that the build holds, what the player types, and whether GM mode comes on.
struct Password {
    // Also becomes the last part of the test's name, so it must be unique within the suite and
    // made of characters that GoogleTest allows there.
    const char* name;
    std::optional<std::string> gmWord;  ///< Absent: the configuration lacks the key.
    // The whole line, command included, so that a case can differ by no more than a blank at its
    // end.
    std::string typed;
    bool turnsOn;

    // GoogleTest finds this by argument lookup and prints the case's name instead of the raw bytes
    // of the struct.
    friend void PrintTo(const Password& password, std::ostream* out) { *out << password.name; }
};

// ConsoleTest is already a fixture, so the parameter comes from WithParamInterface. TestWithParam
// would bring in a second testing::Test base.
class ConsoleGmWordTest : public ConsoleTest, public testing::WithParamInterface<Password> {};

TEST_P(ConsoleGmWordTest, OnlyTheBuildsWordTurnsGmModeOnAndItIsNeverShownNorKept) {
    const Password& password = GetParam();
    // An empty Value stands for the missing key, which is a different case from a word that is an
    // empty string.
    app().cfg.set("gm_word", password.gmWord ? Value(*password.gmWord) : Value());
    open();
    enter(password.typed);
    EXPECT_EQ(settings().getBool("gm_mode"), password.turnsOn);
    EXPECT_THAT(answer(), ElementsAre(password.turnsOn ? "GM mode is turned on." : "Password is invalid."));
    // An empty word is found in every string, so the search below makes sense only when there is a
    // word. The first half of the test also guards the dereference.
    if (!password.gmWord || password.gmWord->empty()) return;
    // Lowers a copy of the line, so that "BaRRoW" counts as the word too. The cast matters because
    // tolower is undefined for negative char values.
    const auto holdsWord = [&](const std::string& text) {
        std::string lower = text;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return lower.find(*password.gmWord) != std::string::npos;
    };
    // A line can survive in three places: on the screen, in the recorded output and in the list of
    // commands. The word must be in none of them, even after a failed try such as "gm barrows",
    // which contains it.
    for (const std::string& line : shown()) EXPECT_FALSE(holdsWord(line)) << line;
    for (const std::string& line : history()) EXPECT_FALSE(holdsWord(line)) << line;
    for (const std::string& line : game().cmdHistoryList) EXPECT_FALSE(holdsWord(line)) << line;
    // Anything longer than "gm " has a word to hide. "gm barrow" must be kept as "gm " and six
    // stars, and the wrong "gm barrel" in just the same way.
    if (password.typed.size() > 3) {
        EXPECT_EQ(game().cmdHistoryList.back(),
                  password.typed.substr(0, 3) + std::string(password.typed.size() - 3, '*'));
    }
}

// "Longer" rules out a match on the beginning alone. The last four cases make sure that a build
// with an empty or absent word cannot be opened by typing no word, either bare or after a blank.
INSTANTIATE_TEST_SUITE_P(Words, ConsoleGmWordTest,
                         testing::Values(Password{"Right", "barrow", "gm barrow", true},
                                         Password{"RightInCapitals", "barrow", "GM BaRRoW", true},
                                         Password{"Wrong", "barrow", "gm barrel", false},
                                         Password{"Longer", "barrow", "gm barrows", false},
                                         Password{"Missing", "barrow", "gm", false},
                                         Password{"EmptyWordTypedBare", "", "gm", false},
                                         Password{"EmptyWordTypedBlank", "", "gm ", false},
                                         Password{"AbsentWordTypedBare", std::nullopt, "gm", false},
                                         Password{"AbsentWordTypedBlank", std::nullopt, "gm ", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConsoleTest, WhileTypingTheGmWordShowsAsStars) {
    open();
    // The keys are pressed without "enter", so this is the line still being typed: one star for
    // each letter of the word, then the cursor.
    for (const char* key : {"g", "m", "space", "b", "a"}) console().processKey(key);
    EXPECT_EQ(shown().back(), ">gm **_");
}

TEST_F(ConsoleTest, GmOffEndsGmModeAndItsCommandsThenRefuse) {
    turnGmOn();
    open();
    enter("gmoff");
    EXPECT_THAT(answer(), ElementsAre("GM mode is turned off."));
    // The setting is removed, not stored as false.
    EXPECT_TRUE(settings().get("gm_mode").isAbsent());
    // Noted before the refused commands, so that a "cheat rich" that answered with a refusal but
    // still paid would be caught.
    const int coins = game().getCoin();
    for (const char* command : {"getelixir", "get worn_sword", "cheat god", "cheat rich"}) {
        enter(command);
        EXPECT_THAT(answer(), ElementsAre("GM mode is not available.")) << command;
    }
    EXPECT_TRUE(game().bagEntries().empty());
    EXPECT_FALSE(app().cst.GOD_MODE);
    EXPECT_EQ(game().getCoin(), coins);
}

/// A "get" line, what the bag holds first, and whether the bag ends up with the key.
struct Getting {
    const char* name;
    std::string typed;
    // Put into the bag before the line is typed, to bring an item to its limit.
    std::vector<BagEntry> before;
    std::string key;  ///< Empty: nothing is added.

    friend void PrintTo(const Getting& getting, std::ostream* out) { *out << getting.name; }
};

class ConsoleGetTest : public ConsoleTest, public testing::WithParamInterface<Getting> {};

TEST_P(ConsoleGetTest, GetAddsWhatTheBagTakesAndSaysSoOnlyThen) {
    const Getting& getting = GetParam();
    for (const BagEntry& entry : getting.before) game().addToInventory(entry.id, entry.amount, true);
    // Read back from the game rather than taken from the case, so a refusal is compared with what
    // the bag really held.
    const std::vector<BagEntry> before = game().bagEntries();
    turnGmOn();
    open();
    enter(getting.typed);
    if (getting.key.empty()) {
        EXPECT_THAT(answer(), ElementsAre("Cannot get this item."));
        EXPECT_EQ(game().bagEntries(), before);
    } else {
        EXPECT_THAT(answer(), ElementsAre("Item added to your inventory"));
        std::vector<std::string> keys;
        // A key's text is the item id followed by its effects, joined with ";", as in
        // "worn_sword;keen_1;stout_1".
        for (const BagEntry& entry : game().bagEntries()) keys.push_back(entry.id.text());
        EXPECT_THAT(keys, ElementsAre(getting.key));
    }
}

// In "WithEffects" the capitals are lowered and the empty word between the two blanks leaves no
// trace in the key. "AtTheLimit" starts with 99 elixirs, where one more is refused. All the
// refusals share one answer.
INSTANTIATE_TEST_SUITE_P(
    Lines, ConsoleGetTest,
    testing::Values(Getting{"Plain", "get worn_sword", {}, "worn_sword"},
                    Getting{"WithEffects", "get Worn_Sword keen_1  stout_1", {}, "worn_sword;keen_1;stout_1"},
                    Getting{"NoId", "get", {}, ""}, Getting{"UnknownId", "get grail", {}, ""},
                    Getting{"QuestItemOutOfItsQuest", "get wolf_fang", {}, ""},
                    Getting{"AtTheLimit", "get primary_life_elixir", {{ItemKey("primary_life_elixir"), 99}}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConsoleTest, TheHiddenAwardIsTakenOnceAndOnlyWhenTheBagTakesIt) {
    // With 9999 emblems the bag takes no more, so the award is refused at first.
    game().addToInventory(ItemKey("emblem"), 9999, true);
    open();
    enter("vexil");
    EXPECT_THAT(answer(), ElementsAre("Cannot get this item."));
    EXPECT_FALSE(settings().getBool("get_vexil_item")) << "a refused award stays to be found";

    // With room again, the same word must still work. Had the refusal already stored the setting,
    // the award would be lost for good.
    game().addToInventory(ItemKey("emblem"), -9999, true);
    enter("vexil");
    EXPECT_THAT(answer(), ElementsAre("Hidden award found!"));
    EXPECT_EQ(shown().back(), ">_");
    EXPECT_EQ(game().getItemAmount(ItemKey("emblem")), 1);
    EXPECT_TRUE(settings().getBool("get_vexil_item"));
    enter("vexil");
    EXPECT_THAT(answer(), ElementsAre("Hidden award already got!"));
    EXPECT_EQ(game().getItemAmount(ItemKey("emblem")), 1);
}

TEST_F(ConsoleTest, CstChangesNothingAndWithoutANameAndAValueSaysNothing) {
    open();
    enter("cst GOD_MODE true");
    // The answer reports a change, with the name in lower case, yet the constant stays false.
    EXPECT_THAT(answer(), ElementsAre("cstgod_mode modified"));
    EXPECT_FALSE(app().cst.GOD_MODE);
    // Two blanks in a row leave the name empty, and a blank at the end the value.
    for (const char* bare : {"cst", "cst auto", "cst  true", "cst auto "}) {
        enter(bare);
        EXPECT_TRUE(answer().empty()) << bare;
    }
    EXPECT_FALSE(app().cst.AUTO);
}

TEST_F(ConsoleTest, CheatsInGmMode) {
    game().genRecruitList("c_knight");
    // Both heroes are copies, so clearing the recruit list afterwards does not touch them. Calling
    // at() makes the test fail if fewer than two were generated.
    RoleData young = game().recruitList().at(0), old = game().recruitList().at(1);
    game().clearRecruitList();
    // One hero at the top level, to show that the cheat does not push it past MAX_LEVEL.
    old.level = MAX_LEVEL;
    young.exp = 30;
    const int youngSid = game().addToTeam(young), oldSid = game().addToTeam(old);
    // The points and coins are read before any cheat, as the checks below expect gains over these
    // values and not fixed totals.
    const int points = game().getSavedRole(youngSid)->upgrade_point;
    const int coins = game().getCoin();
    turnGmOn();
    open();

    enter("cheat levelup");
    EXPECT_THAT(answer(), ElementsAre("All teammates upgraded."));
    EXPECT_EQ(game().getSavedRole(youngSid)->level, young.level + 1);
    EXPECT_EQ(game().getSavedRole(youngSid)->upgrade_point, points + 1);
    // The cheat gives the level and its point directly, so the 30 exp that the hero had is neither
    // spent nor cleared.
    EXPECT_EQ(game().getSavedRole(youngSid)->exp, 30);
    EXPECT_EQ(game().getSavedRole(oldSid)->level, MAX_LEVEL);
    enter("cheat god");
    EXPECT_THAT(answer(), ElementsAre("God mode on."));
    enter("cheat auto");
    EXPECT_THAT(answer(), ElementsAre("Auto mode on."));
    EXPECT_TRUE(app().cst.GOD_MODE && app().cst.AUTO);
    enter("cheat rich");
    EXPECT_TRUE(answer().empty());
    EXPECT_EQ(game().getCoin(), coins + 1'000'000);
    // A cheat that is not known is passed over without an answer, just as "rich" works without
    // one.
    enter("cheat wings");
    EXPECT_TRUE(answer().empty());

    enter("getelixir");
    EXPECT_EQ(game().getItemAmount(ItemKey("primary_life_elixir")), 1);
    EXPECT_EQ(game().getItemAmount(ItemKey("advanced_knowledge_elixir")), 1);
    // The bag was empty until now, so one "getelixir" fills 14 entries, the two checked above
    // among them.
    EXPECT_EQ(game().bagEntries().size(), 14u);
}

}  // namespace
}  // namespace gm
