// Many players pressing at the same moment: every once-only step happens once.
#include <latch>
#include <thread>

#include "server/server_test.h"

namespace gm {
namespace {

constexpr int RACERS = 32;

using RacesTest = ServerTest;

/// Runs every request on a thread and a client of its own, all let go at once. Returns the bodies in order.
std::vector<std::string> race(int port, const std::vector<std::function<Answer(Player&)>>& requests) {
    std::vector<std::string> bodies(requests.size());
    std::latch start(static_cast<std::ptrdiff_t>(requests.size()));
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < requests.size(); ++i) {
        threads.emplace_back([&, i] {
            Player player(port);
            player.get("/touch");  // Connected before the start.
            start.arrive_and_wait();
            bodies[i] = requests[i](player).body;
        });
    }
    for (std::thread& thread : threads) thread.join();
    return bodies;
}

long ones(const std::vector<std::string>& bodies) {
    return std::ranges::count(bodies, "1");
}

class MarketRacesTest : public RacesTest {
protected:
    /// A listing of Android_seller's, and its id.
    std::string listing() {
        EXPECT_EQ(post("/market_new", {{"gc_id", "Android_seller"}, {"item_id", "worn_helm"}, {"price", "10"}}).body,
                  "1");
        return post("/market_list", {{"page", "1"}}).json().asList().at(0)["id"].toText();
    }
    static std::function<Answer(Player&)> buyer(int i, const std::string& id) {
        return [i, id](Player& player) {
            return player.post("/market_buy", {{"gc_id", fmt::format("Android_{}", i)}, {"id", id}});
        };
    }
    static std::function<Answer(Player&)> seller(const std::string& path, const std::string& id) {
        return [path, id](Player& player) { return player.post(path, {{"gc_id", "Android_seller"}, {"id", id}}); };
    }
};

TEST_F(MarketRacesTest, ThirtyTwoBuyersOfOneListingGiveExactlyOneSale) {
    const std::string id = listing();
    std::vector<std::function<Answer(Player&)>> buyers;
    for (int i = 0; i < RACERS; ++i) buyers.push_back(buyer(i, id));
    EXPECT_EQ(ones(race(server_.port(), buyers)), 1);
    EXPECT_EQ(get("/market_log").json()["total"]["count"], Value(1));
    EXPECT_EQ(post("/market_rank", {{"page", "1"}}).json().asList().at(0)["coins_earn"], Value(10));
}

TEST_F(MarketRacesTest, AWithdrawalRacingBuyersLetsOnlyOneOfThemThrough) {
    const std::string id = listing();
    std::vector<std::function<Answer(Player&)>> requests;
    for (int i = 0; i < RACERS - 1; ++i) requests.push_back(buyer(i, id));
    requests.insert(requests.begin() + RACERS / 2, seller("/market_cancel", id));
    const std::vector<std::string> bodies = race(server_.port(), requests);
    EXPECT_EQ(ones(bodies), 1);
    const bool wasWithdrawn = bodies[RACERS / 2] == "1";
    const Value own = post("/market_list", {{"page", "1"}, {"gc_id", "Android_seller"}}).json();
    EXPECT_EQ(own.asList().size(), wasWithdrawn ? 0u : 1u);
}

TEST_F(MarketRacesTest, ThirtyTwoClaimsOfOneSalePayOnce) {
    const std::string id = listing();
    ASSERT_EQ(post("/market_buy", {{"gc_id", "Android_b"}, {"id", id}}).body, "1");
    const std::vector<std::function<Answer(Player&)>> claims(RACERS, seller("/market_claim", id));
    EXPECT_EQ(ones(race(server_.port(), claims)), 1);
}

}  // namespace
}  // namespace gm
