// The hub of the adventure in a lived-in state: the tavern, the roster, the squad choice, the quest log and the bag.
#include "gallery/pages.h"
#include "game/mgr_game.h"
#include "game/quest/mgr_quest.h"
#include "game/ui/navigation.h"

namespace gm {
namespace {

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

/// A company a few fights into the first region.
void settleIn(Driver& driver, std::size_t heroes) {
    GameManager& game = driver.app().mgr_game;
    for (std::size_t i = 0; i < heroes; ++i) hire(game, COMPANY[i % COMPANY.size()], 2 + static_cast<int>(i % 3));
    game.addCoin(1460, true);
    game.addToInventory("emblem", 3, true);
    game.setPosition("pt1");
    game.save();
}

const GalleryPages PAGES = {
    {"scn_tavern",
     [](Driver& driver) {
         settleIn(driver, 6);
         gotoScene(driver.app(), "scn_tavern");
     }},
    {"scn_tavern_new_game",
     [](Driver& driver) {
         driver.app().mgr_game.setPosition("pt1");
         gotoScene(driver.app(), "scn_tavern");
     }},
};

}  // namespace
}  // namespace gm
