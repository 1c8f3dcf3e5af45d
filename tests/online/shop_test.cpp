// The NPC shop by touch: one unit a press at the full price, refused when coins or room run short.
#include "craft_test.h"

namespace gm {
namespace {

class ShopTest : public CraftTest {
protected:
    // Three goods are on offer, and buy() and the :N selectors count them from 1 in the order of
    // the recipes: potion, charter, sword_1. The potion's limit of 2 and the charter's quest_id
    // are what the refusals below hinge on.
    ShopTest() {
        addItem(R"({"id": "test_potion", "category": "item", "style": "potion", "price": 30, "max": 2,
                    "can_folder": true, "icon": "item_potion_1"})");
        addItem(R"({"id": "test_charter", "category": "item", "style": "quest", "price": 5, "max": 1,
                    "quest_id": "wolf_fang", "icon": "item_charter"})");
        addRecipe(R"({"npc": "test_trader", "item_id": "test_potion", "material": "test_ore:9"})");
        addRecipe(R"({"npc": "test_trader", "item_id": "test_charter"})");
        addRecipe(R"({"npc": "test_trader", "item_id": "sword_1"})");
        nameItems({"test_potion", "test_charter"});
    }
    void openShop(const std::string& scene = "scn_stage") {
        openOver(scene, "pop_shop", NpcServiceParams{"test_trader"});
        wait(100);
    }
    void buy(int row) { tap(fmt::format("layerList/btnBuy:{}", row)); }
};

TEST_F(ShopTest, TheGoodsOfTheNpcAreListedWithTheirPrices) {
    openShop();
    EXPECT_EQ(text("layerTitle/lblCaption"), app().mgr_lang.getString("npc.test_trader.name"));
    EXPECT_EQ(findAll("layerList/lblText").size(), 3);
    EXPECT_EQ(text("layerList/lblText:1"), "Test test_potion");
    EXPECT_EQ(text("layerList/lblPrice:1"), "30");
    EXPECT_EQ(text("layerList/lblText:3"), game().getItemName(ItemKey("sword_1")));
    EXPECT_EQ(text("layerList/lblPrice:3"), "100");
}

TEST_F(ShopTest, APurchasePaysTheFullPriceOnlyWhenTheBagTakesTheUnit) {
    struct Case {
        std::string what;
        double coins;
        int row, heldBefore;
        std::string item;
        int coinsAfter, heldAfter;
        std::string toast;
    };
    // The first two cases sit on either side of the price: 30 coins less 30 leave 0, while 29 buy
    // nothing. The other two have coins to spare, so that coins cannot be the reason for the
    // refusal.
    const std::vector<Case> cases = {
        {"coins equal to the price", 30, 1, 0, "test_potion", 0, 1, ""},
        {"a coin short", 29, 1, 0, "test_potion", 29, 0, "tip.no_enough_coin"},
        {"the bag at the item's limit", 100, 1, 2, "test_potion", 100, 2, "tip.cannot_get_this_item"},
        {"a quest item outside its quest", 100, 2, 0, "test_charter", 100, 0, "tip.cannot_get_this_item"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        game().set("bag", List{});
        if (test.heldBefore > 0) {
            ASSERT_TRUE(game().addToInventory(ItemKey(test.item), test.heldBefore, true));
        }
        setCoins(test.coins);
        // Cleared once the bag and coins are set, so that the count checked below starts from zero
        // in every case.
        updates.clear();
        openShop();
        buy(test.row);
        wait(100);
        EXPECT_EQ(game().getCoin(), test.coinsAfter);
        EXPECT_EQ(held(test.item), test.heldAfter);
        if (!test.toast.empty()) {
            EXPECT_TRUE(isToastShown(test.toast));
        }
        // An empty toast marks a case that succeeds; the scene below hears of a purchase once and
        // of a refusal not at all.
        EXPECT_EQ(updates["scn_stage"], test.toast.empty() ? 1 : 0);
        EXPECT_EQ(text("layerHud/lblCoin"), std::to_string(test.coinsAfter));
        tap("btnClose");
        untilOverlay("");
        // The last two cases expect the same toast, so one left over from the first of them would
        // satisfy the second.
        wait(3000);  // the toast goes
    }
}

TEST_F(ShopTest, EachPressBuysOneUnitUntilTheBagIsFull) {
    setCoins(100);
    openShop("scn_tavern");
    // Two units cost 60 of the 100 coins, and the 40 left would pay for a third, so what stops the
    // third press is the limit of 2.
    for (int press = 0; press < 3; ++press) buy(1);
    wait(100);
    EXPECT_EQ(held("test_potion"), 2);
    EXPECT_EQ(game().getCoin(), 40);
    EXPECT_EQ(updates["scn_tavern"], 2);
    // After the toasts of the two units.
    until(
        "the refusal", [&] { return isToastShown("tip.cannot_get_this_item"); }, 6000);
}

TEST_F(ShopTest, AnNpcWithoutGoodsHasAnEmptyShop) {
    // No recipe of the fixture names test_nobody, so the list has no row and no buy button.
    openOver("scn_stage", "pop_shop", NpcServiceParams{"test_nobody"});
    wait(100);
    EXPECT_FALSE(isShown("layerList/btnBuy"));
}

}  // namespace
}  // namespace gm
