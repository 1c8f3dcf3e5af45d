// Buying, withdrawing and collecting: what is sent, what the server's answer does to bag, coins and save, and the
// screen holding still meanwhile.
#include "common/text_utils.h"
#include "game/quest/mgr_quest.h"
#include "online/market_test.h"

namespace gm {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

// One set of fields serves the buying, withdrawing and claiming tests, and each reads only those
// it needs. The defaults describe a deal that the server accepts but that changes nothing, so a
// value must name every effect it expects.
struct Deal {
    const char* name;
    std::string item = "sword_1";
    double coins = 500;
    LoopbackServer::Answer answer = {200, "1"};
    // False where the game itself refuses before asking the server.
    bool isSent = true;
    std::string toast;  ///< "" for none of the market's own.
    int bought = 0;     ///< Bound units that arrive.
    // Equal to the default of `coins`; a case that starts with another sum has to give this one
    // too.
    double coinsAfter = 500;
};

class MarketBuyTest : public MarketTest, public testing::WithParamInterface<Deal> {};

TEST_P(MarketBuyTest, PaysAndTakesTheBoundItemOnlyOnTheServersOne) {
    const Deal& deal = GetParam();
    // The quest counts purchases, and its buy_count must rise only with an item that really
    // arrived.
    ASSERT_TRUE(app().mgr_quest.accept("try_market_buy"));
    setCoins(deal.coins);
    server.answer("/market_buy", deal.answer);
    // The id and the price are raw JSON, quotes included: the price arrives as the text "120" and
    // must still be subtracted as a number, 500 - 120 = 380.
    serveList({ListingJson{.id = R"("L-7")", .item = deal.item, .price = R"("120")"}});
    enter();
    tap("layerList/btnBuy");
    settle();

    EXPECT_THAT(sent("/market_buy"), SizeIs(deal.isSent ? 1 : 0));
    if (deal.isSent) {
        // The id goes out percent-encoded, its hyphen as %2D.
        EXPECT_THAT(sent("/market_buy").front(), HasSubstr("&id=L%2D7&"));
    }
    if (!deal.toast.empty()) {
        EXPECT_TRUE(toastComes(deal.toast)) << deal.toast;
    }
    // The star names the bound form. A bought item arrives only as that, so the plain form must
    // stay at zero.
    EXPECT_EQ(held("*" + deal.item), deal.bought);
    EXPECT_EQ(held(deal.item), 0);
    EXPECT_EQ(game().getCoin(), deal.coinsAfter);
    EXPECT_EQ(game().get("quest")["try_market_buy"]["data"]["buy_count"], Value(deal.bought));
    // One request comes from entering. A second follows the server's answer, good or bad, but not
    // a refusal made before sending.
    EXPECT_THAT(sent("/market_list"), SizeIs(deal.isSent ? 2 : 1)) << "every answer shows the page again";
    EXPECT_FALSE(isIndicatorOn());
    EXPECT_EQ(text("layerHud/lblCoin"), formatNumber(deal.coinsAfter));
}

// The price may use up the last coin: 120 is enough, 119 is not. The answer must be exactly the
// character 1, so the same digit with a line break or in quotes counts as a refusal, and neither
// coins nor bag change. GoogleTest builds the test names from `name`, so it must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Answers, MarketBuyTest,
    testing::Values(
        Deal{.name = "Bought", .bought = 1, .coinsAfter = 380},
        Deal{.name = "WithExactlyThePrice", .coins = 120, .bought = 1, .coinsAfter = 0},
        Deal{.name = "TooFewCoins", .coins = 119, .isSent = false, .toast = "tip.no_enough_coin", .coinsAfter = 119},
        Deal{.name = "BagRefuses", .item = "wolf_fang", .isSent = false, .toast = "tip.cannot_get_this_item"},
        Deal{.name = "Banned", .answer = {200, "2"}, .toast = "tip.you_r_banned"},
        Deal{.name = "Refused", .answer = {200, "0"}, .toast = "tip.buy_failed"},
        Deal{.name = "OneWithALineBreak", .answer = {200, "1\n"}, .toast = "tip.buy_failed"},
        Deal{.name = "QuotedOne", .answer = {200, R"("1")"}, .toast = "tip.buy_failed"},
        Deal{.name = "ErrorPage", .answer = {500, "<html>oops</html>"}, .toast = "tip.buy_failed"}),
    [](const auto& info) { return info.param.name; });

// Here `bought` stands for the units that come back to the bag; `coins` and `coinsAfter` are not
// read, since withdrawing leaves the coins as they were.
class MarketCancelTest : public MarketTest, public testing::WithParamInterface<Deal> {};

TEST_P(MarketCancelTest, GivesTheItemBackAsListedOnlyOnTheServersOne) {
    const Deal& deal = GetParam();
    const double coins = game().getCoin();
    server.answer("/market_cancel", deal.answer);
    ListingJson listing{.item = deal.item};
    // Only the player's own listing can reach the server or the check of the bag; one of another
    // seller would end earlier, with the page merely shown again.
    if (deal.isSent || deal.toast == "tip.cannot_get_this_item") listing = own(listing);
    listing.my = R"("1")";
    serveList({listing});
    enter();
    tap("btnMySell");
    settle();
    tap("layerList/btnCancel");
    settle();

    EXPECT_THAT(sent("/market_cancel"), SizeIs(deal.isSent ? 1 : 0));
    if (deal.isSent) {
        EXPECT_THAT(sent("/market_cancel").front(), HasSubstr("gc_id=Android%5F"));
    }
    if (!deal.toast.empty()) {
        EXPECT_TRUE(toastComes(deal.toast)) << deal.toast;
    }
    EXPECT_EQ(held(deal.item), deal.bought);
    EXPECT_EQ(held("*" + deal.item), 0) << "a withdrawn item is not bound";
    EXPECT_EQ(game().getCoin(), coins);
    EXPECT_FALSE(isIndicatorOn());
}

// The bag is checked before anything is sent, so an item that cannot be taken back stays on the
// market instead of being lost between the two.
INSTANTIATE_TEST_SUITE_P(Answers, MarketCancelTest,
                         testing::Values(Deal{.name = "Withdrawn", .bought = 1},
                                         Deal{.name = "Refused", .answer = {200, "0"}, .toast = "tip.cancel_failed"},
                                         Deal{.name = "BagWithoutRoom",
                                              .item = "wolf_fang",
                                              .isSent = false,
                                              .toast = "tip.cannot_get_this_item"}),
                         [](const auto& info) { return info.param.name; });

// The three page requests are entering, switching to the player's own listings, and the reload
// that takes the place of a withdrawal.
TEST_F(MarketTest, CancellingAnotherSellersListingOnlyShowsThePageAgain) {
    ListingJson listing;
    listing.my = R"("1")";
    serveList({listing});
    enter();
    tap("btnMySell");
    settle();
    tap("layerList/btnCancel");
    settle();
    EXPECT_THAT(sent("/market_cancel"), IsEmpty());
    EXPECT_THAT(sent("/market_list"), SizeIs(3));
}

class MarketClaimTest : public MarketTest, public testing::WithParamInterface<Deal> {};

TEST_P(MarketClaimTest, CollectsThePriceOnlyOnTheServersOneAndSavesIt) {
    const Deal& deal = GetParam();
    // With the default 500 coins, a sale at 640 must end at 1140, and a refused claim at 500.
    setCoins(deal.coins);
    server.answer("/market_claim", deal.answer);
    ListingJson sold = own({.price = "640", .isPaid = "1", .buyer = "Joon"});
    sold.my = R"("1")";
    serveList({sold});
    enter();
    tap("btnMySell");
    settle();
    tap("layerList/btnClaim");
    settle();
    // Gives the save time to reach the disk before it is read below.
    wait(1500);

    EXPECT_THAT(sent("/market_claim").front(), HasSubstr("gc_id=Android%5F"));
    EXPECT_EQ(game().getCoin(), deal.coinsAfter);
    EXPECT_EQ(onDisk()["coin"], Value(deal.coinsAfter)) << "the server has paid out for good";
    // Even the case with status 404 must not bring up the general message about the server.
    EXPECT_THAT(toasts(), testing::Not(Contains(lang("tip.server_failed"))));
    EXPECT_THAT(sent("/market_list"), SizeIs(3));
}

// Only `coins`, `answer` and `coinsAfter` are read by this suite, so the other fields keep their
// defaults.
INSTANTIATE_TEST_SUITE_P(Answers, MarketClaimTest,
                         testing::Values(Deal{.name = "Paid", .coinsAfter = 1140},
                                         Deal{.name = "Refused", .answer = {200, "0"}},
                                         Deal{.name = "ErrorPage", .answer = {404, "no such listing"}}),
                         [](const auto& info) { return info.param.name; });

/// A deal, with the row that offers it.
struct Pending {
    const char* name;
    std::string path, button;
    ListingJson listing;
    bool isMyView = false;
};

class MarketPendingTest : public MarketTest, public testing::WithParamInterface<Pending> {
protected:
    // The answer is held back for 800 ms, so after the wait of 100 the request is still under way
    // and the tests can act in between.
    void pressAndWait() {
        const Pending& deal = GetParam();
        setCoins(500);
        server.answer(deal.path, {200, "1", 800});
        // The seller "me" is a placeholder that own() replaces, because the suite's values are
        // built before there is a game with a player.
        serveList({deal.listing.seller == "me" ? own(deal.listing) : deal.listing});
        enter();
        // The comma operator keeps both calls under the condition.
        if (deal.isMyView) tap("btnMySell"), settle();
        tap("layerList/" + deal.button);
        wait(100);
    }
};

TEST_P(MarketPendingTest, HoldsTheScreenStillUntilTheAnswer) {
    const Pending& deal = GetParam();
    pressAndWait();
    EXPECT_TRUE(isIndicatorOn());
    // Taken now because the number differs: one page request for buying, two where the player's
    // own listings were opened first. The touches must add none, and the answer exactly one.
    const std::size_t pages = sent("/market_list").size();
    for (const char* path : {"btnNext", "btnRefresh", "btnClose", "btnList"}) touch(path);
    touch("layerList/" + deal.button);
    EXPECT_EQ(app().scenes.sceneName(), "scn_market");
    EXPECT_THAT(sent("/market_list"), SizeIs(pages));
    settle();
    EXPECT_THAT(sent(deal.path), SizeIs(1)) << "a second press neither repeats nor cancels the first";
    EXPECT_FALSE(isIndicatorOn());
    EXPECT_THAT(sent("/market_list"), SizeIs(pages + 1));
}

TEST_P(MarketPendingTest, LeavingHidesTheIndicator) {
    pressAndWait();
    gotoScene(app(), "scn_tavern");
    untilScene("scn_tavern");
    EXPECT_FALSE(isIndicatorOn());
    // The late answer arrives in another scene and must not bring the indicator back.
    settle();
    EXPECT_FALSE(isIndicatorOn());
}

ListingJson inMyView(ListingJson listing) {
    listing.my = R"("1")";
    return listing;
}

INSTANTIATE_TEST_SUITE_P(
    Deals, MarketPendingTest,
    testing::Values(Pending{"Buy", "/market_buy", "btnBuy", {}},
                    Pending{"Cancel", "/market_cancel", "btnCancel", inMyView({.seller = "me"}), true},
                    Pending{"Claim", "/market_claim", "btnClaim", inMyView({.seller = "me", .isPaid = "1"}), true}),
    [](const auto& info) { return info.param.name; });

TEST_F(MarketTest, WithoutTheGameNetworkNothingIsSent) {
    serveList({ListingJson{}});
    enter();
    // The network goes only after entering, so that there is a listing to press on; the single
    // page request expected below is the one from entering.
    dropGameNetwork();
    for (const char* path : {"layerList/btnBuy", "btnMySell", "btnNew"}) {
        tap(path);
        settle();
        EXPECT_TRUE(isToastShown("msgbox.need_gamecenter")) << path;
        // All three buttons bring up the same toast, so the old one has to be gone before the next
        // is checked.
        wait(3000);
    }
    EXPECT_THAT(sent("/market_buy"), IsEmpty());
    EXPECT_THAT(sent("/market_list"), SizeIs(1));
    EXPECT_EQ(app().scenes.sceneName(), "scn_market");
}

}  // namespace
}  // namespace gm
