// The market: listings, purchases, withdrawals, proceeds, the log and the ranking.
#include "server/server_test.h"

namespace gm {
namespace {

using ::testing::ElementsAre;

// The numbers are strings so that a test can send a bad one, such as "12.5" or "x". The defaults
// make a valid sale once seller and item are set, and designated initializers must keep the order
// of the fields here.
struct Sale {
    std::string seller, item, price = "100", level = "3", style = "hat", genre = "";
};

class MarketTest : public ServerTest {
protected:
    // The seller's name is made from the id, so Android_a sells as "Android_a name", which later
    // checks rely on. The answer's body is "1" when the sale is listed.
    Answer sell(const Sale& sale, const std::string& country = "") {
        return post("/market_new", {{"gc_id", sale.seller},
                                    {"gc_name", sale.seller + " name"},
                                    {"item_id", sale.item},
                                    {"price", sale.price},
                                    {"level", sale.level},
                                    {"category", "equipment"},
                                    {"style", sale.style},
                                    {"genre", sale.genre},
                                    {"country", country}});
    }
    // Takes the parameters by value because it adds page 1 to them, so a test that wants another
    // page posts to /market_list itself. With a gc_id the reply holds that seller's own listings,
    // without one it holds what is on sale to all.
    Value list(Params params = {}) {
        params.emplace_back("page", "1");
        const Answer answer = post("/market_list", params);
        EXPECT_EQ(answer.status, 200) << answer.body;
        return answer.json();
    }
    std::vector<std::string> itemsOf(const Value& listings) {
        std::vector<std::string> items;
        for (const Value& listing : listings.asList()) items.push_back(listing["item_id"].asText());
        return items;
    }
    // Looks only at the first page of what is on sale, so it must be called before the item is
    // sold or withdrawn. The newest comes first, so of two listings with the same item the newer
    // one's id is returned, and "" when there is none.
    std::string idOf(const std::string& item) {
        const Value listings = list();
        for (const Value& listing : listings.asList()) {
            if (listing["item_id"] == Value(item)) return listing["id"].toText();
        }
        return "";
    }
    // The buyer's name is sent with the purchase and is the one that the listing and the log show
    // afterwards.
    Answer buy(const std::string& buyer, const std::string& id) {
        return post("/market_buy", {{"gc_id", buyer}, {"gc_name", buyer + " name"}, {"id", id}});
    }
    Answer cancel(const std::string& seller, const std::string& id) {
        return post("/market_cancel", {{"gc_id", seller}, {"id", id}});
    }
    Answer claim(const std::string& seller, const std::string& id) {
        return post("/market_claim", {{"gc_id", seller}, {"id", id}});
    }
};

TEST_F(MarketTest, AListingShowsOnSaleToAllAndAsOwnToItsSeller) {
    ASSERT_EQ(sell({.seller = "Android_a", .item = "worn_helm;keen"}, "aq").body, "1");
    const Value onSale = list();
    ASSERT_EQ(onSale.asList().size(), 1u);
    const Value& listing = onSale.asList()[0];
    EXPECT_EQ(listing["item_id"], Value("worn_helm;keen"));
    EXPECT_EQ(listing["price"], Value(100));
    EXPECT_EQ(listing["gc_id"], Value("Android_a"));
    EXPECT_EQ(listing["gc_name"], Value("Android_a name"));
    // The country was sent as "aq" and comes back in capitals.
    EXPECT_EQ(listing["country"], Value("AQ"));
    EXPECT_EQ(listing["list"], Value("1"));
    EXPECT_EQ(listing["my"], Value("0"));
    EXPECT_EQ(listing["is_paid"], Value(0));
    EXPECT_EQ(listing["buyer_gc_name"], Value(""));
    // Only the length is checked: 19 characters fit a date and time such as 2024-01-31 08:00:00.
    EXPECT_EQ(listing["createtime"].asText().size(), 19u);

    // The same listing seen by its seller has the two flags swapped: my is "1" and list is "0".
    // Another player who asks with an id gets an empty list, not the public one.
    const Value own = list({{"gc_id", "Android_a"}});
    ASSERT_EQ(own.asList().size(), 1u);
    EXPECT_EQ(own.asList()[0]["my"], Value("1"));
    EXPECT_EQ(own.asList()[0]["list"], Value("0"));
    EXPECT_TRUE(list({{"gc_id", "Android_b"}}).asList().empty());
}

TEST_F(MarketTest, FiltersPickByStyleGenreAndLevelsBothIncluded) {
    // The order matters: the listings are made from top to bottom and come back newest first, so
    // the expected names below run from bottom to top.
    const std::vector<Sale> sales = {
        {.seller = "Android_a", .item = "worn_helm", .level = "1", .style = "hat"},
        {.seller = "Android_a", .item = "sword_1", .level = "5", .style = "hand", .genre = "sword"},
        {.seller = "Android_a", .item = "axe_2", .level = "6", .style = "hand", .genre = "axe"},
        {.seller = "Android_a", .item = "potion_1", .level = "0", .style = "potion"},
        {.seller = "Android_a", .item = "iron", .level = "0", .style = "res"},
    };
    for (const Sale& sale : sales) ASSERT_EQ(sell(sale).body, "1");

    struct Case {
        Params filter;
        std::vector<std::string> items;
    };
    // "others" leaves out the hat and the res but keeps the potion and both hand items. Levels 0
    // to 5 take in the potion at 0 and the sword at 5, and the axe at 6 appears only from 6 up.
    // Filters given together must all match, so an axe within 0 to 5 finds nothing.
    const std::vector<Case> cases = {
        {{{"style", "hat"}}, {"worn_helm"}},
        {{{"style", "res"}}, {"iron"}},
        {{{"genre", "sword"}}, {"sword_1"}},
        {{{"style", "others"}}, {"potion_1", "axe_2", "sword_1"}},
        {{{"min_level", "0"}, {"max_level", "5"}}, {"iron", "potion_1", "sword_1", "worn_helm"}},
        {{{"min_level", "6"}, {"max_level", "10"}}, {"axe_2"}},
        {{{"genre", "axe"}, {"min_level", "0"}, {"max_level", "5"}}, {}},
        {{{"style", "body"}}, {}},
    };
    for (const Case& c : cases) {
        // The message names only the first parameter of the filter, so each case needs at least
        // one.
        EXPECT_EQ(itemsOf(list(c.filter)), c.items) << c.filter[0].first << "=" << c.filter[0].second;
    }
}

TEST_F(MarketTest, PagesHoldTenNewestFirstAndAPagePastTheEndIsEmpty) {
    // Twelve listings put iron_12 down to iron_3 on page 1 and leave iron_2 and iron_1 for page 2.
    for (int i = 1; i <= 12; ++i) ASSERT_EQ(sell({.seller = "Android_a", .item = fmt::format("iron_{}", i)}).body, "1");
    const Value first = post("/market_list", {{"page", "1"}}).json();
    const Value second = post("/market_list", {{"page", "2"}}).json();
    EXPECT_EQ(first.asList().size(), 10u);
    EXPECT_EQ(first.asList()[0]["item_id"], Value("iron_12"));
    EXPECT_THAT(itemsOf(second), ElementsAre("iron_2", "iron_1"));
    EXPECT_EQ(post("/market_list", {{"page", "3"}}).body, "[]");
}

TEST_F(MarketTest, ABuyerBuysOnceAndTheSellerClaimsOnce) {
    ASSERT_EQ(sell({.seller = "Android_a", .item = "worn_helm", .price = "250"}).body, "1");
    const std::string id = idOf("worn_helm");
    // The purchase itself carries no country. The server learns it from this report and shows it
    // later as "FR", while the name "Bo" gives way to the one sent with the purchase.
    post("/remote_state", {{"gc_id", "Android_b"}, {"gc_name", "Bo"}, {"country", "fr"}});

    // Both are tried while the listing is still on sale: a seller may not buy from themselves, and
    // there are no proceeds to claim yet.
    EXPECT_EQ(buy("Android_a", id).status, 403);
    EXPECT_EQ(claim("Android_a", id).status, 409);
    EXPECT_EQ(buy("Android_b", id).body, "1");
    // Once sold, the listing can be neither bought again, by the same buyer or another, nor
    // withdrawn.
    EXPECT_NE(buy("Android_b", id).body, "1");
    EXPECT_NE(buy("Android_c", id).body, "1");
    EXPECT_NE(cancel("Android_a", id).body, "1");
    EXPECT_TRUE(list().asList().empty());

    // A sold listing leaves the public list at once but stays in the seller's own, marked as paid,
    // until the proceeds are claimed.
    const Value own = list({{"gc_id", "Android_a"}});
    ASSERT_EQ(own.asList().size(), 1u);
    EXPECT_EQ(own.asList()[0]["is_paid"], Value(1));
    EXPECT_EQ(own.asList()[0]["buyer_gc_name"], Value("Android_b name"));
    EXPECT_EQ(own.asList()[0]["buyer_country"], Value("FR"));

    // The stranger's claim comes first, while there is still something to claim, so the 403 is
    // about who asks. It must not use up the seller's claim on the next line.
    EXPECT_EQ(claim("Android_b", id).status, 403);
    EXPECT_EQ(claim("Android_a", id).body, "1");
    EXPECT_NE(claim("Android_a", id).body, "1");
    EXPECT_TRUE(list({{"gc_id", "Android_a"}}).asList().empty());
}

TEST_F(MarketTest, OnlyTheSellerWithdrawsAndOnlyWhatIsOnSale) {
    ASSERT_EQ(sell({.seller = "Android_a", .item = "worn_helm"}).body, "1");
    const std::string id = idOf("worn_helm");
    // The refused attempts come before the real withdrawal, which also proves that they left the
    // listing on sale.
    EXPECT_EQ(cancel("Android_b", id).status, 403);
    EXPECT_EQ(cancel("", id).status, 400);
    EXPECT_EQ(cancel("Android_a", id).body, "1");
    // After the withdrawal the id is dead for each action: a second withdrawal, a purchase and a
    // claim all fail.
    EXPECT_NE(cancel("Android_a", id).body, "1");
    EXPECT_NE(buy("Android_b", id).body, "1");
    EXPECT_NE(claim("Android_a", id).body, "1");
    EXPECT_TRUE(list().asList().empty());
    EXPECT_TRUE(list({{"gc_id", "Android_a"}}).asList().empty());
    // The server is fresh and has had one listing, so 999 is an id it never gave out.
    EXPECT_EQ(cancel("Android_a", "999").status, 404);
}

TEST_F(MarketTest, ABannedPlayerGetsTwoAndCannotSell) {
    ASSERT_EQ(sell({.seller = "Android_a", .item = "worn_helm"}).body, "1");
    // A banned buyer is told by the body "2", where a purchase that goes through gives "1". A
    // banned seller gets a 403 instead. The last check shows that the listing was not sold and
    // nothing was added.
    EXPECT_EQ(buy("Android_banned", idOf("worn_helm")).body, "2");
    EXPECT_EQ(sell({.seller = "Android_banned", .item = "iron"}).status, 403);
    EXPECT_EQ(list().asList().size(), 1u);
}

TEST_F(MarketTest, BadSalesAreRefusedWithAReasonAndListNothing) {
    // Each row spoils one field of a sale that is otherwise valid, so a refusal can be traced to
    // that field. DEVELOPER is refused because no admin key is sent with it.
    const std::vector<Sale> sales = {
        {.seller = "Android_a", .item = "worn_helm", .price = "0"},
        {.seller = "Android_a", .item = "worn_helm", .price = "100000"},
        {.seller = "Android_a", .item = "worn_helm", .price = "12.5"},
        {.seller = "Android_a", .item = "worn_helm", .price = ""},
        {.seller = "Android_a", .item = "worn_helm", .price = "-3"},
        {.seller = "Android_a", .item = "*worn_helm"},
        {.seller = "Android_a", .item = "worn_helm;"},
        {.seller = "Android_a", .item = "worn helm"},
        {.seller = "Android_a", .item = ""},
        {.seller = "Android_a", .item = "worn_helm", .level = "x"},
        {.seller = "Android_a", .item = "worn_helm", .style = "hat'--"},
        {.seller = "", .item = "worn_helm"},
        {.seller = "DEVELOPER", .item = "worn_helm"},
    };
    for (const Sale& sale : sales) {
        const Answer answer = sell(sale);
        // Any 4xx will do, but a 5xx would mean that the bad value got as far as a failure in the
        // server.
        EXPECT_GE(answer.status, 400) << sale.seller << " " << sale.item << " " << sale.price;
        EXPECT_LT(answer.status, 500);
        EXPECT_FALSE(answer.body.empty());
    }
    EXPECT_TRUE(list().asList().empty());
    EXPECT_EQ(post("/market_list", {{"page", "0"}}).status, 400);
    EXPECT_EQ(post("/market_list", {{"page", "1"}, {"min_level", "low"}}).status, 400);
    EXPECT_EQ(buy("Android_b", "x").status, 400);
}

TEST_F(MarketTest, ASellerHasAtMostTwentyOpenListings) {
    // Twenty sales of the same item all succeed, so repeated items are allowed and only the number
    // open counts. The 21st gets 409, and Android_b can still sell because the limit is per
    // seller.
    for (int i = 0; i < 20; ++i) ASSERT_EQ(sell({.seller = "Android_a", .item = "iron"}).body, "1");
    const Answer over = sell({.seller = "Android_a", .item = "iron"});
    EXPECT_EQ(over.status, 409);
    EXPECT_NE(over.body, "1");
    EXPECT_EQ(sell({.seller = "Android_b", .item = "iron"}).body, "1");
}

TEST_F(MarketTest, TheLogCountsSalesAndTheRankingOrdersSellersByEarnings) {
    ASSERT_EQ(sell({.seller = "Android_a", .item = "iron", .price = "30"}).body, "1");
    ASSERT_EQ(sell({.seller = "Android_b", .item = "worn_helm", .price = "500"}).body, "1");
    // The herb is never bought. It counts among the three listings created today but not among the
    // two sold, and it adds nothing to Android_a's earnings.
    ASSERT_EQ(sell({.seller = "Android_a", .item = "herb", .price = "40"}).body, "1");
    ASSERT_EQ(buy("Android_c", idOf("iron")).body, "1");
    ASSERT_EQ(buy("Android_c", idOf("worn_helm")).body, "1");

    const Value log = get("/market_log").json();
    ASSERT_EQ(log["list"].asList().size(), 2u);
    // The log is newest first, so the iron, sold before the helm, is at index 1.
    const Value& sale = log["list"].asList()[1];
    EXPECT_EQ(sale["buyer_gc_name"], Value("Android_c name"));
    EXPECT_EQ(sale["gc_name"], Value("Android_a name"));
    EXPECT_EQ(sale["item_id"], Value("iron"));
    EXPECT_EQ(sale["price"], Value(30));
    EXPECT_EQ(log["total"]["count"], Value(2));
    EXPECT_EQ(log["today_products_created"]["count"], Value(3));
    EXPECT_EQ(log["today_products_sold"]["count"], Value(2));

    const Value ranks = post("/market_rank", {{"page", "1"}, {"gc_id", "Android_a"}}).json();
    ASSERT_EQ(ranks.asList().size(), 2u);
    // Android_b earned 500 from one sale and ranks first. Android_a has 30 and not 70, because the
    // 40 for the herb was never paid.
    EXPECT_EQ(ranks.asList()[0]["gc_id"], Value("Android_b"));
    EXPECT_EQ(ranks.asList()[0]["rank"], Value(1));
    EXPECT_EQ(ranks.asList()[0]["coins_earn"], Value(500));
    EXPECT_EQ(ranks.asList()[1]["rank"], Value(2));
    EXPECT_EQ(ranks.asList()[1]["coins_earn"], Value(30));
    EXPECT_EQ(post("/market_rank", {{"page", "2"}}).body, "[]");
}

}  // namespace
}  // namespace gm
