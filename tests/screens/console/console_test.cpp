// The console overlay: its keyboard, its output that lasts the run, its history and its plain commands.
#include "console_test.h"
#include "common/mgr_lang.h"
#include "common/mgr_plugin.h"
#include "platform/device.h"

namespace gm {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

// The first two lines of a fresh output. Tests that compare the whole output begin with them.
const std::vector<std::string> BANNER = {"Oskerfell System [version 1.1]", "Type [help] to get more informations."};

TEST_F(ConsoleTest, TheBannerIsPrintedOnceAndAReopeningReplaysTheOutputWithAFreshPrompt) {
    open();
    EXPECT_THAT(shown(), ElementsAre(BANNER[0], BANNER[1], ">_"));
    enter("hello");
    // These keys are not submitted, so "he" is only in the prompt and must be gone after the
    // reopening.
    for (const char* key : {"h", "e"}) console().processKey(key);
    EXPECT_THAT(shown(), ElementsAre(BANNER[0], BANNER[1], ">hello", "Hello friend.", ">he_"));

    reopen();
    EXPECT_THAT(shown(), ElementsAre(BANNER[0], BANNER[1], ">hello", "Hello friend.", ">_")) << "the input is lost";
    // The record ends with an empty entry where the screen shows the prompt, so five entries stand
    // for five lines on screen.
    EXPECT_THAT(history(), ElementsAre(BANNER[0], BANNER[1], ">hello", "Hello friend.", ""));
    // A second reopening shows that replaying the output does not record it again, which would
    // make it grow each time.
    reopen();
    EXPECT_EQ(history().size(), 5u) << "nothing is recorded twice";
}

TEST_F(ConsoleTest, ThePromptOfAFullOutputStaysClearOfTheBezel) {
    // The rim of the bezel over the output: 2 of its 16 pixels, drawn at twice their size.
    constexpr double BEZEL_RIM = 4;
    open();
    // Each "help" adds its own line and nine lines of answer, so three of them put 30 lines under
    // the banner and fill the output.
    for (int i = 0; i < 3; ++i) enter("help");
    for (const char* key : {"g", "e", "t"}) console().processKey(key);
    const Box output = node("layerOutput")->contentBounds();
    const NodePtr prompt = findAll("lblLine").back();
    ASSERT_EQ(textOf(prompt), ">get_");
    // Measures the first child of the prompt's row and not the row itself.
    const Box line = prompt->asGroup()->children().front()->contentBounds();
    EXPECT_LE(line.bottom(), output.bottom() - BEZEL_RIM) << "the cursor would hide under the rim";
}

TEST_F(ConsoleTest, ShiftSwapsTheLetterKeysAndTheDashForTheUnderline) {
    open();
    // Both checks also require the other set to be hidden, so a keyboard that shows both sets, or
    // swaps only one kind of key, passes neither.
    const auto showsLowerCase = [&] {
        return isShown("btn_q") && isShown("btn_underline") && !isShown("btn_u_q") && !isShown("btn_sub");
    };
    const auto showsUpperCase = [&] {
        return !isShown("btn_q") && !isShown("btn_underline") && isShown("btn_u_q") && isShown("btn_sub");
    };
    EXPECT_TRUE(showsLowerCase());
    tap("btn_shift");
    EXPECT_TRUE(showsUpperCase());
    for (const char* key : {"btn_u_h", "btn_sub", "btn_7"}) tap(key);
    tap("btn_shift");
    EXPECT_TRUE(showsLowerCase());
    // "btn_slash" types a backslash and "btn_backslant" a slash, which the backspace then removes.
    // After "H-7" from the upper case this leaves "H-7i_" and a backslash, and the last underline
    // in the prompt is the cursor.
    for (const char* key : {"btn_i", "btn_underline", "btn_slash", "btn_backslant", "btn_backspace"}) tap(key);
    EXPECT_EQ(shown().back(), ">H-7i_\\_");

    // Leaves the keyboard in upper case on purpose, so that the reopening has something to reset.
    tap("btn_shift");
    reopen();
    EXPECT_TRUE(showsLowerCase()) << "the console always opens in lower case";
}

TEST_F(ConsoleTest, TheInputStopsAtThirtyTwoCharacters) {
    open();
    // One press more than fits: the 33rd is dropped.
    for (int i = 0; i < 33; ++i) tap("btn_a");
    EXPECT_EQ(shown().back(), ">" + std::string(32, 'a') + "_");
}

// A line to type and the complete answer expected for it, in order.
struct Answer {
    std::string typed;
    std::vector<std::string> lines;
};

TEST_F(ConsoleTest, PlainCommandsAnswerWithTheirLines) {
    // Commands match in any case, but an unknown one is quoted just as it was typed. An empty line
    // has an answer of its own, while a single blank counts as an unknown command.
    const std::vector<Answer> answers = {
        {"hello", {"Hello friend."}},
        {"HeLLo", {"Hello friend."}},
        {"dir", {"There is no file for DIR."}},
        {"ls", {"There is no files for ls."}},
        {"fuck", {"#!%f!@$%@#!*@#*)!~$."}},
        {"ver", {"Version 1.0.0"}},
        {"connect", {"The server is sleeping..."}},
        {"", {"Nothing was changed."}},
        {"Hop It", {"\"Hop It\" is not recognized as internal or external command."}},
        {" ", {"\" \" is not recognized as internal or external command."}},
        {"help",
         {"Help Information", "clear --Clear the console data and screen.", "info --Get informations of your device.",
          "lang --Get language informations of your device.", "rate --Rate the game.",
          "reset --Reset the game. All items and golds will be cleared.", "roll [max] --Roll a dice.",
          "time --Get current time.", "ver --Display version of game."}},
    };
    open();
    for (const Answer& answer : answers) {
        enter(answer.typed);
        // `this->` is needed because the loop variable hides the fixture's answer().
        EXPECT_THAT(this->answer(), ElementsAreArray(answer.lines)) << answer.typed;
        EXPECT_EQ(shown().back(), ">_");
    }
}

TEST_F(ConsoleTest, ResetKeepsEverythingAndRateOpensTheStorePage) {
    std::vector<std::string> opened;
    // Stands in for the device's opener, so the address is collected here and no page is opened.
    app().device.opener = [&](const std::string& url) { opened.push_back(url); };
    // Adds coins first, so that a real reset would show in the amount.
    game().addCoin(250, true);
    const int coins = game().getCoin();
    open();
    enter("reset");
    EXPECT_THAT(answer(), ElementsAre(":) Just kidding. Your data is protected. No one cannot delete them."));
    EXPECT_EQ(game().getCoin(), coins);
    enter("rate");
    EXPECT_THAT(answer(), ElementsAre("Go rate, go go."));
    EXPECT_THAT(opened, ElementsAre(app().cfg.text("appstoreRateURL")));
}

TEST_F(ConsoleTest, TheDeviceCommandsPrintTheirLabels) {
    // Fixed here because the "lang" lines below are built from them.
    app().device.language = "en";
    app().device.country = "US";
    open();
    enter("info");
    const std::vector<std::string> info = answer();
    const std::vector<std::string> labels = {"deviceID: ",
                                             "environment: ",
                                             "iosIdentifierForVendor: nil",
                                             "model: ",
                                             "name: ",
                                             "platformName: ",
                                             "platformVersion: ",
                                             "maxTextureSize: ",
                                             "targetAppStore: ",
                                             "textureMemoryUsed: ",
                                             "version: "};
    // An ASSERT, as the loop below indexes the answer by the labels and would run past the end of
    // a shorter one.
    ASSERT_EQ(info.size(), labels.size());
    // Most of the values depend on the machine, so only the start of each line is compared.
    for (std::size_t at = 0; at < labels.size(); ++at) EXPECT_TRUE(info[at].starts_with(labels[at])) << info[at];
    EXPECT_EQ(info[0], "deviceID: " + app().device.id);
    EXPECT_THAT(info[9], testing::MatchesRegex("textureMemoryUsed: [0-9]+\\.[0-9][0-9]MB"));

    enter("lang");
    // "Language: " ends up empty: the cut for "US" and its dash is three characters, more than
    // "en" has.
    EXPECT_THAT(answer(), ElementsAre("Locale country: US", "Locale ID: en_US", "Locale language: en",
                                      "UI language code: en", "Language: "));
    enter("time");
    // Only the clock's pattern can be checked, as the value changes with each run.
    EXPECT_THAT(answer(), ElementsAre(testing::ContainsRegex("[0-9][0-9]:[0-9][0-9]:[0-9][0-9]")));
}

TEST_F(ConsoleTest, RollDrawsUpToItsMaximum) {
    open();
    for (int i = 0; i < 20; ++i) {
        enter("roll 6");
        // Cuts off the fixed words before the number. stoi throws if no number follows, which
        // fails the test.
        const int rolled = std::stoi(answer().at(0).substr(std::string("You rolled ").size()));
        EXPECT_TRUE(rolled >= 1 && rolled <= 6) << rolled;
        // A maximum of 0 is not accepted, so the roll falls back to a range of 1 to 100.
        enter("roll 0");
        const int hundred = std::stoi(answer().at(0).substr(std::string("You rolled ").size()));
        EXPECT_TRUE(hundred >= 1 && hundred <= 100) << hundred;
    }
    // With a maximum of 1 there is a single possible result, so here the whole line can be
    // compared.
    enter("roll 1");
    EXPECT_THAT(answer(), ElementsAre("You rolled 1"));
}

TEST_F(ConsoleTest, ImgPrintsThePictureAndRecordsIt) {
    open();
    enter("img");
    // The picture is recorded by its path. It is the last entry but one, because the empty entry
    // for the prompt comes last.
    EXPECT_EQ(history().at(history().size() - 2), "images/bag.png");
    // The count is taken before the reopening. Were the path replayed as a line of text, there
    // would be one row more.
    const std::size_t rows = shown().size();
    reopen();
    EXPECT_EQ(shown().size(), rows) << "the picture is no text row";
    EXPECT_EQ(history().at(history().size() - 2), "images/bag.png");
}

TEST_F(ConsoleTest, TheHistoryKeyOffersCommandsFromTheNewestBackAndWrapsAround) {
    open();
    tap("btnHistory");
    EXPECT_EQ(shown().back(), ">_") << "there is nothing to offer yet";
    enter("hello");
    enter("");
    enter("dir");
    // The commands were "hello", "" and "dir", offered from the newest back: "dir", the empty one,
    // "hello", and then "dir" again. The ">_" is thus a real offer and not the end of the list.
    const std::vector<std::string> offered = {">dir_", ">_", ">hello_", ">dir_", ">_"};
    for (const std::string& prompt : offered) {
        tap("btnHistory");
        EXPECT_EQ(shown().back(), prompt);
    }
    console().processKey("enter");
    EXPECT_THAT(answer(), ElementsAre("Nothing was changed.")) << "the offer before was the empty command";
    tap("btnHistory");
    // The empty command just submitted is now the newest. Had the place in the list not been
    // reset, "hello" would have come next.
    EXPECT_EQ(shown().back(), ">_") << "a submission offers the newest again";
    // Empty commands are kept as well, including one that was picked from the history.
    EXPECT_THAT(game().cmdHistoryList, ElementsAre("hello", "", "dir", ""));
}

TEST_F(ConsoleTest, ClearEmptiesTheOutputButNotTheCommands) {
    open();
    enter("hello");
    enter("clear");
    EXPECT_THAT(shown(), ElementsAre(">_"));
    // What remains is the empty entry for the prompt, so a reopening has nothing to replay and
    // does not print the banner again.
    EXPECT_THAT(history(), ElementsAre(""));
    // The commands are a separate list, which keeps "clear" itself too.
    EXPECT_THAT(game().cmdHistoryList, ElementsAre("hello", "clear"));
    reopen();
    EXPECT_THAT(shown(), ElementsAre(">_"));
}

TEST_F(ConsoleTest, ItemLinesAreShownButNeverRecorded) {
    // Reads the two labels of each item row on screen as a pair. Text lines have no such row, so
    // the prompt and the answers are not counted.
    const auto lines = [&] {
        std::vector<std::pair<std::string, std::string>> texts;
        for (const NodePtr& row : findAll("row")) {
            auto& layout = static_cast<TuiObject&>(*row);
            texts.push_back({*textOf(layout.tui_all("lblItemId")), *textOf(layout.tui_all("lblItemName"))});
        }
        return texts;
    };
    const std::string sword = game().getItemName(ItemKey("worn_sword"));
    open();
    enter("list item");
    EXPECT_EQ(lines().size(), game().itemsData.size());
    // "list" puts the item's name in the first label, while "whitebox" below puts the id there and
    // the name in the second.
    EXPECT_THAT(lines(), testing::Contains(std::pair(sword, "[1]" + app().mgr_lang.getString("caption.sword"))));
    reopen();
    // Reopening replays only what was recorded, so the item rows are gone while the text lines
    // come back.
    EXPECT_TRUE(lines().empty());

    enter("whitebox item");
    EXPECT_THAT(lines(), testing::Contains(std::pair(std::string("worn_sword"), sword)));
    // Taken before the next command, so that any row added by "list things" would show.
    const std::size_t count = lines().size();
    enter("list things");
    EXPECT_EQ(lines().size(), count) << "only \"item\" lists";
}

TEST_F(ConsoleTest, FakeIdsAreLowerCasedAndEachMissingWordRemovesItsSetting) {
    open();
    // The words are taken by position: id, name and country.
    enter("fakeid Odd Fellow NZ");
    EXPECT_THAT(answer(), ElementsAre("Fake Id Set done."));
    EXPECT_EQ(settings().getStr("fake_id"), "odd");
    EXPECT_EQ(settings().getStr("fake_name"), "fellow");
    EXPECT_EQ(settings().getStr("fake_country"), "nz");
    EXPECT_NE(app().mgr_plugin.getGCPlayerID(), "odd") << "only GM mode puts it in the player's place";

    enter("fakeid Android_7");
    EXPECT_EQ(settings().getStr("fake_id"), "android_7");
    // The values from the first command must not linger: a word left out removes its setting, and
    // a bare "fakeid" removes the id as well.
    EXPECT_TRUE(settings().get("fake_name").isAbsent() && settings().get("fake_country").isAbsent());
    turnGmOn();
    EXPECT_EQ(app().mgr_plugin.getGCPlayerID(), "android_7");
    // With no fake name stored, GM mode uses this fixed name.
    EXPECT_EQ(app().mgr_plugin.getGCPlayerName(), "DEVELOPER");

    enter("fakeid");
    EXPECT_THAT(answer(), ElementsAre("Fake Id cleared."));
    EXPECT_TRUE(settings().get("fake_id").isAbsent());
}

TEST_F(ConsoleTest, FlitterPrintsTheBestScoreAndHandsOverToTheBirdGame) {
    settings().setInt("fw.bestscore", 7);
    open();
    enter("flitter");
    // The bird game is now the current overlay, so the check that follows reads the recorded
    // output and not the console's screen.
    EXPECT_EQ(app().scenes.overlayName(), "flitter.pop_flitterbird");
    EXPECT_THAT(history(), ElementsAre(BANNER[0], BANNER[1], ">flitter",
                                       "*********     Start Flitter Bird     *********", "[Best Score: 7]", ""));
}

}  // namespace
}  // namespace gm
