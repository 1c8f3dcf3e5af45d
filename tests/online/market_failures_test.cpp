// Every market screen and both rankings against a server that is down, missing, slow, or answers with an error page or
// garbage: the player is told, no indicator stays on, nothing is lost, and Close still leads away.
#include "common/cfg.h"
#include "game/ui/screen.h"
#include "online/market_test.h"

namespace gm {
namespace {

enum class Failure { Down, NoServer, Slow, ErrorStatus, Garbage };

/// One request of one screen, and what the player is told when it fails.
struct Request {
    const char* name;
    std::string key;
    std::string goodAnswer;                ///< What a slow server answers in the end.
    std::function<void(MarketTest&)> act;  ///< Brings up the screen and sends the request.
    std::string toldOnFailure;             ///< When nothing came back.
    std::string toldOnNonsense;            ///< When an error page or garbage came back; "" for nothing at all.
    bool showsState = false;               ///< A list with a state line.
    std::string wayOut;                    ///< Where Close leads; "" when Close ends an overlay.
    std::string goneTo;                    ///< Where a nonsense answer leads by itself; "" to stay.
};

void openMarket(MarketTest& test) {
    test.enter();
}
void openMyStall(MarketTest& test) {
    test.enter();
    test.tap("btnMySell");
    test.settle();
}

const std::vector<Request>& requests() {
    static const std::vector<Request> all = {
        {"MarketList", "market_list", "[]", openMarket, "tip.server_failed", "tip.server_failed", true, "scn_tavern"},
        {"Buy", "market_buy", "1",
         [](MarketTest& test) {
             openMarket(test);
             test.tap("layerList/btnBuy");
         },
         "tip.server_failed", "tip.buy_failed", false, "scn_tavern"},
        {"Cancel", "market_cancel", "1",
         [](MarketTest& test) {
             openMyStall(test);
             test.tap("layerList/btnCancel");
         },
         "tip.server_failed", "tip.cancel_failed", false, "scn_tavern"},
        {"Claim", "market_claim", "1",
         [](MarketTest& test) {
             openMyStall(test);
             test.tap("layerList/btnClaim");
         },
         "tip.server_failed", "", false, "scn_tavern"},
        {"NewSale", "market_new", "1",
         [](MarketTest& test) {
             test.enter("scn_market_newsale");
             test.tap("btnPick");
             test.untilOverlay("pop_market_bag");
             test.until("the bag", [&] { return test.isShown("lblCount"); });
             test.tap("layerList/btnUse");
             test.untilOverlay("");
             test.tap("btnP4");
             test.tap("btnSell");
         },
         "tip.server_failed", "tip.new_sale_limited", false, "scn_market", "scn_market"},
        {"SalesLog", "market_log",
         R"({"list": [], "total": {"count": 0}, "today_products_created": {"count": 0},
             "today_products_sold": {"count": 0}})",
         [](MarketTest& test) {
             openMarket(test);
             test.tap("btnLog");
             test.untilOverlay("pop_market_log");
         },
         "tip.server_failed", "tip.server_failed", false, ""},
        {"MarketRanking", "market_rank", "[]", [](MarketTest& test) { test.enter("scn_market_leaderboard"); },
         "tip.server_failed", "tip.server_failed", true, "scn_market"},
        {"ArenaRanking", "arena_rank", "[]", [](MarketTest& test) { test.enter("scn_arena_leaderboard"); },
         "tip.server_failed", "tip.server_failed", true, "scn_arena"},
    };
    return all;
}

class MarketFailureTest : public MarketTest, public testing::WithParamInterface<std::tuple<Request, Failure>> {
protected:
    /// Until the arena's home is built, an empty scene takes its place.
    class ArenaStandIn : public Screen {
    public:
        using Screen::Screen;
        void create() override {}
    };

    MarketFailureTest() {
        if (!isSceneKnown(app(), "scn_arena")) {
            app().scenes.add("scn_arena", [this](const std::any&) { return std::make_unique<ArenaStandIn>(app()); });
        }
        give("iron", 2);
        setCoins(500);
        ListingJson sold = own({.item = "hood_1", .isPaid = "1"}), unsold = own({.item = "ring_1"});
        sold.my = unsold.my = R"("1")";
        serveList({ListingJson{}, sold, unsold});
    }

    /// Makes the request's endpoint fail in that way; the others keep working.
    void breakEndpoint(const Request& request, Failure failure) {
        const std::string path = "/" + request.key;
        switch (failure) {
            case Failure::Down: app().cfg.set("conn." + request.key, deadServer.url + path); break;
            case Failure::NoServer: app().cfg.set("conn." + request.key, ""); break;
            case Failure::Slow: server.answer(path, {200, request.goodAnswer, 1500}); break;
            case Failure::ErrorStatus: server.answer(path, {502, "<html><body>Bad gateway</body></html>"}); break;
            case Failure::Garbage: server.answer(path, {200, "[{\"id\": 7, \"item_\x01\xff"}); break;
        }
    }

    struct DeadServer {
        DeadServer() {
            const LoopbackServer gone;
            url = gone.url;
        }
        std::string url;
    } deadServer;
};

TEST_P(MarketFailureTest, TellsThePlayerAndLetsThemLeaveWithNothingLost) {
    const auto& [request, failure] = GetParam();
    breakEndpoint(request, failure);
    const std::vector<BagEntry> bag = game().bagEntries();
    const double coins = game().getCoin();

    request.act(*this);
    settle();
    wait(400);

    const bool isTransport = failure == Failure::Down || failure == Failure::NoServer;
    const std::string told = failure == Failure::Slow ? ""
                             : isTransport            ? request.toldOnFailure
                                                      : request.toldOnNonsense;
    if (!told.empty()) {
        EXPECT_TRUE(toastComes(told)) << told;
    }
    if (told != "tip.server_failed") {
        EXPECT_FALSE(isToastShown("tip.server_failed"));
    }
    EXPECT_FALSE(isIndicatorOn());
    if (request.showsState) {
        EXPECT_EQ(text("lblStateText"), failure == Failure::Slow ? " " : lang("text.connect_failed"));
    }
    if (failure != Failure::Slow) {
        EXPECT_EQ(game().bagEntries(), bag);
        EXPECT_EQ(game().getCoin(), coins);
    }

    const bool isGone = !request.goneTo.empty() && (failure == Failure::Slow || !isTransport);
    if (isGone) {
        untilScene(request.goneTo);
        return;
    }
    tap("btnClose");
    if (request.wayOut.empty()) return untilOverlay("");
    untilScene(request.wayOut);
}

std::string caseName(const testing::TestParamInfo<std::tuple<Request, Failure>>& info) {
    constexpr std::array<const char*, 5> FAILURES = {"Down", "NoServer", "Slow", "ErrorStatus", "Garbage"};
    return std::string(std::get<0>(info.param).name) + FAILURES.at(static_cast<int>(std::get<1>(info.param)));
}

INSTANTIATE_TEST_SUITE_P(Servers, MarketFailureTest,
                         testing::Combine(testing::ValuesIn(requests()),
                                          testing::Values(Failure::Down, Failure::NoServer, Failure::Slow,
                                                          Failure::ErrorStatus, Failure::Garbage)),
                         caseName);

}  // namespace
}  // namespace gm
