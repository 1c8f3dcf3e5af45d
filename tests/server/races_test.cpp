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
    // Full size from the start: each thread writes only its own string, so no lock is needed, and
    // the place of a body tells which request it answers.
    std::vector<std::string> bodies(requests.size());
    // Counts one arrival for each request. A thread that arrives waits until the last one is
    // there, so the count must equal the number of threads exactly, or they would all hang.
    std::latch start(static_cast<std::ptrdiff_t>(requests.size()));
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < requests.size(); ++i) {
        // The index is copied, as the loop moves on while the thread runs. The latch, the bodies
        // and the requests are shared and stay alive until the joins below.
        threads.emplace_back([&, i] {
            Player player(port);
            player.get("/touch");  // Connected before the start.
            start.arrive_and_wait();
            bodies[i] = requests[i](player).body;
        });
    }
    // The bodies may be read only after every thread is joined.
    for (std::thread& thread : threads) thread.join();
    return bodies;
}

// Counts the requests that succeeded, for routes that answer "1" on success.
long ones(const std::vector<std::string>& bodies) {
    return std::ranges::count(bodies, "1");
}

class MarketRacesTest : public RacesTest {
protected:
    /// A listing of Android_seller's, and its id.
    std::string listing() {
        // EXPECT and not ASSERT, because an ASSERT returns without a value and so compiles only in
        // functions that return void.
        EXPECT_EQ(post("/market_new", {{"gc_id", "Android_seller"}, {"item_id", "worn_helm"}, {"price", "10"}}).body,
                  "1");
        // Takes the first row of the market, which is the new listing as long as a test calls this
        // once and lists nothing else.
        return post("/market_list", {{"page", "1"}}).json().asList().at(0)["id"].toText();
    }
    static std::function<Answer(Player&)> buyer(int i, const std::string& id) {
        // Captures copies, since the request runs on another thread after this function has
        // returned.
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
    // Every buyer has an id of its own, so the single "1" comes from the state of the listing and
    // not from a limit on one player.
    EXPECT_EQ(ones(race(server_.port(), buyers)), 1);
    // The answers alone would not show a sale that was recorded twice. The log has to count one,
    // and the seller's earnings have to be the price of 10 and not 20.
    EXPECT_EQ(get("/market_log").json()["total"]["count"], Value(1));
    EXPECT_EQ(post("/market_rank", {{"page", "1"}}).json().asList().at(0)["coins_earn"], Value(10));
}

TEST_F(MarketRacesTest, AWithdrawalRacingBuyersLetsOnlyOneOfThemThrough) {
    const std::string id = listing();
    std::vector<std::function<Answer(Player&)>> requests;
    // 31 buyers and one withdrawal make 32 requests. The withdrawal goes in at index 16, in the
    // middle, so that it is neither the first nor the last thread started.
    for (int i = 0; i < RACERS - 1; ++i) requests.push_back(buyer(i, id));
    requests.insert(requests.begin() + RACERS / 2, seller("/market_cancel", id));
    const std::vector<std::string> bodies = race(server_.port(), requests);
    EXPECT_EQ(ones(bodies), 1);
    // race() keeps the order of the requests, so index 16 still holds the answer to the
    // withdrawal.
    const bool wasWithdrawn = bodies[RACERS / 2] == "1";
    const Value own = post("/market_list", {{"page", "1"}, {"gc_id", "Android_seller"}}).json();
    // Either side may win, and the seller's own list must agree with the winner: a withdrawn
    // listing is gone, while a sold one still shows there.
    EXPECT_EQ(own.asList().size(), wasWithdrawn ? 0u : 1u);
}

TEST_F(MarketRacesTest, ThirtyTwoClaimsOfOneSalePayOnce) {
    const std::string id = listing();
    // Sold before the race, so that the claims compete only with each other.
    ASSERT_EQ(post("/market_buy", {{"gc_id", "Android_b"}, {"id", id}}).body, "1");
    // The vector holds 32 copies of one and the same request.
    const std::vector<std::function<Answer(Player&)>> claims(RACERS, seller("/market_claim", id));
    EXPECT_EQ(ones(race(server_.port(), claims)), 1);
}

class ArenaRacesTest : public RacesTest {
protected:
    // The save goes up before the defence is set, because the defence is picked from the heroes in
    // it. If the upload failed, the state checked below would not be 1.
    void SetUp() override {
        const List team = {Record{{"sid", 1}}, Record{{"sid", 2}}, Record{{"sid", 3}}, Record{{"sid", 4}},
                           Record{{"sid", 5}}};
        upload("/cloud_sync", {{"appid", "1"}, {"gc_id", "Android_a"}}, encodeJson(Record{{"team", team}}));
        ASSERT_EQ(post("/arena_setdef", {{"gc_id", "Android_a"},
                                         {"appid", "1"},
                                         {"p1", "1"},
                                         {"p2", "2"},
                                         {"p3", "3"},
                                         {"p4", "4"},
                                         {"p5", "5"}})
                      .json()["state"],
                  Value(1));
    }
    static std::function<Answer(Player&)> arenaOp(Params params) {
        // The parameters come by value, so the player and the app can be added without touching
        // the caller's list.
        params.insert(params.end(), {{"gc_id", "Android_a"}, {"appid", "1"}});
        return [params](Player& player) { return player.post("/arena_op", params); };
    }
    // Arena routes answer with JSON, where a state of 1 means success, so ones() cannot count
    // them. Used for finishes as well as challenges.
    static long opened(const std::vector<std::string>& bodies) {
        return std::ranges::count_if(bodies,
                                     [](const std::string& body) { return decodeJson(body)["state"] == Value(1); });
    }
};

TEST_F(ArenaRacesTest, ThirtyTwoChallengesOpenOneFight) {
    std::vector<std::function<Answer(Player&)>> challenges;
    // Sixteen challenges go to each of two house teams. One open fight in all shows that the limit
    // belongs to the player and not to a pair of opponents.
    for (const std::string opponent : {"house_moor_wardens", "house_fen_lanterns"}) {
        for (int i = 0; i < RACERS / 2; ++i) {
            challenges.push_back(
                arenaOp({{"op", "challenge"}, {"opp_gc_id", opponent}, {"p1", "1"}, {"p2", "2"}, {"p3", "3"}}));
        }
    }
    EXPECT_EQ(opened(race(server_.port(), challenges)), 1);
}

TEST_F(ArenaRacesTest, ThirtyTwoFinishesOfOneFightCountOnce) {
    // The fight is opened before the race, so that there is exactly one to finish.
    ASSERT_EQ(post("/arena_op", {{"gc_id", "Android_a"},
                                 {"appid", "1"},
                                 {"op", "challenge"},
                                 {"opp_gc_id", "house_moor_wardens"},
                                 {"p1", "1"},
                                 {"p2", "2"},
                                 {"p3", "3"}})
                  .json()["state"],
              Value(1));
    const std::vector<std::function<Answer(Player&)>> finishes(RACERS, arenaOp({{"op", "finish"}, {"is_win", "1"}}));
    EXPECT_EQ(opened(race(server_.port(), finishes)), 1);
    const Value home = get("/arena_info", {{"gc_id", "Android_a"}}).json();
    // A defence starts at 1000 and a win adds 20. Two counted finishes would give 1040 and a
    // second record.
    EXPECT_EQ(home["team_info"]["score"], Value(1020));
    EXPECT_EQ(home["record"].asList().size(), 1u);
}

class RewardRacesTest : public RacesTest {
protected:
    /// A reward post of five units, and its id.
    std::string reward() {
        // The administrator's key goes along because a post with an item and an amount is refused
        // without it.
        EXPECT_EQ(post("/msgboard_new", {{"gc_id", "DEVELOPER"},
                                         {"text", "iron for all"},
                                         {"item_id", "iron"},
                                         {"amount", "5"},
                                         {"admin_key", std::string(TEST_ADMIN_KEY)}})
                      .body,
                  "1");
        // The newest post comes first on the page, so this finds the right one even when an
        // earlier reward is still on the board.
        return post("/msgboard_list", {{"page", "1"}}).json().asList().at(0)["id"].toText();
    }
    static std::function<Answer(Player&)> claimer(const std::string& gcId, const std::string& id) {
        return [gcId, id](Player& player) {
            return player.post("/msgboard_op", {{"op", "claim"}, {"gc_id", gcId}, {"msg_id", id}});
        };
    }
};

TEST_F(RewardRacesTest, ThirtyTwoPlayersShareFiveUnitsAndOnePlayerPressingThirtyTwoTimesGetsOne) {
    const std::string many = reward();
    std::vector<std::function<Answer(Player&)>> players;
    for (int i = 0; i < RACERS; ++i) players.push_back(claimer(fmt::format("Android_{}", i), many));
    // Five of the 32 players get a unit and the other 27 are refused, as each claim takes one
    // unit.
    EXPECT_EQ(ones(race(server_.port(), players)), 5);

    const std::string single = reward();
    // The same claim 32 times over, by one player. Four units stay free, so only the rule of one
    // unit for each player can refuse the others.
    EXPECT_EQ(ones(race(server_.port(), std::vector(RACERS, claimer("Android_x", single)))), 1);
    // 5 - 1 = 4: a refused claim must not use up a unit either.
    EXPECT_EQ(post("/msgboard_list", {{"page", "1"}}).json().asList().at(0)["amount"], Value(4));
}

}  // namespace
}  // namespace gm
