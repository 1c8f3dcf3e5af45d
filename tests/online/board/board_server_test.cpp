// Two players on one real server: one posts a picture by touch, the other sees the post and opens the picture.
#include <gtest/gtest.h>

#include "base/file.h"
#include "common/mgr_plugin.h"
#include "drive/driver.h"
#include "game/mgr_game.h"
#include "game/ui/navigation.h"
#include "game/ui/scene_params.h"
#include "online/board/pop_image_viewer.h"
#include "online/board/pop_newmsg.h"
#include "platform/folders.h"
#include "platform/platform.h"
#include "platform/scenes.h"
#include "support/game_server.h"

namespace gm {
namespace {

// Runs two separate games against one server, so that a post has to pass through the server to get
// from one to the other. The first player uploads a picture and posts it with a text; the second,
// started only afterwards, finds the post on the first page and opens its picture. The last check
// compares the files in the two temp folders byte for byte.
class BoardServerTest : public WithGameServer, public testing::Test {
protected:
    LaunchOptions options() { return {.server = server.url()}; }

    static void openBoard(Driver& player) {
        gotoScene(player.app(), "scn_msgboard", ReturnTo{.nextScene = "scn_tavern"});
        player.untilScene("scn_msgboard");
        player.untilRepliesArrive();
        player.wait(100);
    }
};

TEST_F(BoardServerTest, APictureThatOnePlayerPostsTheOtherOpens) {
    Driver wren(options());
    wren.app().mgr_game.set("android_gc_name", "Wren");
    // Puts a picture into the folder of pictures before the board opens, for photoChoose to find.
    wren.shot(wren.app().platform.folders().pictures / "lantern.png");
    openBoard(wren);
    wren.tap("btnNew");
    wren.untilOverlay("pop_newmsg");
    // Read while the overlay is open, since posting closes it. Both games keep the picture under
    // this name in their temp folders.
    const std::string picture = dynamic_cast<PopNewmsg&>(*wren.app().scenes.currentOverlay()).destination();
    wren.tap("btnAttach");
    wren.tap("photoChoose");
    wren.until("the upload", [&] { return wren.text("lblPic") == "Image Uploaded."; });
    wren.tap("layerText");
    wren.type("Whose lantern is this?");
    wren.tap("btnPost");
    wren.untilOverlay("");
    wren.untilRepliesArrive();
    wren.wait(100);
    EXPECT_EQ(wren.text("layerList/lblText"), "Whose lantern is this?");

    Driver joon(options());
    // With equal ids the second game would be the same player again, and the rest would prove
    // nothing about another one.
    ASSERT_NE(joon.app().mgr_plugin.getGCPlayerID(), wren.app().mgr_plugin.getGCPlayerID());
    openBoard(joon);
    EXPECT_EQ(joon.text("layerList/lblName"), "Wren");
    EXPECT_EQ(joon.text("layerList/lblText"), "Whose lantern is this?");
    joon.tap("layerList/btnShowPic");
    joon.untilOverlay("pop_image_viewer");
    EXPECT_NE(dynamic_cast<PopImageViewer&>(*joon.app().scenes.currentOverlay()).picture(), nullptr);
    EXPECT_EQ(readFile(joon.app().platform.folders().temp / picture),
              readFile(wren.app().platform.folders().temp / picture));
}

}  // namespace
}  // namespace gm
