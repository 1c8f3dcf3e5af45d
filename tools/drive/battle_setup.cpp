/*
 * Puts a driven game straight into a battle and finds what it shows there. A battle opens from a
 * map point or from a ready-made field, and both ways end in the same scene change, which waits
 * for the scene. The lookups build on each other: a cell's position asks for the field, and the
 * field for the scene, so without a battle they fail instead of using a null pointer.
 */
#include "drive/battle_setup.h"

#include "battle/mgr_battlefield.h"
#include "battle/scene/scn_battle.h"
#include "drive/driver.h"
#include "game/mgr_game.h"
#include "game/ui/navigation.h"
#include "platform/scenes.h"

namespace gm {

std::vector<int> hireSquad(Driver& driver, const std::vector<std::string>& careers, int level) {
    GameManager& game = driver.app().mgr_game;
    std::vector<int> sids;
    int number = 0;
    for (const std::string& careerId : careers) {
        // A copy, so the changes below leave the career table as it is.
        RoleData hero = game.careerData.at(careerId);
        hero.career = hero.id;
        hero.level = level;
        ++number;
        // Counted from 1: the first hero gets "m" with 1 and 1, the second "f" with 2 and 2.
        hero.name = NameRecord{number % 2 ? "m" : "f", number, number};
        sids.push_back(game.addToTeam(std::move(hero)));
    }
    game.setSquad(sids);
    return sids;
}

void openBattle(Driver& driver, const std::string& mapId, int level, std::int64_t seed) {
    App& app = driver.app();
    std::optional<BattlefieldData> bfd = genBattlefieldData(app, mapId, level, seed);
    if (!bfd) fail("the map point \"{}\" has no battle", mapId);
    openBattle(driver, std::move(*bfd), app.mgr_game.mapData.at(mapId));
}

void openBattle(Driver& driver, BattlefieldData bfd, const std::optional<MapPoint>& point) {
    gotoScene(driver.app(), "scn_battle", BattleSceneParams{.bfd = std::move(bfd), .pt = point});
    driver.untilScene("scn_battle");
}

BattleScene* battleScene(Driver& driver) {
    if (driver.app().scenes.sceneName() != "scn_battle") return nullptr;
    return dynamic_cast<BattleScene*>(driver.app().scenes.currentScene());
}

BattleField& battleField(Driver& driver) {
    BattleScene* scene = battleScene(driver);
    if (!scene) fail("no battle shows");
    return scene->field();
}

Point cellOnScreen(Driver& driver, Cell cell) {
    BattleField& field = battleField(driver);
    if (!field.contains(cell)) fail("the cell {},{} lies outside the field", cell.x, cell.y);
    return field.localToContent(field.cellCentre(cell));
}

}  // namespace gm
