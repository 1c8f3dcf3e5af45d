// The battle's overlays over a finished fight: the win with its spoils and bars, the loss, the bag and an endless
// choice.
#include <algorithm>

#include "base/random.h"
#include "battle/scene/battle_overlays.h"
#include "gallery/pages.h"
#include "game/mgr_game.h"
#include "game/ui/navigation.h"
#include "platform/scenes.h"

namespace gm {
namespace {

// Opens each battle overlay over an empty scene, with hand-made parameters in place of a fought
// battle. Each page prepares the game state that it needs, then calls open, which registers the
// overlays if need be and waits until the wanted one is up. The win and loss pages wait longer,
// for their bars to fill.
constexpr int SEED = 7;
constexpr double BARS_FILLED = 1200;

/// Four heroes of different careers and levels in the squad.
std::vector<RoleData> squadOfFour(Driver& driver) {
    GameManager& game = driver.app().mgr_game;
    // A fixed seed makes the generated heroes the same on every run.
    driver.app().random.seed(SEED);
    std::vector<int> sids;
    const std::array<std::pair<const char*, int>, 4> heroes = {
        {{"c_knight", 4}, {"c_mage", 3}, {"c_cleric", 7}, {"c_ranger", MAX_LEVEL}}};
    for (const auto& [career, level] : heroes) {
        game.genRecruitList(career);
        RoleData hero = game.recruitList().front();
        hero.level = level;
        // Sets the bar at six tenths of what the level asks for, so there is something to see
        // before the gain.
        hero.exp = upgradeExp(level) * 0.6;
        sids.push_back(game.addToTeam(hero));
        // Empties the list so that front() in the next round is the next career's hero.
        game.clearRecruitList();
    }
    game.setSquad(sids);
    game.save();
    return game.getSquad();
}

void open(Driver& driver, const std::string& overlay, std::any params) {
    const std::vector<std::string> known = driver.app().scenes.names();
    // The overlays are registered once per app: a later page finds the name already known and
    // skips this.
    if (std::ranges::count(known, overlay) == 0) registerBattleOverlays(driver.app());
    driver.emptyScene();
    openOverlay(driver.app(), overlay, std::move(params));
    driver.untilOverlay(overlay);
}

void win(Driver& driver) {
    BattleEndParams params{.style = "win"};
    params.award = AwardTable{{"coin", 126}, {"potion_1", 2}, {"emblem", 1}, {"hide", 3}};
    // The knight's gain takes it over a level, and the ranger is at the top already.
    const std::array<double, 4> gains = {250, 40, 75, 0};
    for (const RoleData& hero : squadOfFour(driver)) {
        // The sid is set on these heroes because they come from the saved squad; dereferencing it
        // relies on that.
        const std::string key = "role_" + std::to_string(*hero.sid);
        // The gain is picked by career, not by place in the squad, so the squad's order does not
        // matter. Any career not named here falls to the ranger's 0.
        const int index = hero.career == "c_knight"   ? 0
                          : hero.career == "c_mage"   ? 1
                          : hero.career == "c_cleric" ? 2
                                                      : 3;
        // Both level fields take the hero's present level, even for the knight; its rise is not
        // written into the table.
        params.upgradeInfo[key] = {*hero.sid, gains[index], hero.exp, hero.level, hero.level};
    }
    open(driver, "pop_win", params);
    driver.wait(BARS_FILLED);
}

void failed(Driver& driver) {
    open(driver, "pop_failed", BattleEndParams{.style = "failed", .nextScene = "scn_tavern"});
    driver.wait(BARS_FILLED);
}

void bag(Driver& driver) {
    GameManager& game = driver.app().mgr_game;
    // The items go into the inventory before the overlay opens, since its parameters carry none.
    for (const auto& [item, amount] : std::vector<std::pair<const char*, int>>{
             {"potion_1", 5}, {"*potion_2", 1}, {"antidote", 2}, {"firepot", 3}, {"frostpot", 1}, {"sword_1", 1}})
        game.addToInventory(ItemKey(item), amount, true);
    open(driver, "pop_battle_bag", BattleBagParams{});
}

void endlessChoice(Driver& driver) {
    driver.app().random.seed(SEED);
    const std::vector<EndlessWave>& waves = driver.app().mgr_game.endlessData.at("pt29");
    // Shows the choice of the first wave, so the place must have at least one.
    open(driver, "pop_endless_selection", EndlessSelectionParams{waves.front().selection});
}

const GalleryPages PAGES = {
    {"battle_win", win},
    {"battle_failed", failed},
    {"battle_bag", bag},
    {"battle_endless_choice", endlessChoice},
};

}  // namespace
}  // namespace gm
