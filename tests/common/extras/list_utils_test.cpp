/*
 * Runs small literal lists through helpers that search, extend, compare, join and read numbers.
 * The first test changes one shared list as it goes, so each expectation rests on the additions
 * above it.
 */
#include "common/extras/list_utils.h"

#include <gmock/gmock.h>

namespace gm {
namespace {

using testing::ElementsAre;

TEST(ExtrasLists, FindFromOneAndAddOnlyWhatIsMissing) {
    std::vector<std::string> names = {"wren", "joon", "wren"};
    // Positions count from 1 and the first duplicate wins: "wren" stands at 1 and 3, so 1.
    EXPECT_EQ(indexOfArray(names, "wren"), 1);
    EXPECT_EQ(indexOfArray(names, "joon"), 2);
    EXPECT_EQ(indexOfArray(names, "tallow"), -1);
    EXPECT_TRUE(isExistsInTable(names, "joon"));
    EXPECT_FALSE(addUnique(names, "joon"));
    EXPECT_TRUE(addUnique(names, "tallow"));
    EXPECT_THAT(names, ElementsAre("wren", "joon", "wren", "tallow"));

    // Unlike addUnique, merging appends without looking for duplicates, so "wren" comes a third
    // time.
    tableMerge(names, {"ada", "wren"});
    EXPECT_THAT(names, ElementsAre("wren", "joon", "wren", "tallow", "ada", "wren"));
}

TEST(ExtrasLists, CompareByMembershipAndLength) {
    struct Case {
        std::vector<int> a, b;
        bool isSame;
    };
    // Length and membership decide, not how often an item occurs: {1, 1, 2} matches {1, 2, 2}.
    for (const auto& [a, b, isSame] :
         {Case{{1, 2, 3}, {3, 1, 2}, true}, Case{{1, 1, 2}, {1, 2, 2}, true}, Case{{1, 2}, {1, 2, 3}, false},
          Case{{1, 4}, {1, 2}, false}, Case{{}, {}, true}}) {
        EXPECT_EQ(compareTable(a, b), isSame) << a.size() << " against " << b.size();
    }
}

TEST(ExtrasLists, JoinTextsAndReadNumbers) {
    EXPECT_EQ(list2Str(std::vector<std::string>{}, ","), "");
    EXPECT_EQ(list2Str(std::vector<Value>{"a", 2, true}, ", "), "a, 2, true");
    EXPECT_EQ(list2Str(std::vector<double>{0.5, 3}, "|"), "0.5|3");
    // Blanks around a number are ignored; what is not a number, even true, becomes 0 and keeps its
    // place.
    EXPECT_THAT(listconver2num(List{4, "2.5", " 7 ", "x", true, Value()}), ElementsAre(4, 2.5, 7, 0, 0, 0));
}

}  // namespace
}  // namespace gm
