// The running game at the message board, against a scripted server that may answer, fail, dawdle or be gone.
#pragma once

#include <filesystem>

#include "base/json.h"
#include "common/cfg.h"
#include "common/mgr_lang.h"
#include "common/mgr_plugin.h"
#include "common/mgr_settings.h"
#include "common/text_utils.h"
#include "common/ui/ui_label.h"
#include "game/mgr_game.h"
#include "game/ui/navigation.h"
#include "game/ui/scene_params.h"
#include "platform/dialogs.h"
#include "platform/display/display.h"
#include "platform/folders.h"
#include "platform/platform.h"
#include "platform/scenes.h"
#include "support/game_test.h"
#include "support/loopback_server.h"

namespace gm {

/// A post as the server sends it: every field there, with these in place of the defaults.
inline std::string postJson(std::string_view fields = "{}") {
    Value record = decodeJson(R"({"id": 1, "usr_name": "Rowan", "gc_id": "Android_9", "cid": "", "text": "Hello",
        "img": "", "item_id": "", "amount": 0, "post_time": "2026-12-29 09:31", "ver": 3, "always_top": 100,
        "country": ""})");
    const Value changes = decodeJson(fields);
    for (const auto& [name, value] : changes.asRecord()) record.editRecord().set(name, value);
    return encodeJson(record);
}
inline std::string pageJson(std::initializer_list<std::string> posts) {
    std::string list;
    for (const std::string& one : posts) list += (list.empty() ? "" : ",") + one;
    return "[" + list + "]";
}

/// Where the game finds its server: the loopback one, a port where nobody listens, or none at all.
enum class Reach { Loopback, Down, NoServer };

class BoardTest : public WithLoopbackServer, public GameTest {
protected:
    explicit BoardTest(Reach reach = Reach::Loopback) : GameTest({.server = address(reach, server.url)}) {}

    GameManager& game() { return app().mgr_game; }
    const Path& temp() { return app().platform.folders().temp; }
    std::string lang(const std::string& key) { return app().mgr_lang.getString(key); }

    void answerPage(std::string posts, int delayMs = 0) {
        server.answer("/msgboard_list", {200, std::move(posts), delayMs});
    }

    /// Comes from the tavern, and waits for the first page.
    void openBoard() {
        gotoScene(app(), "scn_msgboard", ReturnTo{.nextScene = "scn_tavern"});
        untilScene("scn_msgboard");
        settle();
    }
    /// Lets replies arrive, and the frames after them run.
    void settle() {
        untilRepliesArrive();
        wait(100);
    }

    /// GM mode, and the administrator key of the configuration.
    void moderate(bool gmMode, const std::string& adminKey) {
        app().mgr_settings.set("gm_mode", gmMode);
        app().cfg.set("admin_key", adminKey);
    }

    bool isToastShown(const std::string& key) {
        for (const NodePtr& node : findAll("lblCaption")) {
            if (const auto* label = dynamic_cast<const TuiLabel*>(node.get()); label && label->getText() == lang(key))
                return true;
        }
        return false;
    }
    /// The player's id as a request carries it.
    std::string ownIdParam() { return urlencode(app().mgr_plugin.getGCPlayerID()); }
    bool isIndicatorOn() { return app().dialogs.isActivityIndicatorOn(); }

    /// The form bodies of the requests to that path, in order.
    std::vector<std::string> bodiesTo(const std::string& path) {
        std::vector<std::string> bodies;
        const std::vector<std::string> paths = server.paths(), all = server.bodies();
        for (std::size_t index = 0; index < paths.size(); ++index) {
            if (paths[index] == path) bodies.push_back(all[index]);
        }
        return bodies;
    }
    std::size_t requestsTo(const std::string& path) { return std::ranges::count(server.paths(), path); }

    /// The bytes of a picture of the game's, of known size.
    std::string picture(const std::string& resource = "images/scene/film_still.png") {
        return readFile(options().resources / resource).value();
    }

private:
    static std::string address(Reach reach, const std::string& loopback) {
        if (reach == Reach::NoServer) return "";
        if (reach == Reach::Loopback) return loopback;
        const LoopbackServer gone;
        return gone.url;
    }
};

}  // namespace gm
