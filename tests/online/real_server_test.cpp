// The game against the real game server: the launch report lands in the save, and a fresh player's first cloud
// sync leaves the server a save whose heroes the arena can name.
#include <httplib.h>

#include "base/json.h"
#include "common/cfg.h"
#include "common/mgr_plugin.h"
#include "common/mgr_settings.h"
#include "game/mgr_game.h"
#include "support/game_server.h"
#include "support/game_test.h"

namespace gm {
namespace {

class RealServerTest : public WithGameServer, public GameTest {
protected:
    RealServerTest() : GameTest({.server = server.url()}) {}
};

TEST_F(RealServerTest, TheLaunchReportLandsInTheSave) {
    untilRepliesArrive();
    EXPECT_TRUE(app().mgr_settings.get("svr_time").isNumber());
    EXPECT_EQ(app().mgr_settings.getBool("ad_rewarded"), true);
    EXPECT_EQ(app().mgr_settings.getBool("ad_interstitial"), false);
}

TEST_F(RealServerTest, AFreshPlayersFirstSyncLeavesTheServerItsSave) {
    Lifetime lifetime;
    bool isDone = false;
    ASSERT_TRUE(app().mgr_game.update(lifetime, [&] { isDone = true; }));
    until("the save to be uploaded", [&] { return isDone; });

    httplib::Client client("127.0.0.1", server.port());
    const httplib::Params player = {
        {"appid", app().cfg.productid()}, {"gc_id", app().mgr_plugin.getGCPlayerID()}, {"pswd", gameCloudPassword()}};
    const httplib::Result copy = client.Get("/cloud_get", player, httplib::Headers());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->status, 200);
    EXPECT_TRUE(decodeJson(copy->body)["team"].isList());
}

}  // namespace
}  // namespace gm
