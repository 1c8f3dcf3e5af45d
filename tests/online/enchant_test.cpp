// Enchanting by touch: what is offered, what it costs, and which unit the charm goes onto.
#include "craft_test.h"
#include "drive/node_query.h"
#include "game/constants.h"

namespace gm {
namespace {

class EnchantTest : public CraftTest {
protected:
    EnchantTest() {
        addItem(R"({"id": "test_armour", "category": "equipment", "style": "body", "quality": 4, "level_require": 15,
                    "max": 9, "icon": "item_leather_1"})");
        addItem(R"({"id": "test_sword", "category": "equipment", "style": "hand", "quality": 2, "level_require": 5,
                    "max": 9, "icon": "item_sword_1"})");
        // Already at the highest quality, so the crown must be missing from the picker.
        addItem(R"({"id": "test_crown", "category": "equipment", "style": "hat", "quality": 5, "level_require": 5,
                    "max": 9, "icon": "item_helm_1"})");
        // Outside the levels that have effects.
        addItem(R"({"id": "test_toy", "category": "equipment", "style": "hat", "quality": 1, "max": 9,
                    "icon": "item_hood_1"})");
        addItem(R"({"id": "test_idol", "category": "equipment", "style": "accessory", "quality": 1, "level_require": 25,
                    "max": 9, "icon": "item_ring_1"})");
        nameItems({"test_armour", "test_sword", "test_crown", "test_toy", "test_idol"});
    }
    void openEnchanter() { openOver("scn_stage", "pop_enchant", NpcServiceParams{"enchanter"}); }
    // Opens the picker as a side effect and leaves it open, which is what lets pick tap a row
    // straight afterwards.
    std::vector<std::string> pickRows() {
        tap("btnPick");
        std::vector<std::string> rows;
        for (const NodePtr& node : findAll("layerPickItem/lblText")) rows.push_back(*textOf(node));
        return rows;
    }
    /// Picks the row that lists this very key.
    void pick(std::string_view key) {
        // Rows show a level and a name but not the key, so the row is found by position. The
        // equipment below the highest quality is gathered in the order of bagEntries, and the
        // place of the key in it, plus one, is the index to tap.
        const std::vector<std::string> rows = pickRows();
        std::vector<BagEntry> offered;
        for (const BagEntry& entry : game().bagEntries()) {
            const ItemPtr item = game().getItemData(entry.id);
            // This condition has to match what the overlay offers, or the positions shift; the
            // comparison of sizes below catches a difference in number.
            if (item->isEquipment() && item->quality < MAX_QUALITY) offered.push_back(entry);
        }
        const auto found = std::ranges::find(offered, ItemKey(key), &BagEntry::id);
        ASSERT_NE(found, offered.end()) << key;
        ASSERT_EQ(rows.size(), offered.size());
        tap(fmt::format("layerPickItem/btnUse:{}", found - offered.begin() + 1));
    }
    /// Everything that the charm on that key costs, into the bag.
    void giveMaterials(std::string_view key) {
        for (const ItemAmount& material : game().getEnchantMaterials(ItemKey(key)))
            give(material.id.text(), material.amount);
    }
    int units(std::string_view baseId) { return game().getItemAmount(ItemKey(baseId)); }
};

TEST_F(EnchantTest, EquipmentBelowTheHighestQualityIsOffered) {
    for (const char* item : {"test_sword", "test_crown", "potion_1", "test_armour"}) give(item);
    openEnchanter();
    EXPECT_FALSE(isEnabled("btnEnchant"));
    // The potion is no equipment and the crown cannot get better. The number in brackets is the
    // required level, and the rows do not follow the order in which the items were given.
    EXPECT_EQ(pickRows(), (std::vector<std::string>{"[15]Test test_armour", "[5]Test test_sword"}));
}

TEST_F(EnchantTest, TheCharmTakesMaterialsAndOneUnitAndIsHandedOver) {
    // Two units, so that one is left to show that the charm takes a single one.
    give("test_armour", 2);
    giveMaterials("test_armour");
    const std::vector<ItemAmount> cost = game().getEnchantMaterials(ItemKey("test_armour"));
    // Pins the last material of a quality 4 piece that requires level 15, so that a change in the
    // cost data shows up here first.
    ASSERT_EQ(cost.back(), (ItemAmount{"magic_dust_3", 4}));
    openEnchanter();
    pick("test_armour");
    EXPECT_EQ(findAll("layerMaterials/lblAmount").size(), cost.size());
    EXPECT_FALSE(isShown("lblNoEffect"));
    ASSERT_TRUE(isEnabled("btnEnchant"));
    tap("btnEnchant");
    untilOverlay("pop_award");

    ASSERT_EQ(awards.size(), 1);
    ASSERT_EQ(awards.front().size(), 1);
    // The name of the award entry is the full item key, from which the base item and the added
    // effect can be read.
    const Amounts::Entry& award = *awards.front().begin();
    EXPECT_EQ(award.amount, 1);
    const ItemKey enchanted(award.name);
    EXPECT_EQ(enchanted.baseId(), "test_armour");
    EXPECT_EQ(enchanted.effects().size(), 1);
    // The armour started at quality 4, and the charm raised it to the highest.
    EXPECT_EQ(game().getItemData(enchanted)->quality, MAX_QUALITY);
    EXPECT_EQ(held("test_armour"), 1);
    for (const ItemAmount& material : cost) EXPECT_EQ(units(material.id.text()), 0) << material.id.text();
}

// Bound and plain units do not stand in for each other here, unlike among materials, where a plain
// key also takes its bound twin. The picked unit goes, the other stays, and the result is bound
// just when the picked one was.
TEST_F(EnchantTest, TheCharmGoesOntoTheUnitOfThePickedKey) {
    struct Case {
        std::string picked, kept;
        bool isBound;
    };
    for (const Case& test :
         std::vector<Case>{{"test_sword", "*test_sword", false}, {"*test_sword", "test_sword", true}}) {
        SCOPED_TRACE(test.picked);
        game().set("bag", List{});
        // The list grows with every award, so without this the second pass would find two.
        awards.clear();
        give("test_sword");
        give("*test_sword");
        giveMaterials("test_sword");
        openEnchanter();
        pick(test.picked);
        tap("btnEnchant");
        untilOverlay("pop_award");
        ASSERT_EQ(awards.size(), 1);
        EXPECT_EQ(ItemKey(awards.front().begin()->name).isBound(), test.isBound);
        EXPECT_EQ(held(test.picked), 0);
        EXPECT_EQ(held(test.kept), 1);
        closeOverlay(app(), 0);
        untilOverlay("");
    }
}

TEST_F(EnchantTest, AnItemThatNoCharmFitsCostsNothingAndCannotBeEnchanted) {
    for (const char* item : {"test_toy", "test_idol"}) {
        SCOPED_TRACE(item);
        game().set("bag", List{});
        give(item);
        // Whatever the game lists as materials is in the bag, so the button is not disabled for
        // want of them.
        giveMaterials(item);
        // Compared with the bag after closing, to show that picking such an item takes nothing.
        const Value bag = saved("bag");
        openEnchanter();
        pick(item);
        EXPECT_TRUE(isShown("lblNoEffect"));
        EXPECT_FALSE(isEnabled("btnEnchant"));
        EXPECT_EQ(held(item), 1);
        tap("btnClose");
        untilOverlay("");
        EXPECT_TRUE(awards.empty());
        EXPECT_EQ(saved("bag"), bag);
    }
}

TEST_F(EnchantTest, ShortMaterialsLeaveEnchantDisabled) {
    give("test_sword");
    const std::vector<ItemAmount> cost = game().getEnchantMaterials(ItemKey("test_sword"));
    ASSERT_EQ(cost.back(), (ItemAmount{"magic_essence_1", 2}));
    for (const ItemAmount& material : cost) give(material.id.text(), material.amount);
    // Takes one essence back: 1 of the 2 asked is left, shown as "x2(1)" on the last row, whose
    // index from 1 equals the number of materials.
    game().addToInventory(ItemKey("magic_essence_1"), -1, true);
    openEnchanter();
    pick("test_sword");
    EXPECT_FALSE(isEnabled("btnEnchant"));
    EXPECT_EQ(text(fmt::format("layerMaterials/lblAmount:{}", cost.size())), "x2(1)");
}

TEST_F(EnchantTest, AResourceNamedTwiceIsCoveredOnlyByWhatBothLinesAsk) {
    // The heather blade's charm asks for bogwood on two lines.
    ASSERT_EQ(game().getEnchantMaterials(ItemKey("sword_1")),
              (std::vector<ItemAmount>{{"bogwood", 1}, {"bogwood", 1}, {"magic_essence_1", 1}}));
    struct Case {
        int bogwood;
        std::string shown;
        bool canEnchant;
    };
    // With one bogwood each row reads "x1(1)" and looks met on its own, yet the two rows ask for 2
    // together, so the button stays disabled. With two, both rows show the whole stock and the
    // charm uses all of it.
    for (const Case& test : std::vector<Case>{{1, "x1(1)", false}, {2, "x1(2)", true}}) {
        SCOPED_TRACE(test.bogwood);
        game().set("bag", List{});
        give("sword_1");
        give("bogwood", test.bogwood);
        give("magic_essence_1");
        openEnchanter();
        pick("sword_1");
        EXPECT_EQ(text("layerMaterials/lblAmount:1"), test.shown);
        EXPECT_EQ(text("layerMaterials/lblAmount:2"), test.shown);
        EXPECT_EQ(isEnabled("btnEnchant"), test.canEnchant);
        if (test.canEnchant) {
            tap("btnEnchant");
            untilOverlay("pop_award");
            EXPECT_EQ(units("bogwood"), 0);
        }
        // Closes whichever overlay is open: the enchanter's in the first pass, the award's in the
        // second.
        closeOverlay(app(), 0);
        untilOverlay("");
    }
}

}  // namespace
}  // namespace gm
