// The bag: its tabs, order and prices; sales and discards that pay only for what leaves; the listing that a sale
// cannot upset; and items used on heroes.
#include "common/ui/ui_label.h"
#include "game/items/bag_order.h"
#include "hub_test.h"
#include "screens/bag/bag_rules.h"
#include "screens/bag/pop_bag.h"

namespace gm {
namespace {

using testing::ElementsAre;

// One row of the price table. `sale` is what salePrice must return even for an item that cannot be
// sold, so it is checked apart from the two flags.
struct PriceCase {
    double price;
    bool removeable;
    int sale;
    bool sells, discards;
};

TEST(BagRules, PricesDecideBetweenSaleAndDiscard) {
    // A price of 3 gives a sale price of 0, so the item can only be discarded, while 100 gives 25
    // and sells. The item of 1000 that is not removeable still has its sale price of 257, yet it
    // neither sells nor discards.
    const PriceCase cases[] = {
        {3, true, 0, false, true},        {100, true, 25, true, false}, {1000, true, 257, true, false},
        {1000, false, 257, false, false}, {0, false, 0, false, false},
    };
    for (const PriceCase& test : cases) {
        const ItemRecord item{.price = test.price, .removeable = test.removeable};
        EXPECT_EQ(salePrice(item), test.sale) << test.price;
        EXPECT_EQ(canSell(item), test.sells) << test.price;
        EXPECT_EQ(canDiscard(item), test.discards) << test.price;
    }
}

TEST(BagRules, EachTabListsItsKindOfItem) {
    // Each item is paired with the full set of tabs that list it. Within "equipment" the style
    // decides: a hat stays under that tab, but an offhand or an accessory goes to "weapon"
    // instead.
    const std::pair<ItemRecord, std::vector<std::string_view>> cases[] = {
        {{.category = "equipment", .style = "hat"}, {"all", "equipment"}},
        {{.category = "equipment", .style = "shoes"}, {"all", "equipment"}},
        {{.category = "equipment", .style = "offhand"}, {"all", "weapon"}},
        {{.category = "equipment", .style = "accessory"}, {"all", "weapon"}},
        {{.category = "item", .style = "res"}, {"all", "resource"}},
        {{.category = "item", .style = "quest"}, {"all", "quest"}},
        {{.category = "item", .style = "elixir"}, {"all", "other"}},
        {{.category = "item", .style = "props"}, {"all", "other"}},
    };
    for (const auto& [item, tabs] : cases) {
        // Running through every filter also checks the tabs that must refuse the item, not just
        // those that accept it.
        for (const std::string_view filter : BAG_FILTERS) {
            EXPECT_EQ(matchesFilter(item, filter), std::ranges::count(tabs, filter) > 0) << item.style << filter;
        }
    }
}

TEST(BagRules, LowLevelsSortBeforeHighOnes) {
    EXPECT_EQ(bagSortText({.category = "equipment", .style = "hand", .genre = "sword", .level_require = 5}),
              " 5equipmenthandsword1");
    // The level is padded to two places because the keys compare as text. Bare "12" would come
    // before "5", whereas the blank in " 5" sorts below the "1" of "12".
    EXPECT_LT(bagSortText({.level_require = 5}), bagSortText({.level_require = 12}));
}

TEST(BagRules, ExperienceBuysLevelsUpToTheTop) {
    RoleData hero;
    hero.level = 19;
    // The hero can pay for one level and has 50 over. That level is the last, so the 50 is dropped
    // and exp ends at 0.
    hero.exp = upgradeExp(19) + 50;
    EXPECT_EQ(levelUpByExperience(hero), 1);
    EXPECT_EQ(hero.level, MAX_LEVEL);
    EXPECT_EQ(hero.exp, 0);
    EXPECT_EQ(hero.upgrade_point, 1);

    // A hero already at the top gains nothing and keeps its 500: exp is cleared on reaching the
    // top level, not on every call there.
    hero.exp = 500;
    EXPECT_EQ(levelUpByExperience(hero), 0);
    EXPECT_EQ(hero.exp, 500);

    RoleData novice;
    // The sum covers levels 1 and 2 exactly, so having just enough must buy a level, and one call
    // must go on buying while the exp lasts.
    novice.exp = upgradeExp(1) + upgradeExp(2);
    EXPECT_EQ(levelUpByExperience(novice), 2);
    EXPECT_EQ(novice.level, 3);
}

TEST(BagRules, AFieldThatTheHeroLacksStartsFromItsCareer) {
    RoleData career;
    career.stats.set("str", 10);
    RoleData hero;
    hero.stats.set("max_hp", 40);
    // The hero has its own max_hp, so 40 + 8 = 48. It has no str, so the career's 10 is the base
    // and the result is 12, not 2.
    const ItemRecord tonic{.style = "elixir", .bag_use_effect = {{"max_hp", 8}, {"str", 2}}};
    applyBagUse(hero, tonic, &career);
    EXPECT_EQ(hero.stats["max_hp"], 48);
    EXPECT_EQ(hero.stats["str"], 12);
    EXPECT_EQ(hero.elixir_count, 1);
}

class BagTest : public HubTest {
protected:
    // The trinket has no "can_folder", so its units do not stack: 120 of them make 120 rows. Its
    // price of 100 lets it be sold, and its style puts it under the "other" tab.
    BagTest() {
        addItem(R"({"id": "t_trinket", "category": "item", "style": "props", "icon": "unknow", "price": 100,
                    "max": 500, "removeable": true})");
    }
    // Rows are added over several frames, so the wait lets the listing end before a test counts or
    // taps them.
    void openBag() {
        enter("scn_tavern");
        open("pop_bag");
        wait(100);
    }
    // Looks the overlay up anew on each call. Use it only while the bag is the current overlay, as
    // the cast to a reference throws for any other type.
    PopBag& bag() { return dynamic_cast<PopBag&>(*app().scenes.currentOverlay()); }
    std::size_t rows() { return findAll("lblText").size(); }
};

TEST_F(BagTest, ASalePaysOnlyForTheUnitThatLeavesAndCountsDownItsOwnRow) {
    give("potion_1");
    give("*potion_1");
    setCoins(0);
    openBag();
    ASSERT_EQ(rows(), 2);
    // The bound copy is listed first; the plain row's sale takes it all the same.
    tap("btnSell:2");
    // Each unit pays 7. The row that was tapped goes, although the unit taken was the bound one,
    // and the row that stays then sells the plain unit for a total of 14.
    EXPECT_EQ(game().getCoin(), 7);
    EXPECT_EQ(held("*potion_1"), 0);
    EXPECT_EQ(held("potion_1"), 1);
    EXPECT_EQ(rows(), 1);
    tap("btnSell");
    EXPECT_EQ(game().getCoin(), 14);
    EXPECT_EQ(held("potion_1"), 0);
    EXPECT_EQ(rows(), 0);
}

TEST_F(BagTest, ARowsNameCoinPriceAndSellButtonStandApart) {
    // The dearest item that sells, whose price has the most digits, and those of the longest first words.
    for (const char* item : {"graven_crown", "lamplighter", "charm_4"}) {
        SCOPED_TRACE(item);
        game().addToInventory(item, 1, true);
        openBag();
        ASSERT_EQ(rows(), 1);
        const auto textOf = [&](std::string_view path) {
            auto& label = static_cast<TuiLabel&>(*node(path));
            const Box box = label.contentBounds();
            // getTextWidth is in the label's own units while the box is in screen units, so the
            // ratio of the heights scales one to the other. A label 20 high drawn 30 high turns a
            // text width of 40 into 60.
            const double width = label.getTextWidth() * box.height / label.height();
            return std::pair{box, width};
        };
        const auto [name, nameWidth] = textOf("row/lblText");
        const auto [price, priceWidth] = textOf("layerPrice/lblPrice");
        const Box coin = node("layerPrice/sprCoin")->contentBounds(), sell = node("row/btnSell")->contentBounds();
        // The name's text starts at the left of its box and the price's text ends at the right of
        // its own, so the checks measure the drawn text and not the wider label boxes.
        EXPECT_LE(name.x + nameWidth, coin.x);
        EXPECT_LE(coin.right(), price.right() - priceWidth);
        EXPECT_LE(price.right(), sell.x);
        closeOverlay(app());
        // Takes the item out again so that the next pass finds a single row.
        game().addToInventory(item, -1, true);
    }
}

TEST_F(BagTest, NothingIsPaidForAUnitThatIsNoLongerThere) {
    give("potion_1");
    setCoins(0);
    openBag();
    // The unit goes while its row is still on screen. The sale then finds nothing to take, so it
    // pays nothing and leaves the row as it was.
    game().addToInventory("potion_1", -1, true);
    tap("btnSell");
    EXPECT_EQ(game().getCoin(), 0);
    EXPECT_EQ(rows(), 1);
}

TEST_F(BagTest, TheDetailCoversTheListAndKeepsItsTouches) {
    give("potion_1", 2);
    setCoins(0);
    openBag();
    // The button's place is noted before the detail covers it, so that the next tap goes to a bare
    // point and lands on whatever lies on top there.
    const Box sell = node("btnSell")->contentBounds();
    tap("btnObserver");
    EXPECT_TRUE(isShown("layerDetail"));
    tap(Point{sell.x + sell.width / 2, sell.y + sell.height / 2});
    EXPECT_EQ(game().getCoin(), 0);
    tap("btnCloseDetail");
    // The same button sells once the detail is closed, which shows that it was the detail that
    // held back the earlier touch.
    tap("btnSell");
    EXPECT_EQ(game().getCoin(), 7);
}

TEST_F(BagTest, ADiscardTakesOneUnitAndPaysNothing) {
    // At a price of 3 the sale price is 0, so the row offers a discard and no sale. "can_folder"
    // keeps the three units in one row, whose text then counts down to x2.
    addItem(R"({"id": "t_pebble", "category": "item", "style": "res", "icon": "unknow", "price": 3, "max": 9,
                "can_folder": true, "removeable": true})");
    give("t_pebble", 3);
    setCoins(0);
    openBag();
    EXPECT_FALSE(isShown("btnSell"));
    tap("btnDiscard");
    EXPECT_EQ(held("t_pebble"), 2);
    EXPECT_EQ(game().getCoin(), 0);
    EXPECT_THAT(text("lblText"), testing::EndsWith(" x2"));
}

TEST_F(BagTest, AListingOfALongBagTakesAFrameForEachFiftyAndASaleCannotUpsetIt) {
    give("t_trinket", 120);
    openBag();
    tap("pcOther/btnFilter");
    EXPECT_TRUE(bag().isListing());
    // At 50 rows a frame, 120 entries need three frames. Here the count is still a multiple of 50
    // below 120, so the sale that follows falls in the middle of the listing.
    EXPECT_EQ(rows() % PopBag::ENTRIES_PER_FRAME, 0);
    EXPECT_LT(rows(), 120);
    tap("btnSell");
    until("the listing to end", [&] { return !bag().isListing(); });
    // One row fewer than was given: the sale removes its own row, and the frames still to come
    // neither skip an entry nor list one twice.
    EXPECT_EQ(rows(), 119);
    EXPECT_EQ(held("t_trinket"), 119);
    EXPECT_EQ(text("lblCount"), app().mgr_lang.getString("pop_bag.root.layerWindow.window.lblCount", {120}));
}

TEST_F(BagTest, ATabChosenWhileTheBagEmptiesStopsTheListing) {
    give("t_trinket", 120);
    openBag();
    tap("pcOther/btnFilter");
    // Empties the bag while entries are still waiting to be listed, so a listing that went on
    // would add rows for units that are gone.
    game().addToInventory("t_trinket", -120, true);
    tap("pcQuest/btnFilter");
    EXPECT_FALSE(bag().isListing());
    // Gives a listing that was not stopped the frames it would need to add its rows.
    wait(200);
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(text("lblCount"), app().mgr_lang.getString("pop_bag.root.layerWindow.window.lblCount", {0}));
}

TEST_F(BagTest, AnElixirCountsTowardsTheLimitThatRefusesEveryItem) {
    const int sid = hire();
    // The limit is 10: at 9 the hero can take one more elixir, and the next use is refused.
    edit(sid, [](RoleData& hero) { hero.elixir_count = 9; });
    give("primary_life_elixir", 2);
    give("book_1");
    openBag();
    tap("btnUse:2");
    tap("layerHero1/btnSelect");
    EXPECT_EQ(saved(sid).elixir_count, 10);
    EXPECT_EQ(held("primary_life_elixir"), 1);
    wait(2100);
    EXPECT_FALSE(isShown("btnCancelUse"));
    // The first row is now the book. It is no elixir, but a hero at the limit is refused it all
    // the same, and it stays in the bag.
    tap("btnUse");
    tap("layerHero1/btnSelect");
    wait(2500);
    EXPECT_TRUE(isToastShown("tip.elixir_limited"));
    EXPECT_EQ(held("book_1"), 1);
}

TEST_F(BagTest, ABookLevelsTheHeroUpAndTheRecruitsOfItsCareerFollow) {
    const int sid = hire("c_ranger", 19);
    // The hero is 100 short of the top level, so the book carries it over and what is left of its
    // exp is dropped.
    edit(sid, [](RoleData& hero) { hero.exp = upgradeExp(19) - 100; });
    give("book_1");
    openBag();
    tap("btnUse");
    tap("layerHero1/btnSelect");
    EXPECT_EQ(saved(sid).level, MAX_LEVEL);
    EXPECT_EQ(saved(sid).exp, 0);
    EXPECT_EQ(game().recruitLevel("c_ranger"), MAX_LEVEL);
    closeOverlay(app());
    untilOverlay("");
    // No check follows. Whatever the use left pending has to run out while the bag is closed.
    wait(2500);
}

TEST_F(BagTest, TheHeroPanelLeavesOutAlliesAndTheSharedTeamAlone) {
    const std::vector<int> sids = hireMany(3);
    // The ally stands in the middle, so the panel has to close the gap: two heroes fill slots 1
    // and 2, and slot 3 is hidden.
    edit(sids[1], [](RoleData& hero) { hero.isAlly = true; });
    give("book_1");
    openBag();
    tap("btnUse");
    EXPECT_TRUE(isShown("layerHero2"));
    EXPECT_FALSE(isShown("layerHero3"));
    // The team must still hold all three in order. If the panel filtered the shared list itself,
    // the ally would be lost from the game.
    EXPECT_THAT(sidsOf(game().getTeam()), ElementsAre(sids[0], sids[1], sids[2]));
}

}  // namespace
}  // namespace gm
