// The hub of the adventure in a lived-in state: the tavern, the roster, the squad choice, the quest log and the bag.
#include "battle/battle_params.h"
#include "battle/mgr_battlefield.h"
#include "gallery/pages.h"
#include "game/mgr_game.h"
#include "game/quest/mgr_quest.h"
#include "game/ui/navigation.h"
#include "game/ui/scene_params.h"

namespace gm {
namespace {

/// Long enough for a greeting on arrival to have typed out in full.
constexpr double WORDS_TYPED_TIME = 3000;
/// Long enough for the toasts queued by a few quest changes to have come and gone.
constexpr double TOASTS_GONE_TIME = 10000;
constexpr std::array<std::string_view, 6> COMPANY = {"c_knight", "c_ranger", "c_mage",
                                                     "c_cleric", "c_knight", "c_ranger"};

/// A hero of that career, as hiring makes one, at that level.
int hire(GameManager& game, std::string_view careerId, int level) {
    game.clearRecruitList();
    game.genRecruitList(std::string(careerId));
    RoleData hero = game.recruitList().front();
    game.clearRecruitList();
    hero.level = level;
    return game.addToTeam(std::move(hero));
}

/// What a company carries after a few fights: gear, loot, potions, books and a fang for Wren.
void fillBag(GameManager& game) {
    for (const char* key : {"worn_sword", "*worn_sword", "potion_1", "potion_1", "book_1", "book_1", "wolf_fang",
                            "primary_life_elixir", "magic_dust_1", "magic_dust_1", "magic_dust_1", "charter"}) {
        game.addToInventory(key, 1, true);
    }
}

/// A company a few fights into the first region.
void settleIn(Driver& driver, std::size_t heroes) {
    GameManager& game = driver.app().mgr_game;
    for (std::size_t i = 0; i < heroes; ++i) hire(game, COMPANY[i % COMPANY.size()], 2 + static_cast<int>(i % 3));
    game.addCoin(1460, true);
    game.addToInventory("emblem", 3, true);
    game.setPosition("pt1");
    game.save();
}

void finishTutorial(App& app) {
    app.mgr_quest.accept(TUTORIAL_QUEST);
    app.mgr_quest.finish(TUTORIAL_QUEST);
}

/// Every hero of the team sets out.
void sendEveryone(GameManager& game) {
    std::vector<int> squad;
    for (const RoleData& hero : game.getTeam()) squad.push_back(*hero.sid);
    game.setSquad(squad);
}

/// Enters the scene and opens the overlay over it, once the scene shows.
void openOver(Driver& driver, const std::string& scene, const std::string& overlay) {
    gotoScene(driver.app(), scene);
    driver.untilScene(scene);
    openOverlay(driver.app(), overlay);
    driver.untilOverlay(overlay);
}

/// The bag of a company with that many heroes, full of what it carries, over the tavern.
void openFullBag(Driver& driver, std::size_t heroes) {
    settleIn(driver, heroes);
    fillBag(driver.app().mgr_game);
    openOver(driver, "scn_tavern", "pop_bag");
}

/// One hero with points to spend, one at the top level, and the tutorial done so that heroes can be dismissed.
void seasoned(Driver& driver) {
    GameManager& game = driver.app().mgr_game;
    const std::vector<RoleData> team = game.getSavedTeam();
    game.editRole(*team[1].sid, [](RoleData& hero) { hero.upgrade_point = 2; });
    game.editRole(*team[2].sid, [](RoleData& hero) {
        hero.level = MAX_LEVEL;
        hero.exp = 0;
    });
    game.editRole(*team[0].sid, [](RoleData& hero) { hero.exp = 140; });
    finishTutorial(driver.app());
}

/// A later region, the party at a point in its middle and every point of it in view.
/// The picture waits until the greeting on arrival has typed out.
void enterTavern(Driver& driver) {
    gotoScene(driver.app(), "scn_tavern");
    driver.untilScene("scn_tavern");
    driver.wait(WORDS_TYPED_TIME);
}

/// A squad of four past the tutorial, with everyone met, standing at the point.
App& standAt(Driver& driver, const std::string& point) {
    settleIn(driver, 4);
    App& app = driver.app();
    finishTutorial(app);
    sendEveryone(app.mgr_game);
    app.mgr_game.setPosition(point);
    return app;
}

void regionMap(Driver& driver, const std::string& point) {
    gotoScene(standAt(driver, point), "scn_map");
}

/// A region's square, where its smith, trader and the others stand.
void stageOf(Driver& driver, const std::string& point) {
    App& app = standAt(driver, point);
    std::optional<BattlefieldData> bfd = genBattlefieldData(app, point);
    gotoScene(app, "scn_stage", BattleSceneParams{.bfd = *bfd, .pt = app.mgr_game.mapData.at(point)});
    driver.untilScene("scn_stage");
    driver.wait(WORDS_TYPED_TIME);
}

const GalleryPages PAGES = {
    {"scn_tavern",
     [](Driver& driver) {
         settleIn(driver, 6);
         enterTavern(driver);
     }},
    {"scn_tavern_toast",
     [](Driver& driver) {
         settleIn(driver, 6);
         enterTavern(driver);
         driver.app().mgr_game.showtip("tip.no_enough_coin");
     }},
    {"pop_bag_toast",
     [](Driver& driver) {
         openFullBag(driver, 6);
         driver.app().mgr_game.showtip("tip.no_enough_coin");
     }},
    {"scn_team",
     [](Driver& driver) {
         settleIn(driver, 6);
         seasoned(driver);
         gotoScene(driver.app(), "scn_team", TeamParams{.nextScene = "scn_tavern", .canRecruit = true});
     }},
    {"scn_team_adventure",
     [](Driver& driver) {
         settleIn(driver, 5);
         seasoned(driver);
         const std::vector<RoleData> team = driver.app().mgr_game.getSavedTeam();
         driver.app().mgr_game.setSquad({*team[3].sid, *team[1].sid});
         gotoScene(driver.app(), "scn_team", TeamParams{.nextScene = "scn_map", .inAdventure = true});
     }},
    {"pop_choose_team",
     [](Driver& driver) {
         settleIn(driver, 9);
         openOver(driver, "scn_tavern", "pop_choose_team");
         driver.tap("btnSelect:2");
         driver.tap("btnSelect:5");
     }},
    {"pop_quest",
     [](Driver& driver) {
         settleIn(driver, 4);
         App& app = driver.app();
         finishTutorial(app);
         app.mgr_quest.accept("wolf_fang");
         app.mgr_game.addToInventory("wolf_fang", 1, true);
         app.mgr_quest.accept("toll_bridge");
         // The toasts of those quests pass first: they rest clear of the tavern's title, not of the list's.
         gotoScene(app, "scn_tavern");
         driver.untilScene("scn_tavern");
         driver.wait(TOASTS_GONE_TIME);
         openOverlay(app, "pop_quest");
         driver.untilOverlay("pop_quest");
     }},
    {"pop_quest_empty", [](Driver& driver) { openOver(driver, "scn_tavern", "pop_quest"); }},
    {"scn_map",
     [](Driver& driver) {
         settleIn(driver, 4);
         App& app = driver.app();
         finishTutorial(app);
         for (const char* won : {"pt2", "pt3"}) app.mgr_game.setFootmark(won, app.clock.epochSeconds() - 4000);
         app.mgr_game.setChestsTaken("pt2", 1);
         app.mgr_game.unlockMap("pt3");
         app.mgr_game.setPosition("pt3");
         sendEveryone(app.mgr_game);
         gotoScene(app, "scn_map");
     }},
    {"scn_map_first_steps",
     [](Driver& driver) {
         settleIn(driver, 1);
         App& app = driver.app();
         app.mgr_game.setSquad({*app.mgr_game.getTeam().front().sid});
         gotoScene(app, "scn_map");
         driver.untilScene("scn_map");
         driver.tap("pt2/btnPoint");
     }},
    {"pop_portal",
     [](Driver& driver) {
         settleIn(driver, 4);
         App& app = driver.app();
         for (const char* visited : {"pt2", "pt3", "pt5"}) app.mgr_game.setFootmark(visited, 1'700'000'000);
         app.mgr_game.setPosition("pt2");
         openOver(driver, "scn_map", "pop_portal");
     }},
    {"pop_encounter",
     [](Driver& driver) {
         settleIn(driver, 4);
         openOver(driver, "scn_map", "pop_encounter");
     }},
    {"scn_stage",
     [](Driver& driver) {
         settleIn(driver, 4);
         App& app = driver.app();
         sendEveryone(app.mgr_game);
         finishTutorial(app);
         app.mgr_quest.accept("wolf_fang");
         app.mgr_game.addToInventory("wolf_fang", 3, true);
         std::optional<BattlefieldData> bfd = genBattlefieldData(app, "pt5");
         gotoScene(app, "scn_stage", BattleSceneParams{.bfd = *bfd, .pt = app.mgr_game.mapData.at("pt5")});
         // Wren greets the fangs, and the picture waits until her words have typed out.
         driver.untilScene("scn_stage");
         driver.wait(WORDS_TYPED_TIME);
     }},
    {"scn_stage_delve", [](Driver& driver) { stageOf(driver, "pt27"); }},
    {"scn_stage_barrow", [](Driver& driver) { stageOf(driver, "pt38"); }},
    {"pop_bag", [](Driver& driver) { openFullBag(driver, 4); }},
    {"pop_bag_detail",
     [](Driver& driver) {
         openFullBag(driver, 4);
         driver.wait(300);
         driver.tap("btnObserver:2");
     }},
    {"pop_bag_use",
     [](Driver& driver) {
         openFullBag(driver, 6);
         driver.wait(300);
         driver.tap("btnUse");
     }},
    {"scn_map_fen", [](Driver& driver) { regionMap(driver, "pt14"); }},
    {"scn_map_delve", [](Driver& driver) { regionMap(driver, "pt27"); }},
    {"scn_map_barrow", [](Driver& driver) { regionMap(driver, "pt38"); }},
    {"scn_tavern_barrow",
     [](Driver& driver) {
         settleIn(driver, 14);
         driver.app().mgr_game.setPosition("pt33");
         enterTavern(driver);
     }},
    {"scn_tavern_new_game",
     [](Driver& driver) {
         driver.app().mgr_game.setPosition("pt1");
         enterTavern(driver);
     }},
};

}  // namespace
}  // namespace gm
