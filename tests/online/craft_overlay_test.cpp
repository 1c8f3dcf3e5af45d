// Crafting and alchemy by touch: the cost of a recipe, the two seconds at the bench, and what the bag gets.
#include "craft_test.h"

namespace gm {
namespace {

class CraftOverlayTest : public CraftTest {
protected:
    CraftOverlayTest() {
        // A maximum of 1 lets the bag refuse a second hat, which the test of a refused product
        // relies on.
        addItem(R"({"id": "test_hat", "category": "equipment", "style": "hat", "quality": 2, "level_require": 3,
                    "price": 250, "max": 1, "icon": "item_helm_1"})");
        addItem(R"({"id": "test_cheap_hat", "category": "equipment", "style": "hat", "price": 25, "max": 9,
                    "icon": "item_hood_1"})");
        // Without a price there is no coin row, so the cost rows of this hat are its materials
        // alone.
        addItem(R"({"id": "test_free_hat", "category": "equipment", "style": "hat", "max": 9, "icon": "item_hood_1"})");
        addItem(R"({"id": "test_coat", "category": "equipment", "style": "body", "price": 90, "max": 9,
                    "icon": "item_leather_1"})");
        addItem(R"({"id": "test_ore", "category": "item", "style": "res", "price": 20, "max": 99, "can_folder": true,
                    "icon": "item_iron"})");
        addRecipe(R"({"npc": "test_smith", "item_id": "test_hat", "material": "test_ore:2"})");
        // The product here is itself a material, of no equipment slot, so that the tabs can be
        // shown to leave it out.
        addRecipe(R"({"npc": "test_smith", "item_id": "test_ore"})");
        addRecipe(R"({"npc": "test_smith", "item_id": "test_cheap_hat", "material": "test_ore:2"})");
        addRecipe(R"({"npc": "test_smith", "item_id": "test_coat", "material": "test_ore:1"})");
        // The same ore on two lines: the recipe needs 2 in all, though neither line says so.
        addRecipe(R"({"npc": "test_smith", "item_id": "test_free_hat", "material": "test_ore:1|test_ore:1"})");
        // Another NPC's recipe for a hat that the smith makes too. If recipes were not filtered by
        // NPC, the smith's list would show this hat twice.
        addRecipe(R"({"npc": "test_trader", "item_id": "test_cheap_hat"})");
        // The rows are found by their shown names, so every product needs a name of its own.
        nameItems({"test_hat", "test_cheap_hat", "test_free_hat", "test_coat", "test_ore"});
    }

    void openForge(const std::string& scene = "scn_stage") {
        openOver(scene, "pop_craft", CraftParams{"test_smith", "pop_craft", "hat"});
    }
    /// The recipe rows, by the product's name.
    std::vector<std::string> rowNames() {
        // Gives the overlay a moment to fill the list after it opens or a tab changes.
        wait(100);
        std::vector<std::string> names;
        for (const NodePtr& node : findAll("layerList/lblText"))
            names.push_back(static_cast<TuiLabel&>(*node).getText());
        return names;
    }
    std::string name(std::string_view id) { return app().mgr_lang.getString("item." + std::string(id) + ".name"); }
    // Turns the product's place in the list into a tap path whose index counts from 1: the second
    // row, at offset 1, becomes "btnObserver:2". The function must stay void, because ASSERT_NE
    // returns without a value.
    void view(std::string_view product) {
        const std::vector<std::string> names = rowNames();
        const auto found = std::ranges::find(names, name(product));
        ASSERT_NE(found, names.end()) << product;
        tap(fmt::format("layerList/btnObserver:{}", found - names.begin() + 1));
    }
    /// The amounts of the cost rows, as the detail shows them.
    std::vector<std::string> costs() {
        std::vector<std::string> texts;
        for (const NodePtr& node : findAll("listDetail/lblAmount"))
            texts.push_back(static_cast<TuiLabel&>(*node).getText());
        return texts;
    }
};

TEST_F(CraftOverlayTest, TheCostIsATenthOfThePriceInCoinsAndTheMaterialsThatCanBeTaken) {
    struct Case {
        std::string product;
        double coins;
        std::vector<std::string> ore;  ///< Keys held, a unit each.
        std::vector<std::string> costs;
        bool canCraft;
    };
    // A price of 250 costs 25 coins, so 24 are one short even with the ore at hand. A price of 25
    // costs 2.5, which 3 coins cover. In "x2(1)" the recipe asks 2 and 1 can be taken: the unit
    // with keen_1 does not count, whereas the bound "*test_ore" does.
    const std::vector<Case> cases = {
        {"test_hat", 24, {"test_ore", "test_ore"}, {"x25", "x2(2)"}, false},
        {"test_hat", 25, {"test_ore", "*test_ore"}, {"x25", "x2(2)"}, true},
        {"test_cheap_hat", 3, {"test_ore", "test_ore", "test_ore"}, {"x2.5", "x2(3)"}, true},
        {"test_cheap_hat", 3, {"test_ore", "test_ore;keen_1"}, {"x2.5", "x2(1)"}, false},
        // A material named twice is covered by what both lines ask together.
        {"test_free_hat", 0, {"test_ore"}, {"x1(1)", "x1(1)"}, false},
        {"test_free_hat", 0, {"test_ore", "test_ore"}, {"x1(2)", "x1(2)"}, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.product + " with " + std::to_string(test.ore.size()) + " ore");
        game().set("bag", List{});
        for (const std::string& ore : test.ore) give(ore);
        setCoins(test.coins);
        openForge();
        view(test.product);
        EXPECT_EQ(costs(), test.costs);
        EXPECT_EQ(isEnabled("btnCraft"), test.canCraft);
        tap("btnCloseDetail");
        tap("btnClose");
        untilOverlay("");
    }
}

TEST_F(CraftOverlayTest, TheWorkTakesTheCostAndGivesTheProductAndTellsTheSceneBelow) {
    // The updates are counted per scene name, so each pass expects a count of 1 and not a running
    // total.
    for (const char* scene : {"scn_stage", "scn_tavern"}) {
        SCOPED_TRACE(scene);
        game().set("bag", List{});
        give("test_ore", 2);
        setCoins(100);
        openForge(scene);
        view("test_cheap_hat");
        tap("btnCraft");
        // While the bench works, nothing of the overlay answers.
        wait(1000);
        EXPECT_FALSE(canTap("btnClose"));
        EXPECT_FALSE(canTap("btnCraft"));
        // The cost is not taken at the tap: halfway through the work the ore is still in the bag.
        EXPECT_EQ(held("test_ore"), 2);
        // Brings the total to 2100 ms, just past the two seconds of work.
        wait(1100);
        EXPECT_EQ(held("test_cheap_hat"), 1);
        EXPECT_EQ(held("test_ore"), 0);
        // 100 - 2.5 leaves 97.5 in the save, while getCoin and the coin label give the whole
        // coins, 97. Comparing just getCoin would hide a lost or rounded half.
        EXPECT_EQ(saved("coin").toNumber(), 97.5);
        EXPECT_EQ(game().getCoin(), 97);
        EXPECT_EQ(updates[scene], 1);
        EXPECT_EQ(text("layerHud/lblCoin"), "97");
        EXPECT_FALSE(isShown("btnCraft"));
        tap("btnClose");
        untilOverlay("");
    }
}

TEST_F(CraftOverlayTest, AProductThatTheBagRefusesCostsNothing) {
    give("test_hat");
    give("test_ore", 2);
    setCoins(25);
    openForge();
    view("test_hat");
    // The button looks at the cost alone, and 25 coins and 2 ore cover it. That the bag is full of
    // this hat comes out when the work ends.
    ASSERT_TRUE(isEnabled("btnCraft"));
    tap("btnCraft");
    wait(2100);
    EXPECT_TRUE(isToastShown("tip.cannot_get_this_item"));
    EXPECT_EQ(held("test_hat"), 1);
    EXPECT_EQ(held("test_ore"), 2);
    EXPECT_EQ(game().getCoin(), 25);
    // Nothing changed, so the scene below is not told of anything.
    EXPECT_EQ(updates["scn_stage"], 0);
}

TEST_F(CraftOverlayTest, EachTabListsTheProductsOfItsSlot) {
    openForge();
    // The order is that in which the recipes were added. The coat belongs to another tab and the
    // ore to none.
    EXPECT_EQ(rowNames(), (std::vector<std::string>{name("test_hat"), name("test_cheap_hat"), name("test_free_hat")}));
    // The chosen tab shows its "sprOff" picture in place of the button, so it cannot be tapped
    // again.
    EXPECT_TRUE(isShown("pcHat/sprOff"));
    EXPECT_FALSE(isShown("pcHat/btnFilter"));
    tap("pcBody/btnFilter");
    EXPECT_EQ(rowNames(), (std::vector<std::string>{name("test_coat")}));
    EXPECT_TRUE(isShown("pcBody/sprOff"));
    EXPECT_TRUE(isShown("pcHat/btnFilter"));
    // A material is made at no tab.
    for (const char* tab : {"pcHand", "pcOffhand", "pcShoes", "pcAccessory"}) {
        tap(std::string(tab) + "/btnFilter");
        EXPECT_TRUE(rowNames().empty()) << tab;
    }
}

TEST_F(CraftOverlayTest, TheAlchemistBrewsElixirsOnly) {
    // The same overlay serves the alchemist; the parameters alone change the NPC, the look and the
    // kind of product.
    openOver("scn_stage", "pop_craft", CraftParams{"alchemist", "pop_alchemy", "elixir"});
    EXPECT_EQ(text("layerTitle/lblCaption"), app().mgr_lang.getString("npc.alchemist.name"));
    const std::vector<std::string> names = rowNames();
    // The fixture adds no recipe for the alchemist, so this count follows the game's own data and
    // changes with it.
    EXPECT_EQ(names.size(), 14);
    EXPECT_EQ(names.front(), name("primary_life_elixir"));
    EXPECT_FALSE(isShown("pcHat/btnFilter"));
}

TEST_F(CraftOverlayTest, AnNpcWithoutRecipesShowsAnEmptyList) {
    openOver("scn_stage", "pop_craft", CraftParams{"test_trader_of_nothing", "pop_craft", "hat"});
    EXPECT_TRUE(rowNames().empty());
    tap("btnClose");
    untilOverlay("");
}

}  // namespace
}  // namespace gm
