// A whole arena fight against a scripted server, with the real battle: the challenge, the surrender, its outcome
// and the home's question about resuming, which must not overtake the outcome.
#include "online/arena/arena_test.h"

namespace gm {
namespace {

using testing::ElementsAre;

class ArenaFightTest : public ArenaTest {
protected:
    ArenaFightTest() : ArenaTest(true) {}
};

TEST_F(ArenaFightTest, TheOutcomeOfASurrenderIsNeitherCancelledNorOvertakenByTheResume) {
    const std::vector<int> sids = hireCompany(6);
    server.answer("/arena_info", {200, infoReply(1, fmt::format(R"(, "team_info": {{"score": 10, "team": {}}})",
                                                                teamJson({sids.begin(), sids.begin() + 5})))});
    server.answer("/arena_op?op=restore", {200, R"({"state": 0})"});
    server.answer("/arena_op?op=can_challenge", {200, R"({"state": 1})"});
    server.answer("/arena_op?op=challenge", {200, fightReply(teamJson({sids[0], sids[1]}))});
    server.answer("/arena_list", {200, R"([{"gc_id": "meredith", "gc_name": "Meredith", "score": 1410}])"});
    enterArena();
    tap("btnFindBattle");
    untilOverlay("pop_arena_list");
    settle();
    tap("layerList/btnChallenge");
    settle();
    for (int slot = 1; slot <= 3; ++slot) tap(fmt::format("layerHero{}/btnSelect", slot));
    tap("btnConfirm");
    untilScene("scn_battle");

    // The server takes its time over the outcome; its answer carries a message that must arrive.
    server.answer("/arena_op?op=finish",
                  {200, fmt::format(R"({{"state": 1, "msg": {}}})", message("Meredith keeps the field.")), 6000});
    tap("btnSurrender");
    tap("btnOk");
    untilOverlay("pop_battle_end");
    tap("btnClose");
    untilScene("scn_arena");
    until("the home's load", [&] { return requestsTo("/arena_info").size() == 2; });
    wait(200);
    EXPECT_THAT(sentOps(), ElementsAre("restore", "can_challenge", "challenge", "finish"));
    EXPECT_TRUE(isShown("layerLoading"));

    settle();
    EXPECT_EQ(box(), "Meredith keeps the field.");
    EXPECT_THAT(sentOps(), ElementsAre("restore", "can_challenge", "challenge", "finish", "restore"));
    const LoopbackServer::Request finish = requestsTo("/arena_op")[3];
    EXPECT_EQ(finish.param("is_win"), "0");
    tap("btnOk");
    wait(400);
    EXPECT_FALSE(isShown("layerLoading"));
}

}  // namespace
}  // namespace gm
