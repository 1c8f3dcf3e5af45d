// What a cost asks and what the bag covers of it: only units that the removal can take count.
#include "online/craft_costs.h"

#include <gtest/gtest.h>

#include "game/data/game_data.h"

namespace gm {
namespace {

// Checks the cost rules on hand-written data, without a running game. A bag and a material list go
// through materialLines, which gives one line per material in the same order, and isCovered then
// sums those lines up into a single answer. The recipe lookup runs on a GameData filled in by the
// test.
TEST(CraftCostsTest, OnlyTheKeyAndItsBoundTwinCanBeTaken) {
    const std::vector<BagEntry> bag = {{"iron", 3}, {"*iron", 2}, {"iron;keen_1", 5}, {"*iron;keen_1", 1}, {"hide", 0}};
    struct Case {
        ItemKey key;
        int units;
    };
    // A plain key also counts its bound twin, so "iron" gives 3 + 2 = 5, while "*iron" gives just
    // its own 2. Effects make a different key: "iron;keen_1" gives 5 + 1 = 6 and adds nothing to
    // "iron".
    for (const Case& test :
         std::vector<Case>{{"iron", 5}, {"*iron", 2}, {"iron;keen_1", 6}, {"herb", 0}, {"hide", 0}}) {
        EXPECT_EQ(takableUnits(bag, test.key), test.units) << test.key.text();
    }
}

TEST(CraftCostsTest, AMaterialNamedTwiceIsCoveredOnlyByWhatBothLinesAskTogether) {
    struct Case {
        std::string what;
        std::vector<BagEntry> bag;
        std::vector<ItemAmount> materials;
        std::vector<bool> adequate;
    };
    // In the first case each line alone would be met by the one iron, but together they ask for 2,
    // so both turn false.
    const std::vector<Case> cases = {
        {"two lines of one, one held", {{"iron", 1}}, {{"iron", 1}, {"iron", 1}}, {false, false}},
        {"two lines of one, two held", {{"iron", 1}, {"*iron", 1}}, {{"iron", 1}, {"iron", 1}}, {true, true}},
        {"the other line is short alone", {{"iron", 2}}, {{"iron", 2}, {"hide", 1}}, {true, false}},
        {"a copy with effects is not held", {{"iron;keen_1", 4}}, {{"iron", 2}}, {false}},
        {"exactly enough", {{"pearl", 3}}, {{"pearl", 3}}, {true}},
    };
    for (const Case& test : cases) {
        const std::vector<CostLine> lines = materialLines(test.bag, test.materials);
        ASSERT_EQ(lines.size(), test.adequate.size()) << test.what;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].id, test.materials[i].id) << test.what;
            EXPECT_EQ(lines[i].amount, test.materials[i].amount) << test.what;
            EXPECT_EQ(lines[i].isAdequate, test.adequate[i]) << test.what << ", line " << i;
        }
        EXPECT_EQ(isCovered(lines), std::ranges::all_of(test.adequate, std::identity{})) << test.what;
    }
}

TEST(CraftCostsTest, AnNpcOffersItsOwnRecipesInTheOrderOfTheData) {
    GameData data;
    // The trader's recipe sits between the smith's two, so both the filter and the kept order
    // show.
    data.craftData = {{.npc = "smith", .item_id = "sword_1", .material = {{"iron", 2}, {"hide", 1}}},
                      {.npc = "trader", .item_id = "potion_1"},
                      {.npc = "smith", .item_id = "helm_1"}};
    const std::vector<CraftRecipe> smith = recipesOf(data, "smith");
    ASSERT_EQ(smith.size(), 2);
    EXPECT_EQ(smith[0].item_id, ItemKey("sword_1"));
    EXPECT_EQ(smith[1].item_id, ItemKey("helm_1"));
    EXPECT_EQ(recipeMaterials(smith[0]), (std::vector<ItemAmount>{{"iron", 2}, {"hide", 1}}));
    EXPECT_TRUE(recipesOf(data, "nobody").empty());
    // A tenth of the price, with the fraction kept.
    EXPECT_EQ(craftCoins(ItemRecord{.price = 25}), 2.5);
}

}  // namespace
}  // namespace gm
