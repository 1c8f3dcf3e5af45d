// The token shop by touch: what tokens buy, and the rewarded advert that earns them.
#include "base/json.h"
#include "common/mgr_plugin.h"
#include "common/mgr_settings.h"
#include "common/text_utils.h"
#include "craft_test.h"
#include "online/events/usd_items.h"
#include "platform/dialogs/desktop_plugin_library.h"

namespace gm {
namespace {

/// Rows in the order of the catalogue's sort.
enum Row { ADVERT = 1, EMBLEM, BOOK, GEM, SHAMAN_CARD, GUNNER_CARD, COINS_20K, COINS_100K };

class TokenShopTest : public CraftTest {
protected:
    // The launch options pass through to CraftTest, so that a derived fixture can run the same
    // shop under another kind of launch.
    explicit TokenShopTest(LaunchOptions options = {}) : CraftTest(std::move(options)) {}

    const ItemKey token{TOKEN_ITEM};

    // Takes away all the tokens held by adding their negative amount, then adds the wanted number,
    // so the result does not depend on what was there. Zero stops after the first step.
    void setTokens(int tokens) {
        game().addToInventory(token, -game().getItemAmount(token), true);
        if (tokens > 0) game().addToInventory(token, tokens, true);
    }
    void openShop() {
        openOver("scn_tavern", "pop_usditems", {});
        wait(100);
    }
    void buy(Row row) { tap(fmt::format("layerList/btnBuy:{}", static_cast<int>(row))); }
    void close() {
        tap("btnClose");
        untilOverlay("");
    }
    /// Rewarded adverts on, as the launch reply turns them on, and the desktop's stand-in for the advert library.
    void allowAdverts() {
        // The settings are written before init(). The test without rewarded adverts calls init()
        // alone and expects the advert row to stay dead.
        app().mgr_settings.set("ad_rewarded", true);
        app().mgr_settings.set("ad", "pangle");
        app().mgr_plugin.init();
        wait(100);
    }
};

TEST_F(TokenShopTest, TheRowsFollowTheCatalogueWithTheirPrices) {
    setTokens(1234);
    give("card_gunner");
    openShop();
    EXPECT_EQ(text("lblToken"), "1,234");
    EXPECT_EQ(findAll("layerList/lblDesc").size(), 8);
    EXPECT_EQ(text("layerList/lblDesc:1"), app().mgr_lang.getString("usditem.advert.desc"));
    EXPECT_EQ(text("layerList/lblDesc:7"), app().mgr_lang.getString("usditem.coins_20k.desc"));
    // The advert costs nothing: its icon stands in place of a price.
    EXPECT_EQ(findAll("layerList/lblPrice").size(), 7);
    EXPECT_EQ(text("layerList/btnBuy:1"), app().mgr_lang.getString("caption.watch_advert"));
    EXPECT_EQ(text("layerList/lblPrice:1"), "1") << "the emblem's, the first price shown";
    // A one-time good that the bag holds is sold out; a consumable one never is.
    EXPECT_EQ(text("layerList/lblPrice:5"), app().mgr_lang.getString("caption.purchased"));
    // Buttons count all eight rows but prices skip the advert, so one good has two indices: the
    // gunner card, given above, is btnBuy:6 and lblPrice:5. The button at 5 belongs to the shaman
    // card, which is not held.
    EXPECT_FALSE(isEnabled("layerList/btnBuy:6"));
    EXPECT_TRUE(isEnabled("layerList/btnBuy:5"));
}

TEST_F(TokenShopTest, TokensBuyWhatTheBagCanTakeAndNothingElse) {
    struct Case {
        std::string what;
        Row row;
        int tokens;
        std::vector<std::pair<std::string, int>> held;  ///< Before.
        int tokensAfter;
        std::string item;
        int heldAfter;
        double coinsAfter;
        std::string toast;
    };
    // Prices follow from the tokens before and after: the gem costs 2, the emblem 3 - 2 = 1, and
    // 20,000 coins cost 16 - 1 = 15, taking 100 coins to 20,100. The coins case looks at the
    // emblem to see that none came along.
    const std::vector<Case> cases = {
        {"exactly the price", GEM, 2, {}, 0, "moor_gem", 1, 100, ""},
        {"a token short", GEM, 1, {}, 1, "moor_gem", 0, 100, "tip.no_enough_token"},
        {"a consumable good however many are held", EMBLEM, 3, {{"emblem", 5}}, 2, "emblem", 6, 100, ""},
        {"a good that the bag holds at its limit",
         BOOK,
         4,
         {{"book_2", 99}},
         4,
         "book_2",
         99,
         100,
         "tip.cannot_get_this_item"},
        {"coins", COINS_20K, 16, {}, 1, "emblem", 0, 20100, ""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // The bag is emptied before tokens and goods go in; done later, it would wipe out what the
        // case has just been given.
        game().set("bag", List{});
        setTokens(test.tokens);
        for (const auto& [item, amount] : test.held) give(item, amount);
        setCoins(100);
        openShop();
        buy(test.row);
        wait(100);
        EXPECT_EQ(game().getItemAmount(token), test.tokensAfter);
        EXPECT_EQ(held(test.item), test.heldAfter);
        EXPECT_EQ(game().getCoin(), test.coinsAfter);
        if (!test.toast.empty()) {
            EXPECT_TRUE(isToastShown(test.toast));
        }
        // The overlay's own counters follow at once.
        EXPECT_EQ(text("lblToken"), std::to_string(test.tokensAfter));
        EXPECT_EQ(text("layerHud/lblCoin"), formatNumber(test.coinsAfter));
        EXPECT_EQ(updates["scn_tavern"], 0) << "the scene below is left alone";
        close();
        wait(3000);  // the toasts go
    }
}

TEST_F(TokenShopTest, EachAdvertWatchedToItsEndWhileTheShopShowsEarnsOneToken) {
    allowAdverts();
    openShop();
    for (int watched = 1; watched <= 2; ++watched) {
        buy(ADVERT);
        // The wait runs 500 ms past the watch time, so the advert is finished before it is closed;
        // the second round shows that tokens add up.
        wait(DesktopPluginLibrary::WATCH_TIME + 500);
        tap("advertClose");
        wait(300);
        EXPECT_EQ(game().getItemAmount(token), watched);
        EXPECT_EQ(text("lblToken"), std::to_string(watched));
    }
    // A reward that comes after the shop has closed earns nothing.
    buy(ADVERT);
    // The shop goes 500 ms into the advert. The wait after it runs past the end of the watch time,
    // and the count stays at the 2 earned before.
    wait(500);
    closeOverlay(app());
    wait(DesktopPluginLibrary::WATCH_TIME);
    EXPECT_EQ(game().getItemAmount(token), 2);
}

TEST_F(TokenShopTest, WithoutRewardedAdvertsTheAdvertRowDoesNothing) {
    app().mgr_plugin.init();
    openShop();
    buy(ADVERT);
    // Long enough for an advert to finish and offer its advertClose button, as in the test above,
    // so the button's absence means that none was started.
    wait(DesktopPluginLibrary::WATCH_TIME + 500);
    EXPECT_FALSE(isShown("advertClose"));
    EXPECT_EQ(game().getItemAmount(token), 0);
    close();
}

/// The simulator reports a reward without a result, which earns nothing.
class SimulatorTokenShopTest : public TokenShopTest {
protected:
    SimulatorTokenShopTest() : TokenShopTest({.isSimulator = true}) {}
};

TEST_F(SimulatorTokenShopTest, TheSimulatorsRewardEarnsNothing) {
    allowAdverts();
    openShop();
    buy(ADVERT);
    wait(1000);
    EXPECT_EQ(game().getItemAmount(token), 0);
}

TEST(UsdItems, TheCatalogueIsSortedAndEveryGoodNamesWhatItSells) {
    // The advert comes second in the text but has the lowest sort, so it must move to the front; b
    // and coins_20k share sort 2 and come out in that order.
    const std::vector<UsdItem> entries = parseUsdItems(decodeJson(R"({
        "b": {"sort": 2, "price_type": "ad_coin", "price": 1, "type": "emblem"},
        "advert": {"sort": 1, "price_type": "", "price": 0},
        "coins_20k": {"sort": 2, "price_type": "ad_coin", "price": 15, "count": 20000}})"));
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0].id, "advert");
    EXPECT_TRUE(entries[0].isAdvert());
    EXPECT_EQ(entries[1].id, "b");
    EXPECT_TRUE(entries[2].sellsCoins());
    // Refused are an entry with neither type nor count, the price type gold, a sort given as a
    // word, and a bare number where an object of goods belongs.
    for (const char* malformed :
         {R"({"x": {"price_type": "ad_coin", "price": 1}})",
          R"({"x": {"price_type": "gold", "price": 1, "type": "emblem"}})", R"({"x": {"sort": "first"}})", "5"}) {
        EXPECT_THROW(parseUsdItems(decodeJson(malformed)), Error) << malformed;
    }
}

}  // namespace
}  // namespace gm
