// The message board, its new post and its image viewer, on a board that players have used for a while.
#include <fmt/format.h>

#include "base/file.h"
#include "common/cfg.h"
#include "common/mgr_plugin.h"
#include "common/mgr_settings.h"
#include "gallery/canned_server.h"
#include "gallery/pages.h"
#include "game/mgr_game.h"
#include "game/ui/navigation.h"
#include "game/ui/scene_params.h"
#include "platform/folders.h"
#include "platform/platform.h"

namespace gm {
namespace {

constexpr const char* SNAPSHOT = "images/scene/film_still.png";
constexpr const char* MOOR = "images/bg_fell.png";

// The defaults describe an ordinary player's post, so the list below names just what differs.
// Designated initialisers must follow the order of the fields, so moving a field here means
// reordering the posts too.
struct Post {
    std::string who, text, img = "", item = "";
    int amount = 0;
    const char* country = "";
    const char* gcId = "Android_5c1e";
    int alwaysTop = 100;
    // The latest time on the board: a post that names none, such as Tamsin's, is newer than the
    // others, which run from 08:00 to 18:51.
    const char* time = "2026-12-28 19:04";
    const char* claimedBy = "";
};

// Values go in unescaped, so a double quote or a backslash in a post would break the reply for the
// whole board. No posts give "[]".
std::string postsJson(const std::vector<Post>& posts) {
    std::string json = "[";
    // Counted down before use, so the first post gets 299 and the fifth 295.
    int id = 300;
    for (const Post& post : posts) {
        // The opening bracket alone has length 1, so the first post gets no comma before it.
        if (json.size() > 1) json += ",";
        // Doubled braces are how fmt writes a literal one. The line break in the raw string
        // reaches the reply, where JSON takes it as space between members.
        json += fmt::format(
            R"({{"id": {}, "usr_name": "{}", "gc_id": "{}", "cid": "{}", "text": "{}", "img": "{}", "item_id": "{}",
                "amount": {}, "post_time": "{}", "ver": 1, "always_top": {}, "country": "{}"}})",
            --id, post.who, post.gcId, post.claimedBy, post.text, post.img, post.item, post.amount, post.time,
            post.alwaysTop, post.country);
    }
    return json + "]";
}

// A picture that cannot be read becomes an empty body, which the server still answers with 200 and
// not 404.
std::string picture(Driver& driver, const char* resource) {
    return readFile(driver.options().resources / resource).value_or("");
}

/// The board as it stands after a busy evening, with its pictures on the server.
void serveBoard(Driver& driver) {
    driver.app().mgr_game.set("android_gc_name", "Wren");
    const std::vector<Post> posts = {
        {.who = "The Keepers",
         .text = "The causeway to the Fen is open again. Mind the lanterns: they are not all ours.",
         .gcId = "DEVELOPER",
         .alwaysTop = 10,
         .time = "2026-12-28 08:00"},
        {.who = "Tamsin",
         .text = "Three towers, three ghosts, one very brave cleric.",
         .img = "Android_5c1e_1798412345.png",
         .country = "gb"},
        {.who = "The Keepers",
         .text = "A crate of tonics washed up at the mill. One each, while they last.",
         .item = "potion_2",
         .amount = 14,
         .gcId = "DEVELOPER",
         .alwaysTop = 20,
         .time = "2026-12-28 12:30"},
        {.who = "Aldous",
         .text = "Selling a keen blade at the market. Fair price, no haggling, some haggling.",
         .country = "de",
         .time = "2026-12-28 18:51"},
        {.who = "Yuki", .img = "Android_77aa_1798400000.png", .country = "jp", .time = "2026-12-28 17:45"},
    };
    // This replaces the whole map, so the list, the pictures and the replies to posting must go in
    // together. Paths are matched exactly: a picture's path is /uploaded/ followed by the img of
    // its post, so the two names must change together.
    CannedServer::shared().serve({{"/msgboard_list", postsJson(posts)},
                                  {"/uploaded/Android_5c1e_1798412345.png", picture(driver, SNAPSHOT)},
                                  {"/uploaded/Android_77aa_1798400000.png", picture(driver, MOOR)},
                                  {"/msgboard_op", "1"},
                                  {"/upload_img", "saved"},
                                  {"/msgboard_new", "1"}});
}

// The answers are in place before the scene opens, so a request made on entry finds them.
void board(Driver& driver) {
    serveBoard(driver);
    gotoScene(driver.app(), "scn_msgboard", ReturnTo{.nextScene = "scn_tavern"});
    driver.untilScene("scn_msgboard");
    driver.untilRepliesArrive();
    driver.wait(300);
}

void moderator(Driver& driver) {
    driver.app().mgr_settings.set("gm_mode", true);
    driver.app().cfg.set("admin_key", "gallery");
    board(driver);
}

// An empty map makes the server answer 404 to every path, and drops what an earlier page left in
// the shared server. The server itself keeps running, so there are still replies to wait for.
void unreachable(Driver& driver) {
    CannedServer::shared().serve({});
    gotoScene(driver.app(), "scn_msgboard", ReturnTo{.nextScene = "scn_tavern"});
    driver.untilScene("scn_msgboard");
    driver.untilRepliesArrive();
    driver.wait(100);
}

// Fills in a post without sending it. The picture goes into the platform's pictures folder before
// the popup opens, so that it is there to be chosen. A request to /upload_img gets the answer from
// serveBoard, and layerText is tapped after that so that the typing goes into the text.
void newPost(Driver& driver) {
    board(driver);
    driver.shot(driver.app().platform.folders().pictures / "lantern.png");
    driver.tap("btnNew");
    driver.untilOverlay("pop_newmsg");
    driver.tap("btnAttach");
    driver.tap("photoChoose");
    driver.untilRepliesArrive();
    driver.tap("layerText");
    driver.type("Found this on the old causeway. Does anyone know whose lantern it is?");
}

// The message is typed as soon as the popup is open, without tapping a field. The item and the
// count each need a tap on their own layer first, or their text would go on into the field before.
void rewardPost(Driver& driver) {
    moderator(driver);
    driver.tap("btnNew");
    driver.untilOverlay("pop_newmsg");
    driver.type("Midwinter gift: a tonic for every traveller.");
    driver.tap("layerRewardItemId");
    driver.type("potion_2");
    driver.tap("layerRewardItemCount");
    driver.type("50");
}

void viewer(Driver& driver) {
    board(driver);
    driver.tap("layerList/btnShowPic");
    driver.untilOverlay("pop_image_viewer");
}

const GalleryPages PAGES = {
    {.name = "scn_msgboard", .open = board, .usesServer = true},
    {.name = "scn_msgboard_moderator", .open = moderator, .usesServer = true},
    {.name = "scn_msgboard_unreachable", .open = unreachable, .needsSettling = false, .usesServer = true},
    {.name = "pop_newmsg", .open = newPost, .usesServer = true},
    {.name = "pop_newmsg_reward", .open = rewardPost, .usesServer = true},
    {.name = "pop_image_viewer", .open = viewer, .usesServer = true},
};

}  // namespace
}  // namespace gm
