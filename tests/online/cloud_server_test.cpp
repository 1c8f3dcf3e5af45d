// Two homes of one player and the real game server: the save synchronised from the first is offered on the second,
// which takes it over by touch.
#include "base/file.h"
#include "base/json.h"
#include "common/enc.h"
#include "common/mgr_lang.h"
#include "common/mgr_plugin.h"
#include "common/mgr_settings.h"
#include "common/ui/tui_object.h"
#include "drive/node_query.h"
#include "game/mgr_game.h"
#include "game/ui/navigation.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/platform.h"
#include "support/game_server.h"
#include "support/game_test.h"

namespace gm {
namespace {

constexpr int PLAYED_COINS = 4321;
/// How many writes of the save stand for a while of play on the first home: each makes its copy newer.
constexpr int PLAYED_WRITES = 20;
/// Where the game network's player id is kept, as the plug-in bridge keeps it.
constexpr std::string_view PLAYER_ID = "GCPlayer_Android_ID";

/// The first home is the test's own game; the second is a fresh one that the same player signs in to.
class CloudServerTest : public WithGameServer, public GameTest {
protected:
    CloudServerTest() : GameTest({.server = server.url()}) {}

    static void toTitle(Driver& home) {
        home.app().mgr_settings.set("policy.accept", true);
        gotoScene(home.app(), "scn_mainmenu");
        home.untilScene("scn_mainmenu");
    }
    /// Synchronises by touch, from the settings overlay of the title screen.
    static void sync(Driver& home) {
        toTitle(home);
        home.tap("btnSettings");
        home.untilOverlay("pop_settings");
        home.tap("btnSync");
        home.until("the synchronisation to end", [&] { return !home.app().dialogs.isActivityIndicatorOn(); });
        home.untilRepliesArrive();
    }
    /// The texts of the toasts on the screen.
    static std::vector<std::string> toasts(Driver& home) {
        std::vector<std::string> texts;
        for (const NodePtr& node : home.findAll("lblCaption")) {
            const auto* toast = dynamic_cast<const TuiObject*>(node->parent());
            if (toast && toast->filename == "obj_tip") texts.push_back(*textOf(node));
        }
        return texts;
    }
    /// The save as the file on disk holds it, once the save task has had time to write.
    static Value onDisk(Driver& home) {
        home.wait(1500);
        const auto file = readFile(home.app().platform.folders().documents / SETTINGS_FILE);
        return decodeJson(home.app().enc.fromNzText(file.value_or("")));
    }

    Driver second{{.server = server.url()}};
};

TEST_F(CloudServerTest, ASecondHomeWithTheSameIdAdoptsTheFirstHomesCloudSave) {
    GameManager& first = app().mgr_game;
    first.set("android_gc_name", "Wren");
    first.addCoin(PLAYED_COINS - first.getCoin(), true);
    for (int write = 0; write < PLAYED_WRITES; ++write) ASSERT_TRUE(app().mgr_settings.saveNow());
    const std::string id = app().mgr_plugin.getGCPlayerID();
    sync(*this);
    wait(300);
    EXPECT_THAT(toasts(*this), testing::ElementsAre(app().mgr_lang.getString("tip.sync_success")));

    // The second home has its own device and save until the player signs in with the same id.
    GameManager& adopter = second.app().mgr_game;
    ASSERT_NE(second.app().mgr_plugin.getGCPlayerID(), id);
    second.app().mgr_settings.set(PLAYER_ID, id);
    ASSERT_NE(adopter.getCoin(), PLAYED_COINS);
    sync(second);
    second.until("the newer copy to be offered", [&] { return second.isShown("lblMsg"); });
    EXPECT_EQ(second.text("lblMsg"), second.app().mgr_lang.getString("msgbox.found_newer_save"));
    EXPECT_NE(adopter.getCoin(), PLAYED_COINS) << "nothing is taken over before OK";

    second.tap("btnOk");
    second.untilScene("scn_mainmenu");
    EXPECT_EQ(adopter.getCoin(), PLAYED_COINS);
    EXPECT_EQ(adopter.getString("android_gc_name"), "Wren");
    EXPECT_EQ(second.app().mgr_plugin.getGCPlayerID(), id);
    const Value saved = onDisk(second);
    EXPECT_EQ(saved["coin"].toNumber(), PLAYED_COINS) << "the adopted save is written at once";
    EXPECT_EQ(saved["android_gc_name"].toText(), "Wren");
}

}  // namespace
}  // namespace gm
