// The arena, a few seasons in: a defence that has seen some fights, its setup, and the opponents with the attackers
// chosen.
#include <fmt/format.h>

#include "base/json.h"
#include "common/mgr_plugin.h"
#include "gallery/canned_server.h"
#include "gallery/pages.h"
#include "game/mgr_game.h"
#include "game/ui/navigation.h"

namespace gm {
namespace {

// Builds the arena's pages from a saved team and canned replies. settleIn makes the heroes and
// returns the defence as JSON, which home puts into the arena_info reply together with the recent
// fights and the field. The replies have to be in place before the scene opens, because its
// requests are answered from them. The pages then tap on from home, or from opponents, which goes
// one step further to the list.
constexpr std::array<std::string_view, 7> COMPANY = {"c_knight", "c_ranger", "c_mage",     "c_cleric",
                                                     "c_rogue",  "c_gunner", "c_berserker"};
// Adjacent raw literals that join into one JSON object, which home pastes unquoted into its reply.
// A break may fall inside a JSON string, as it does in "stage_unit", so no piece is valid alone.
constexpr std::string_view FIELD =
    R"({"season": 3, "auto_gen": true, "style": "battle", "stage_size": "w:9|h:9|ext:0|iw:40|ih:40",)"
    R"( "stage_terrain_land": "1|2|3|4", "stage_unit": "img:bf_barrow_land_1|img:bf_barrow_land_2|)"
    R"(img:bf_barrow_land_3|img:bf_barrow_land_4", "bg": "bg_barrow.png", "init_script": "battlebegin"})";

/// Seven heroes of every career, the first five of whom hold the arena; returns those five as the server keeps them.
std::string settleIn(Driver& driver) {
    GameManager& game = driver.app().mgr_game;
    game.set("android_gc_name", "Wren");
    std::vector<std::string> defence;
    for (std::size_t i = 0; i < COMPANY.size(); ++i) {
        // The list is emptied before and after each hire, so that front() is the hero just
        // generated for this career.
        game.clearRecruitList();
        game.genRecruitList(std::string(COMPANY[i]));
        RoleData hero = game.recruitList().front();
        game.clearRecruitList();
        // The levels run 4, 6, 8, 10 and then start over: the fifth hero, i = 4, is at level 4
        // again and the seventh at 8.
        hero.level = 4 + static_cast<int>(i % 4) * 2;
        const int sid = game.addToTeam(std::move(hero));
        // Encoded from the saved role rather than from the local hero, which has been moved away
        // by now. The last two careers join the team but stay out of the defence.
        if (defence.size() < 5) defence.push_back(encodeJson(game.getSavedRole(sid)->toValue()));
    }
    game.save();
    return fmt::format("[{}]", fmt::join(defence, ", "));
}

/// A week of fights: attacks won and lost, defences held and broken.
std::string recentFights(Driver& driver) {
    const std::string me = driver.app().mgr_plugin.getGCPlayerID();
    // "me" stands for the player's own id, which is known only at run time. The result is the
    // attacker's: Aldous with 0 is a defence held, Yuki with 1 a defence broken.
    const struct {
        const char* attackerId;
        const char* attacker;
        const char* defender;
        int isAttackWon;
        const char* time;
    } fights[] = {
        {"me", "Wren", "Tamsin", 1, "2026-12-28 21:14"},
        {"aldous", "Aldous", "Wren", 0, "2026-12-28 19:02"},
        {"me", "Wren", "House: Moor Wardens", 0, "2026-12-27 22:40"},
        {"yuki", "Yuki", "Wren", 1, "2026-12-27 08:45"},
        {"me", "Wren", "Mireille", 1, "2026-12-26 17:30"},
    };
    std::vector<std::string> rows;
    for (const auto& fight : fights) {
        const std::string attackerId = std::string(fight.attackerId) == "me" ? me : fight.attackerId;
        // Doubled braces come out as single ones. The names go in without escaping, so a quote or
        // a backslash in the table above would break the JSON.
        rows.push_back(fmt::format(R"({{"att_gc_id": "{}", "att_gc_name": "{}", "def_gc_name": "{}", "is_att_win": {},)"
                                   R"( "createtime": "{}"}})",
                                   attackerId, fight.attacker, fight.defender, fight.isAttackWon, fight.time));
    }
    return fmt::format("[{}]", fmt::join(rows, ", "));
}

/// The home of a player with a defence, and `op` answering every arena_op.
void home(Driver& driver, std::string_view op) {
    // Runs first, since the reply below needs the defence, and the heroes must be in the team
    // before the scene opens.
    const std::string defence = settleIn(driver);
    // Only the arena_info text goes through fmt::format and doubles its braces; the arena_list
    // text is served as written, with single ones.
    CannedServer::shared().serve(
        {{"/arena_info",
          fmt::format(R"({{"state": 1, "record": {}, "info": {}, "team_info": {{"score": 1240, "team": {}}}}})",
                      recentFights(driver), FIELD, defence)},
         {"/arena_op", std::string(op)},
         {"/arena_list", R"([{"gc_id": "tamsin", "gc_name": "Tamsin", "score": 1410, "country": "gb"},
             {"gc_id": "aldous", "gc_name": "Aldous of the Long Fen", "score": 1305, "country": "de"},
             {"gc_id": "yuki", "gc_name": "Yuki", "score": 1262, "country": "jp"},
             {"gc_id": "house_moor_wardens", "gc_name": "House: Moor Wardens", "score": 900, "country": ""},
             {"gc_id": "mireille", "gc_name": "Mireille", "score": 880, "country": "fr"}])"}});
    gotoScene(driver.app(), "scn_arena");
    driver.untilScene("scn_arena");
    driver.untilRepliesArrive();
    driver.wait(300);
}

void opponents(Driver& driver) {
    home(driver, R"({"state": 1})");
    driver.tap("btnFindBattle");
    // The overlay is awaited before its replies, so that the second wait covers what the overlay
    // itself asks for.
    driver.untilOverlay("pop_arena_list");
    driver.untilRepliesArrive();
}

const GalleryPages PAGES = {
    {.name = "scn_arena", .open = [](Driver& driver) { home(driver, R"({"state": 0})"); }, .usesServer = true},
    {.name = "scn_arena_setup",
     .open =
         [](Driver& driver) {
             home(driver, R"({"state": 0})");
             driver.tap("btnSetDef");
             for (const char* slot : {"layerHero3/btnSelect", "layerHero1/btnSelect", "layerHero6/btnSelect"})
                 driver.tap(slot);
         },
     .usesServer = true},
    {.name = "scn_arena_waiting",
     .open =
         [](Driver& driver) {
             settleIn(driver);
             // Replaces the canned replies with an empty set. Unlike home, this page stops once
             // the scene is up and waits for no replies, and it turns settling off.
             CannedServer::shared().serve({});
             gotoScene(driver.app(), "scn_arena");
             driver.untilScene("scn_arena");
         },
     .needsSettling = false,
     .usesServer = true},
    {.name = "pop_arena_list", .open = opponents, .usesServer = true},
    {.name = "pop_arena_list_chooser",
     .open =
         [](Driver& driver) {
             opponents(driver);
             driver.tap("layerList/btnChallenge:2");
             // The slots tapped below belong to the chooser that the challenge brings up, so they
             // come after this wait.
             driver.untilRepliesArrive();
             driver.wait(300);
             for (const char* slot : {"layerHero2/btnSelect", "layerHero5/btnSelect"}) driver.tap(slot);
         },
     .usesServer = true},
};

}  // namespace
}  // namespace gm
