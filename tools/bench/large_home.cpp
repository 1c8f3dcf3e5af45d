/*
 * Builds the home through GameManager's own calls for recruiting, the bag, coins and position, so
 * the result obeys the game's limits. Saving comes last, so that the save holds all of it.
 */
#include "large_home.h"

#include "base/error.h"
#include "game/mgr_game.h"

namespace gm::bench {
namespace {

const std::vector<std::string> CAREERS = {"c_knight", "c_ranger",    "c_mage",   "c_cleric",
                                          "c_rogue",  "c_berserker", "c_gunner", "c_shaman"};
constexpr int HERO_LEVEL = 20;

/// As hiring at the tavern makes one.
void hire(GameManager& game, const std::string& career, int level) {
    // Clearing first makes front() the hero generated for this career; clearing again leaves no
    // offer behind once the hero is copied.
    game.clearRecruitList();
    game.genRecruitList(career);
    RoleData hero = game.recruitList().front();
    game.clearRecruitList();
    hero.level = level;
    game.addToTeam(std::move(hero));
}

/// Equipment and other items that do not stack, up to their limits, until the bag holds that many entries.
void fillBag(GameManager& game, std::size_t entries) {
    std::vector<ItemKey> keys;
    for (const ItemRecord& item : game.itemsData) {
        if (item.can_folder || item.isBound) continue;
        keys.emplace_back(item.id);
        keys.push_back(ItemKey(item.id).bound());
    }
    // Each pass offers one unit of every key. A pass in which nothing is accepted ends the loop,
    // which would otherwise never stop once every item is at its limit.
    bool isGrowing = true;
    while (game.bagEntries().size() < entries && isGrowing) {
        isGrowing = false;
        for (const ItemKey& key : keys) {
            if (game.bagEntries().size() >= entries) break;
            if (game.addToInventory(key, 1, true)) isGrowing = true;
        }
    }
    if (game.bagEntries().size() < entries) fail("the bag takes only {} entries", game.bagEntries().size());
}

}  // namespace

void makeLargeHome(Driver& driver) {
    GameManager& game = driver.app().mgr_game;
    for (int number = 0; number < LARGE_HOME_HEROES; ++number) {
        // Fourteen heroes over eight careers: numbers 8 to 13 wrap round to c_knight up to
        // c_berserker, so c_gunner and c_shaman come once.
        hire(game, CAREERS[number % CAREERS.size()], HERO_LEVEL);
    }
    fillBag(game, LARGE_HOME_BAG_ENTRIES);
    game.addCoin(250'000, true);
    game.setPosition("pt1");
    game.save();
}

}  // namespace gm::bench
