// What the console's keys type, how its lines split, and what it shows of the GM word.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>

#include "screens/console/console_commands.h"
#include "screens/console/console_input.h"

namespace gm {
namespace {

// One run of key presses: the text before, the keys in order, and the text after the last of them.
struct Press {
    std::string before;
    std::vector<std::string> keys;
    std::string after;
};

TEST(ConsoleKeys, EachKeyTypesItsCharacterWithinThirtyTwo) {
    const std::vector<Press> presses = {
        {"", {"a", "u_b", "7", "space", "at"}, "aB7 @"},
        // Odd, but the keyboard has always had them so: "slash" types a backslash and "backslant" a slash.
        {"", {"slash", "backslant", "colon", "sub", "underline", "comma", "dot"}, "\\/:-_,."},
        {"ab", {"shift", "enter"}, "ab"},
        {"ab", {"backspace"}, "a"},
        {"", {"backspace"}, ""},
        {std::string(32, 'x'), {"y"}, std::string(32, 'x')},
        {std::string(31, 'x'), {"space", "y"}, std::string(31, 'x') + " "},
    };
    for (const Press& press : presses) {
        std::string input = press.before;
        // pressKey returns the new text, so each result feeds the next key. From 31 characters the
        // blank still fits as the 32nd and "y" is dropped. "shift" and "enter" type nothing here.
        for (const std::string& key : press.keys) input = pressKey(input, key);
        EXPECT_EQ(input, press.after) << testing::PrintToString(press.keys);
    }
}

TEST(ConsoleKeys, WordsAreLowerCasedAndTwoBlanksMakeAnEmptyOne) {
    // Each blank splits, so there is one word more than there are blanks: a single blank gives two
    // empty words.
    EXPECT_THAT(consoleWords("GET Worn_Sword  keen_1"), testing::ElementsAre("get", "worn_sword", "", "keen_1"));
    EXPECT_THAT(consoleWords("help "), testing::ElementsAre("help", ""));
    EXPECT_THAT(consoleWords(" "), testing::ElementsAre("", ""));
}

TEST(ConsoleKeys, OnlyTheSecondWordOfGmIsMasked) {
    // The stars match the word's length, and the rest of the line keeps its case. In "gm  barrow"
    // the second word is the empty one between the blanks, so the line stays as it is.
    const std::vector<std::pair<std::string, std::string>> lines = {
        {"gm barrow", "gm ******"},   {"GM Barrow more", "GM ****** more"}, {"gm", "gm"},
        {"gm  barrow", "gm  barrow"}, {"gmoff barrow", "gmoff barrow"},     {"get barrow", "get barrow"}};
    for (const auto& [line, shown] : lines) EXPECT_EQ(maskGmWord(line), shown) << line;
}

TEST(ConsoleKeys, ARollHasARangeUnlessItsMaximumIsAWholeNumberFromOneThatFitsAnInt) {
    // 100 is the fallback. 2147483647 is the largest int and is taken, while one more falls back.
    const std::vector<std::pair<std::string, int>> words = {
        {"", 100},           {"6", 6},     {"1", 1},      {"0", 100},
        {"-3", 100},         {"2.5", 100}, {"six", 100},  {"2147483647", INT_MAX},
        {"2147483648", 100}, {"nan", 100}, {"1e999", 100}};
    for (const auto& [word, maximum] : words) EXPECT_EQ(rollMaximum(word), maximum) << word;
}

TEST(ConsoleKeys, TheLanguageLosesAsManyCharactersAsTheCountryAndItsDashAtMost) {
    // The cut is the country's length plus one: "en-US" loses 3 of 5 characters, "en" has fewer
    // than 3 and ends up empty, and "ja" with no country still loses one.
    EXPECT_EQ(languageWithoutCountry("en-US", "US"), "en");
    EXPECT_EQ(languageWithoutCountry("en", "US"), "");
    EXPECT_EQ(languageWithoutCountry("", "US"), "");
    EXPECT_EQ(languageWithoutCountry("ja", ""), "j");
}

}  // namespace
}  // namespace gm
