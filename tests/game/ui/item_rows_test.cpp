/*
 * Compares the text of an item row with the marks asked for: the level in front, the amount
 * behind.
 */
#include "game/ui/item_rows.h"

#include <gtest/gtest.h>

#include "game/data/item_record.h"

namespace gm {
namespace {

TEST(ItemRows, EachMarkShowsOnlyWhenAskedForAndWhenItSaysSomething) {
    const ItemRecord sword{.level_require = 5}, stone{};
    struct Case {
        const ItemRecord& item;
        std::string name;
        int amount;
        ItemRowMarks marks;
        std::string text;
    };
    // The amount mark is on by default and the level mark off. An amount of 1 or 0 adds no count,
    // and stone, with no level set, gets no bracket even when asked.
    for (const auto& [item, name, amount, marks, text] : {
             Case{sword, "Sword", 1, {.level = true}, "[5]Sword"},
             Case{sword, "Sword", 3, {.level = true}, "[5]Sword x3"},
             Case{sword, "Sword", 3, {}, "Sword x3"},
             Case{sword, "Sword", 3, {.level = true, .amount = false}, "[5]Sword"},
             Case{stone, "Stone", 1, {.level = true}, "Stone"},
             Case{stone, "Stone", 0, {}, "Stone"},
         }) {
        EXPECT_EQ(itemRowText(item, name, amount, marks), text) << name << " x" << amount;
    }
}

}  // namespace
}  // namespace gm
