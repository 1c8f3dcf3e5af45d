// A new sale: the keypad, the bag picker, what market_new is sent, and what its answer does to the bag.
#include "game/quest/mgr_quest.h"
#include "online/market/pop_market_bag.h"
#include "online/market_test.h"

namespace gm {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

// Steps for a sale: enterSale(), then pick() and type(), then a tap on Sell. pick() relies on
// picker() to open the window and wait for its full list.
class NewSaleTest : public MarketTest {
protected:
    void enterSale() {
        // Both a sale and Close lead to the market, which loads its list on entry, so an answer
        // must be ready for it.
        serveList({});
        enter("scn_market_newsale");
    }
    void type(const std::string& digits) {
        for (char digit : digits) tap(std::string("btnP") + digit);
    }
    /// Opens the picker on a tab and gives the names that it lists, once it has gone through the bag.
    std::vector<std::string> picker(const std::string& tab = "pcAll") {
        // A picker that is already open is used again, so a test can read one tab after another.
        if (app().scenes.overlayName() != "pop_market_bag") {
            tap("btnPick");
            untilOverlay("pop_market_bag");
        }
        // The chosen tab shows sprOff, and it is left alone.
        if (!isShown(tab + "/sprOff")) tap(tab + "/btnFilter");
        // The count appears only when the whole bag has been gone through; names read before that
        // could be a partial list.
        until("the picker to go through the bag", [&] { return isShown("lblCount"); });
        std::vector<std::string> names;
        for (const NodePtr& node : findAll("layerList/lblText")) {
            names.push_back(dynamic_cast<const TuiLabel&>(*node).getText());
        }
        return names;
    }
    // Takes the name as the row shows it, so gear needs its level in front, as in "[1]...". A
    // failed assertion here ends only this helper, and the test goes on with the picker still
    // open.
    void pick(const std::string& name) {
        const std::vector<std::string> names = picker();
        const auto found = std::ranges::find(names, name);
        ASSERT_NE(found, names.end()) << name;
        // Rows are counted from one, so the first name found gives "btnUse:1".
        tap(fmt::format("layerList/btnUse:{}", found - names.begin() + 1));
        untilOverlay("");
    }
    std::string name(const char* key) { return game().getItemName(ItemKey(key)); }
    /// The rows of the list in "layerList", shown or scrolled away.
    int listCount() {
        for (const NodePtr& child : dynamic_cast<Group&>(*node("layerList")).children()) {
            if (const auto* list = dynamic_cast<const ListView*>(child.get())) return list->count();
        }
        return -1;
    }
};

// After 12,345 a 6 would make 123,456, so the price stops at 99,999 and further digits change
// nothing. C sets it to 0, and the next digit starts a new number.
TEST_F(NewSaleTest, TheKeypadTypesAPriceUpToTheMarketsLimit) {
    enterSale();
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"1", "1"}, {"2", "12"}, {"3", "123"}, {"4", "1,234"}, {"5", "12,345"}, {"6", "99,999"}, {"7", "99,999"}};
    for (const auto& [digit, shown] : cases) {
        type(digit);
        EXPECT_EQ(text("lblPrice"), shown);
    }
    tap("btnC");
    EXPECT_EQ(text("lblPrice"), "0");
    type("100000");
    EXPECT_EQ(text("lblPrice"), "99,999");
}

TEST_F(NewSaleTest, SellAsksForAnItemAndThenForAPrice) {
    give("iron");
    enterSale();
    tap("btnSell");
    EXPECT_TRUE(toastComes("tip.pick_a_item"));
    pick(name("iron"));
    // Typing and clearing leaves a price of 0, which counts as none. The item is checked first, so
    // the two messages come in this order, and neither attempt reaches the server.
    type("5");
    tap("btnC");
    tap("btnSell");
    EXPECT_TRUE(toastComes("tip.type_a_price"));
    EXPECT_THAT(sent("/market_new"), IsEmpty());
}

TEST_F(NewSaleTest, ThePickerListsOnlyWhatMayBeSoldUnderItsTab) {
    // An item without a price, to show that the picker leaves it out.
    addItem(R"({"id": "test_token", "category": "item", "style": "props", "icon": "item_iron", "max": 9,
                 "can_folder": true})");
    // Ten entries go in. The two bound ones, marked by the star, and the token are left out, which
    // gives the seven under "all". The hood goes in before the leather, but the lower level is
    // listed first.
    for (const char* key : {"iron", "*pearl", "pearl", "test_token", "hood_1", "shield_1", "ring_1", "leather_1",
                            "potion_1", "*sword_1"}) {
        game().addToInventory(ItemKey(key), 1, true);
    }
    enterSale();
    const auto levelled = [&](int level, const char* key) { return fmt::format("[{}]{}", level, name(key)); };
    EXPECT_THAT(picker("pcEquipment"), ElementsAre(levelled(1, "leather_1"), levelled(3, "hood_1")));
    EXPECT_THAT(picker("pcWeapon"), ElementsAre(levelled(2, "shield_1"), levelled(4, "ring_1")))
        << "off-hands and trinkets count as weapons";
    EXPECT_THAT(picker("pcResource"), ElementsAre(name("iron"), name("pearl")));
    EXPECT_THAT(picker("pcOther"), ElementsAre(name("potion_1"))) << "something worth nothing is not sold";
    EXPECT_THAT(picker("pcAll"), SizeIs(7));
    EXPECT_EQ(text("lblCount"), lang("pop_market_bag.root.layerWindow.window.lblCount", {7}));
}

// The 120 swords alternate between two kinds and each takes an entry of its own, so the picker has
// to reorder the bag and needs three frames: 50, 50 and 20.
TEST_F(NewSaleTest, ThePickerSortsTheBagByLevelAndKindAndGoesThroughFiftyEntriesAFrame) {
    // The variable only counts and picks the kind by odd or even; it sets no item's level.
    for (int level = 1; level <= 120; ++level) {
        const char* key = level % 2 ? "sword_2" : "sword_1";
        ASSERT_TRUE(game().addToInventory(ItemKey(key), 1, true));
    }
    enterSale();
    // Opened directly and stepped by hand, since picker() would wait until the list is complete
    // and miss the frames between.
    openOverlay(app(), "pop_market_bag", MarketBagParams{});
    std::vector<int> rows;
    while (rows.size() < 10 && !isShown("lblCount")) {
        step();
        // Frames before the window is up are not counted, so the first number is that of its first
        // batch.
        if (app().scenes.currentOverlay()) rows.push_back(listCount());
    }
    EXPECT_THAT(rows, ElementsAre(50, 100, 120)) << "120 entries, 50 a frame";
    EXPECT_EQ(text("lblCount"), lang("pop_market_bag.root.layerWindow.window.lblCount", {120}));
    // Read from the game and not from the window: sorting changes the order of the bag itself.
    const std::vector<BagEntry> bag = game().bagEntries();
    EXPECT_EQ(bag.front().id, ItemKey("sword_1")) << "level 1 before level 6";
    EXPECT_EQ(bag.back().id, ItemKey("sword_2"));
}

TEST_F(NewSaleTest, AnEmptyBagIsCountedAtOnce) {
    // Takes away whatever the new game started with, so the count is really 0.
    game().set("bag", List{});
    enterSale();
    tap("btnPick");
    untilOverlay("pop_market_bag");
    EXPECT_TRUE(isShown("lblCount"));
    EXPECT_FALSE(isShown("lblLoading"));
    EXPECT_EQ(text("lblCount"), lang("pop_market_bag.root.layerWindow.window.lblCount", {0}));
    tap("btnClose");
    untilOverlay("");
    EXPECT_THAT(findAll("listDetail/lblText"), IsEmpty()) << "closing picks nothing";
}

struct Sale {
    const char* name;
    LoopbackServer::Answer answer;
    int left;  ///< Unbound iron after the answer; one was held, and one bound besides.
    std::string toast;
};

class NewSaleAnswerTest : public NewSaleTest, public testing::WithParamInterface<Sale> {};

TEST_P(NewSaleAnswerTest, TakesTheUnitOnlyOnTheServersOne) {
    const Sale& sale = GetParam();
    // The quest has to be accepted before the sale for its data to count it.
    ASSERT_TRUE(app().mgr_quest.accept("try_market_sell"));
    give("iron");
    give("*iron");
    server.answer("/market_new", sale.answer);
    enterSale();
    pick(name("iron"));
    type("250");
    tap("btnSell");
    settle();

    EXPECT_THAT(sent("/market_new"), SizeIs(1));
    // Iron sends level 0 and an empty genre; gear fills both, as the sword's test below shows.
    EXPECT_THAT(sent("/market_new").front(),
                HasSubstr("&item_id=iron&price=250&level=0&category=item&style=res&genre=&"));
    EXPECT_EQ(held("iron"), sale.left);
    EXPECT_EQ(held("*iron"), 1) << "the bound twin stays";
    // One unit was held, so this is 1 after a published sale, when none is left, and 0 after a
    // refusal.
    EXPECT_EQ(game().get("quest")["try_market_sell"]["data"]["sell_count"], Value(1 - sale.left));
    EXPECT_TRUE(toastComes(sale.toast)) << sale.toast;
    EXPECT_FALSE(isIndicatorOn());
    // Refused or not, the scene goes back to the market; these waits let that change and the
    // market's own request finish.
    untilRepliesArrive();
    wait(400);
    EXPECT_EQ(app().scenes.sceneName(), "scn_market");
}

// Only an answer of exactly "1" takes the unit. The same digit with a line break counts as a
// refusal, even with status 200.
INSTANTIATE_TEST_SUITE_P(Answers, NewSaleAnswerTest,
                         testing::Values(Sale{"Published", {200, "1"}, 0, "tip.sale_published"},
                                         Sale{"Refused", {200, "2"}, 1, "tip.new_sale_limited"},
                                         Sale{"OneWithALineBreak", {200, "1\r\n"}, 1, "tip.new_sale_limited"},
                                         Sale{"ErrorPage", {500, "oops"}, 1, "tip.new_sale_limited"}),
                         [](const auto& info) { return info.param.name; });

TEST_F(NewSaleTest, ALastUnitLeavesTheBagAndEquipmentSendsItsKind) {
    give("sword_1;keen_1");
    server.answer("/market_new", {200, "1"});
    enterSale();
    pick("[1]" + game().getItemName(ItemKey("sword_1;keen_1")));
    type("99");
    tap("btnSell");
    settle();
    EXPECT_THAT(sent("/market_new").front(),
                HasSubstr("&item_id=sword%5F1%3Bkeen%5F1&price=99&level=1&category=equipment&style=hand&genre=sword&"));
    EXPECT_EQ(held("sword_1;keen_1"), 0);
    // held() would also give 0 for an entry left with no units, so this checks that the entry
    // itself has gone.
    EXPECT_THAT(game().bagEntries(), testing::Not(testing::Contains(BagEntry{ItemKey("sword_1;keen_1"), 0})));
}

TEST_F(NewSaleTest, NothingCanBePressedFromSellUntilTheSceneHasGone) {
    give("pearl", 3);
    // The answer is held back for 600 ms, which leaves time to press buttons while the request is
    // under way.
    server.answer("/market_new", {200, "1", 600});
    enterSale();
    pick(name("pearl"));
    type("7");
    tap("btnSell");
    wait(100);
    EXPECT_TRUE(isIndicatorOn());
    EXPECT_FALSE(isEnabled("btnSell"));
    for (const char* path : {"btnSell", "btnClose", "btnPick", "btnP1"}) touch(path);
    untilRepliesArrive();
    // One frame lets the scene handle the reply. The presses after it fall between the answer and
    // the change of scene, when the indicator no longer shows that anything is going on.
    step();
    EXPECT_FALSE(isIndicatorOn());
    for (const char* path : {"btnSell", "btnPick", "btnP1"}) touch(path);
    untilScene("scn_market");
    settle();
    EXPECT_THAT(sent("/market_new"), SizeIs(1));
    EXPECT_EQ(held("pearl"), 2) << "one unit listed once";
    // An open picker here would mean that one of the presses on btnPick had worked.
    EXPECT_EQ(app().scenes.overlayName(), "");
}

TEST_F(NewSaleTest, CloseGoesBackToTheMarketWithItsReturn) {
    serveList({});
    enter();
    // Entered through the market's own button, so the market's return travels to the sale and
    // back. Without it the second Close could not lead to the tavern.
    tap("btnNew");
    untilScene("scn_market_newsale");
    tap("btnClose");
    untilScene("scn_market");
    settle();
    tap("btnClose");
    untilScene("scn_tavern");
    EXPECT_THAT(sent("/market_new"), IsEmpty());
}

// isUnderTab() is called on bare records, with no window or game. The category counts as well as
// the style: "hat" under "item" fits no tab but "all".
TEST(MarketBagTabs, SortGearFromWeaponsAndGoodsByKind) {
    const auto record = [](std::string category, std::string style) {
        ItemRecord item;
        item.category = std::move(category);
        item.style = std::move(style);
        return item;
    };
    const struct {
        ItemRecord item;
        std::vector<std::string> tabs;
    } cases[] = {
        {record("equipment", "hat"), {"all", "equipment"}},    {record("equipment", "shoes"), {"all", "equipment"}},
        {record("equipment", "hand"), {"all", "weapon"}},      {record("equipment", "offhand"), {"all", "weapon"}},
        {record("equipment", "accessory"), {"all", "weapon"}}, {record("item", "res"), {"all", "resource"}},
        {record("item", "quest"), {"all", "quest"}},           {record("item", "book"), {"all", "other"}},
        {record("item", "elixir"), {"all", "other"}},          {record("item", "hat"), {"all"}},
    };
    for (const auto& each : cases) {
        std::vector<std::string> tabs;
        // The tabs are tried in the order used in the table, since the comparison below depends on
        // it.
        for (const char* tab : {"all", "equipment", "weapon", "resource", "quest", "other"}) {
            if (PopMarketBag::isUnderTab(each.item, tab)) tabs.push_back(tab);
        }
        EXPECT_EQ(tabs, each.tabs) << each.item.category << " " << each.item.style;
    }
}

}  // namespace
}  // namespace gm
