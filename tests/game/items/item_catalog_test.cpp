/*
 * Checks how item keys are read and how the catalog turns them into records and scores. A key is a
 * base id with an optional leading star for bound items and effects after semicolons. The catalog
 * looks up the base, asks a callback when the table lacks it, and works the mark and effects into
 * a copy. The table's own records must stay unchanged by this, and records already handed out must
 * stay valid.
 */
#include "items_fixture.h"

namespace gm {
namespace {

using testing::ElementsAre;

TEST(ItemKeyTest, ReadsBaseBoundMarkAndEffectsInNormalForm) {
    struct Case {
        std::string key, normal, base;
        bool isBound;
        std::vector<std::string> effects;
    };
    const std::vector<Case> cases = {
        {"sword", "sword", "sword", false, {}},
        {"sword;keen;tough;keen", "sword;keen;tough", "sword", false, {"keen", "tough"}},
        {"*sword;keen;keen;keen", "*sword;keen", "sword", true, {"keen"}},
        // The base is never compared with the effects.
        {"keen;keen", "keen;keen", "keen", false, {"keen"}},
        {"", "", "", false, {}},
    };
    for (const Case& c : cases) {
        // The key is kept as written, so isBound and effects are tested on the raw form. Repeated
        // effects are already left out there, without normalising first.
        const ItemKey key(c.key);
        EXPECT_EQ(key.normalised().text(), c.normal) << c.key;
        EXPECT_EQ(key.baseId(), c.base) << c.key;
        EXPECT_EQ(key.isBound(), c.isBound) << c.key;
        EXPECT_EQ(key.effects(), c.effects) << c.key;
    }
    // Binding a bound key adds no second star, and unbinding keeps the effects.
    EXPECT_EQ(ItemKey("*cap").bound(), ItemKey("*cap"));
    EXPECT_EQ(ItemKey("*cap;keen").unbound(), ItemKey("cap;keen"));
}

class ItemCatalogTest : public ItemsFixture {};

// The sword starts at quality 3 with phy_dmg 4 and phy_dmg_max 6. Keen adds 2 to phy_dmg and one
// step of quality, giving 6 and 4; three effects reach quality 5, where it stays. Of six effects
// the first four count, so sharp and heavy add nothing.
TEST_F(ItemCatalogTest, EffectsAddPropertiesAndQualityUpToFourAndFive) {
    struct Case {
        std::string key;
        int quality;
        Amounts properties;
    };
    const std::vector<Case> cases = {
        {"sword;keen", 4, {{"phy_dmg", 6}, {"phy_dmg_max", 6}}},
        {"sword;keen;tough;quick", 5, {{"phy_dmg", 6}, {"phy_dmg_max", 6}, {"phy_def", 1}, {"speed", 1}}},
        // Effects without a record change nothing; the fifth and later count for nothing.
        {"sword;nothing;keen", 4, {{"phy_dmg", 6}, {"phy_dmg_max", 6}}},
        {"sword;keen;tough;quick;lucky;sharp;heavy",
         5,
         {{"phy_dmg", 6}, {"phy_dmg_max", 6}, {"phy_def", 1}, {"speed", 1}, {"critical_rate", 1}}},
        {"sword;keen;keen", 4, {{"phy_dmg", 6}, {"phy_dmg_max", 6}}},
    };
    for (const Case& c : cases) {
        const ItemPtr item = items.getItemData(c.key);
        EXPECT_EQ(item->id, "sword") << c.key;
        EXPECT_EQ(item->quality, c.quality) << c.key;
        EXPECT_EQ(item->properties, c.properties) << c.key;
        EXPECT_FALSE(item->isBound) << c.key;
    }
    // Would fail if the effects were worked into the shared record instead of a copy.
    EXPECT_EQ(data.itemsData.at("sword").quality, 3) << "the table's record stays as it was";
}

TEST_F(ItemCatalogTest, PlainIdsShareTheTableRecordAndBoundKeysAreMarkedCopies) {
    // Compares addresses: a plain id gets the table's own record, not a copy.
    EXPECT_EQ(items.getItemData("cap").get(), data.itemsData.find("cap"));
    const ItemPtr bound = items.getItemData("*cap");
    EXPECT_TRUE(bound->isBound);
    EXPECT_EQ(bound->id, "cap");
    EXPECT_FALSE(data.itemsData.at("cap").isBound);
    const ItemPtr boundWithEffect = items.getItemData("*cap;tough");
    EXPECT_TRUE(boundWithEffect->isBound);
    EXPECT_EQ(boundWithEffect->properties, (Amounts{{"phy_def", 3}}));
}

TEST_F(ItemCatalogTest, UnknownItemsShowThePlaceholderUntilTheServerKnowsThem) {
    std::vector<std::string> asked;
    std::optional<ItemRecord> reply;
    // The callback captures by reference, so the test can change the reply later and count the
    // questions.
    ItemCatalog catalog(data, [&](const std::string& id) {
        asked.push_back(id);
        return reply;
    });
    EXPECT_EQ(catalog.getItemData("ghost;keen")->id, "unknow");
    EXPECT_EQ(catalog.getItemData("*ghost")->id, "unknow");
    EXPECT_EQ(catalog.getItemData(";keen")->id, "unknow");
    // Only the base is asked for, without star or effects. A failed answer is not remembered, so
    // ghost is asked for twice, while the key without a base asks nothing.
    EXPECT_THAT(asked, ElementsAre("ghost", "ghost"));

    reply = ItemRecord{.id = "ghost", .category = "equipment", .quality = 2, .max = 1};
    const ItemPtr ghost = catalog.getItemData("ghost;keen");
    EXPECT_EQ(ghost->id, "ghost");
    // The effect applies to the fetched record at once: quality 2 plus one step for keen.
    EXPECT_EQ(ghost->quality, 3);
    EXPECT_TRUE(data.itemsData.contains("ghost")) << "adopted into the table";
    reply.reset();
    // The reply is empty again, so this succeeds only because the record now stands in the table.
    // The count stays at three questions.
    EXPECT_EQ(catalog.getItemData("ghost")->id, "ghost");
    EXPECT_EQ(asked.size(), 3u);
}

TEST_F(ItemCatalogTest, RecordsOutliveTheCache) {
    const ItemPtr first = items.getItemData("sword;keen");
    // Asks for 300 other keys while `first` is still held. Its shared pointer must keep the record
    // alive even if the catalog lets go of its own.
    for (int i = 0; i < 300; ++i) items.getItemData("sword;keen;n" + std::to_string(i));
    EXPECT_EQ(first->properties["phy_dmg"], 6);
    EXPECT_EQ(items.getItemData("sword;keen")->properties["phy_dmg"], 6);
}

TEST_F(ItemCatalogTest, ScoresEquipmentByWeightedPropertiesAndKeepsCardsOnTop) {
    // Paper and junk share category and removability, so their scores of 10000 and 0 come from the
    // style or the id.
    item({.id = "paper", .category = "item", .style = "paper", .removeable = true});
    item({.id = "junk", .category = "item", .style = "res", .removeable = true});
    // Equipment scores the sum of its properties times their weights: the plain sword gives 80 +
    // 60 = 140, keen raises it to 180, and cap;heavy gives 12 + 20 - 1 = 31. The card, the paper
    // and the letter get fixed scores far above these, which keeps them in that order on top.
    const std::vector<std::pair<std::string, double>> cases = {
        {"", 0},
        {"sword", 4 * 20 + 6 * 10},
        {"sword;keen", 6 * 20 + 6 * 10},
        {"cap;heavy", 2 * 6 + 1 * 20 - 1},
        {"card_knight", 15000},
        {"paper", 10000},
        {"letter", 5000},
        {"junk", 0},
    };
    for (const auto& [key, score] : cases) EXPECT_DOUBLE_EQ(items.getItemScore(key), score) << key;
}

}  // namespace
}  // namespace gm
