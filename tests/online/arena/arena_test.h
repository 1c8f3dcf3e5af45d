// The running game against a scripted arena server on loopback, with a company of heroes of its own.
#pragma once

#include <fmt/format.h>

#include "base/json.h"
#include "battle/battle_params.h"
#include "common/mgr_lang.h"
#include "common/mgr_plugin.h"
#include "common/ui/mgr_msgbox.h"
#include "common/ui/ui_label.h"
#include "game/mgr_game.h"
#include "game/ui/navigation.h"
#include "platform/scenes.h"
#include "support/game_test.h"
#include "support/loopback_server.h"

namespace gm {

/// The arena's field as the server sends it in `info`: a small patch of the fell, with no monsters of its own.
inline constexpr std::string_view ARENA_FIELD =
    R"({"season": 3, "auto_gen": true, "style": "battle", "stage_size": "w:8|h:8|ext:0|iw:40|ih:40",)"
    R"( "stage_terrain_land": "1|2|3|4", "stage_unit": "img:bf_fell_land_1|img:bf_fell_land_2|img:bf_fell_land_3|)"
    R"(img:bf_fell_land_4", "bg": "bg_fell.png", "bgm": "battle_fell", "init_script": "battlebegin"})";

class ArenaTest : public WithLoopbackServer, public GameTest {
protected:
    static constexpr const char* PLAYER = "Rowan";

    /// Unless it plays the real battle, a stand-in keeps what the battle is opened with.
    explicit ArenaTest(bool playsBattles = false) : GameTest(LaunchOptions{.server = server.url}) {
        game().set("android_gc_name", PLAYER);
        server.answer("/cloud_sync", {200, "ok"});
        if (!playsBattles) {
            app().scenes.add("scn_battle", [this](const std::any& params) {
                battles.push_back(std::any_cast<BattleSceneParams>(params));
                return std::make_unique<StandIn>();
            });
        }
        for (const char* name : {"scn_tavern", "scn_arena_leaderboard"}) {
            app().scenes.add(name, [](const std::any&) { return std::make_unique<StandIn>(); });
        }
    }

    GameManager& game() { return app().mgr_game; }

    /// A hero of that career in the team, as hiring makes one. Returns its serial.
    int hire(std::string_view careerId, int level = 1) {
        game().clearRecruitList();
        game().genRecruitList(std::string(careerId));
        RoleData hero = game().recruitList().front();
        game().clearRecruitList();
        hero.level = level;
        return game().addToTeam(std::move(hero));
    }
    /// Five heroes of different careers; returns their serials in team order.
    std::vector<int> hireCompany(int count = 5) {
        static constexpr std::array<std::string_view, 6> CAREERS = {"c_knight", "c_ranger", "c_mage",
                                                                    "c_cleric", "c_rogue",  "c_gunner"};
        std::vector<int> sids;
        for (int i = 0; i < count; ++i) sids.push_back(hire(CAREERS[i % CAREERS.size()], 2 + i));
        return sids;
    }
    /// A hero's saved record, as the server hands it back.
    Value heroRecord(int sid) { return game().getSavedRole(sid)->toValue(); }
    std::string heroJson(int sid) { return encodeJson(heroRecord(sid)); }
    std::string teamJson(const std::vector<int>& sids) {
        std::vector<std::string> heroes;
        for (int sid : sids) heroes.push_back(heroJson(sid));
        return fmt::format("[{}]", fmt::join(heroes, ", "));
    }

    /// An arena_info reply; `more` adds members.
    static std::string infoReply(int state, std::string_view more = "") {
        return fmt::format(R"({{"state": {}, "record": [], "info": {}{}}})", state, ARENA_FIELD, more);
    }
    /// "challenge" or "restore" opening a fight against Meredith's team.
    static std::string fightReply(std::string_view opponentTeam, std::string_view more = "") {
        return fmt::format(R"({{"state": 1, "seed": 77, "opponent": {{"gc_name": "Meredith", "team": {}}}{}}})",
                           opponentTeam, more);
    }
    /// A message in every language, as the server sends one.
    static std::string message(std::string_view text) {
        return fmt::format(
            R"({{"en": "{0}", "ja": "{0}", "ko": "{0}", "sp": "{0}", "zh-Hans": "{0}", "zh-Hant": "{0}"}})", text);
    }

    void enterArena() {
        gotoScene(app(), "scn_arena");
        untilScene("scn_arena");
        settle();
    }
    /// Until the server has answered everything and the screen has done with the answers.
    void settle() {
        untilRepliesArrive();
        wait(400);
        untilRepliesArrive();
    }

    /// The ops of the arena_op requests so far, in order.
    std::vector<std::string> sentOps() {
        std::vector<std::string> ops;
        for (const LoopbackServer::Request& request : requestsTo("/arena_op")) ops.push_back(request.param("op"));
        return ops;
    }
    std::vector<LoopbackServer::Request> requestsTo(std::string_view path) {
        std::vector<LoopbackServer::Request> found;
        for (const LoopbackServer::Request& request : server.requests()) {
            if (request.path == path) found.push_back(request);
        }
        return found;
    }

    /// The text of the message box on top, or "".
    std::string box() {
        const auto top = app().mgr_msgbox.top();
        return top && top->isOpen() ? top->tui().label("lblMsg").getText() : "";
    }
    bool isToastShown(std::string_view key) {
        const std::string wanted = app().mgr_lang.getString(key);
        for (const NodePtr& node : findAll("lblCaption")) {
            if (const auto* label = dynamic_cast<const TuiLabel*>(node.get()); label && label->getText() == wanted)
                return true;
        }
        return false;
    }
    std::vector<BattleSceneParams> battles;

protected:
    class StandIn : public Scene {
    public:
        void create() override {}
    };
};

}  // namespace gm
