// The toasts that slide in over every scene: a text, an item gained and an item lost.
#include "gallery/pages.h"
#include "game/mgr_game.h"

namespace gm {
namespace {

/// The drifting ground of the menus, which toasts must stand out against.
void behind(Driver& driver) {
    driver.emptyScene().insert(driver.app().mgr_game.newLoopBG("images/bg_loop.png"));
}

const GalleryPages PAGES = {
    {"obj_tip",
     [](Driver& driver) {
         behind(driver);
         driver.app().mgr_game.showtip("tip.server_failed");
     }},
    {"obj_tip_long",
     [](Driver& driver) {
         behind(driver);
         driver.app().mgr_game.showServerTip(
             "The autumn fair opens at Thistlewick on Saturday: bring coin, a lantern and a friend for the way home.");
     }},
    {"obj_item_tip",
     [](Driver& driver) {
         behind(driver);
         driver.app().mgr_game.showtip(ItemTip{"worn_sword;keen", 1});
     }},
    {"obj_item_tip_stack",
     [](Driver& driver) {
         behind(driver);
         driver.app().mgr_game.showtip(ItemTip{"coin", 1250});
     }},
    {"obj_item_lost_tip",
     [](Driver& driver) {
         behind(driver);
         driver.app().mgr_game.showtip(ItemTip{"magic_dust_1", -2});
     }},
};

}  // namespace
}  // namespace gm
