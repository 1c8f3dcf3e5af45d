// The events mode, the token shop and the arena's shop, over a company that has been on the moor a while.
#include "gallery/pages.h"
#include "game/mgr_game.h"
#include "game/ui/navigation.h"
#include "game/ui/scene_params.h"

namespace gm {
namespace {

// A career may come twice: the two knights become separate heroes, at levels 3 and 4.
constexpr std::array<std::string_view, 5> COMPANY = {"c_knight", "c_ranger", "c_mage", "c_cleric", "c_knight"};

/// Heroes of the careers that the events ask for, coins, tokens and a few arena badges.
void company(Driver& driver) {
    GameManager& game = driver.app().mgr_game;
    for (std::size_t i = 0; i < COMPANY.size(); ++i) {
        // The list is emptied first, so that its front is a hero of the career just asked for and
        // not one left from before.
        game.clearRecruitList();
        game.genRecruitList(std::string(COMPANY[i]));
        // A copy, because the list is cleared on the next line and a reference into it would
        // dangle.
        RoleData hero = game.recruitList().front();
        game.clearRecruitList();
        // The levels run 3, 4, 5, 3, 4 over the five heroes.
        hero.level = 3 + static_cast<int>(i % 3);
        game.addToTeam(std::move(hero));
    }
    game.addCoin(2340, true);
    game.addToInventory("emblem", 2, true);
    game.addToInventory("arena_badge", 14, true);
    game.addToInventory("ad_coin", 7, true);
    game.addToInventory("card_gunner", 1, true);
    game.setPosition("pt1");
    game.save();
}

/// The first page, with its pictures.
void events(Driver& driver) {
    company(driver);
    gotoScene(driver.app(), "scn_events", ReturnTo{.nextScene = "scn_tavern"});
    driver.untilScene("scn_events");
    // There are two rounds of waiting: the first for the replies to entering the scene, the second
    // for requests that go out once those have been handled, such as those for pictures.
    driver.untilRepliesArrive();
    driver.wait(300);
    driver.untilRepliesArrive();
}

void eventReward(Driver& driver) {
    events(driver);
    driver.tap("layerList/btnDetail:2");
}

// Enters the scene just as events() does, but asks for no server and so does not wait for replies.
void offline(Driver& driver) {
    company(driver);
    gotoScene(driver.app(), "scn_events", ReturnTo{.nextScene = "scn_tavern"});
    driver.untilScene("scn_events");
    driver.wait(3000);  // the toast goes
}

// This overlay is opened over the tavern and not over an empty scene, so the tavern must have
// arrived first.
void tokenShop(Driver& driver) {
    company(driver);
    gotoScene(driver.app(), "scn_tavern");
    driver.untilScene("scn_tavern");
    openOverlay(driver.app(), "pop_usditems");
    driver.untilOverlay("pop_usditems");
}

void arenaShop(Driver& driver) {
    company(driver);
    driver.emptyScene();
    openOverlay(driver.app(), "pop_craft_remote", RemoteCraftParams{"arena", "hat"});
    driver.untilOverlay("pop_craft_remote");
    driver.untilRepliesArrive();
    driver.wait(200);
}

// arenaShop() has already waited for the replies, so the list is filled before its button is
// tapped.
void arenaShopRecipe(Driver& driver) {
    arenaShop(driver);
    driver.tap("layerList/btnObserver");
}

// The pages that wait for replies set needsServer. The offline page and the token shop work
// without one and leave it out.
const GalleryPages PAGES = {
    {.name = "scn_events", .open = events, .needsServer = true},
    {.name = "scn_events_reward", .open = eventReward, .needsServer = true},
    {.name = "scn_events_offline", .open = offline},
    {.name = "pop_usditems", .open = tokenShop},
    {.name = "pop_craft_remote_arena", .open = arenaShop, .needsServer = true},
    {.name = "pop_craft_remote_recipe", .open = arenaShopRecipe, .needsServer = true},
};

}  // namespace
}  // namespace gm
