// The way into the game: splash, title, consent, nickname, the opening film, the ending, settings and rewards.
#include "common/mgr_settings.h"
#include "gallery/pages.h"
#include "game/mgr_game.h"
#include "game/ui/navigation.h"
#include "game/ui/scene_params.h"
#include "platform/scenes.h"

namespace gm {
namespace {

/// A player who has been here before: consent given, a name chosen.
void returning(Driver& driver) {
    // Both are needed to get past the title: with consent alone, as on the pop_new_nickname page
    // below, btnStart leads to the question for a name.
    driver.app().mgr_settings.set("policy.accept", true);
    driver.app().mgr_game.set("android_gc_name", "Rowan");
}

// The player's state is set before the scene is entered, so the menu never sees a newcomer.
void title(Driver& driver) {
    returning(driver);
    gotoScene(driver.app(), "scn_mainmenu");
    driver.untilScene("scn_mainmenu");
    // Far enough for the sun, moon and star to have spread out.
    driver.wait(2500);
}

// The splash page and the first visit go to no scene themselves: they let the game run from its
// start and wait. The first visit sets no consent, which is why pop_policy comes up there.
const GalleryPages PAGES = {
    {"scn_splash", [](Driver& driver) { driver.wait(1200); }},
    {"scn_mainmenu", title},
    {"scn_mainmenu_first", [](Driver& driver) { driver.untilOverlay("pop_policy"); }},
    {"pop_new_nickname",
     [](Driver& driver) {
         driver.app().mgr_settings.set("policy.accept", true);
         gotoScene(driver.app(), "scn_mainmenu");
         driver.untilScene("scn_mainmenu");
         driver.tap("btnStart");
         driver.untilOverlay("pop_new_nickname");
         driver.type("Rowan of the Fen");
     }},
    {"scn_mainmenu_update",
     [](Driver& driver) {
         title(driver);
         // Set once the title is up and before btnStart is tapped, so that the tap meets the new
         // number.
         driver.app().mgr_settings.set("ver", 99);
         driver.tap("btnStart");
         // The message is recognised by its button, not by the name of an overlay.
         driver.until("the message", [&] { return driver.isShown("btnOk"); });
     }},
    {"scn_opening",
     [](Driver& driver) {
         gotoScene(driver.app(), "scn_opening");
         driver.untilScene("scn_opening");
         // Stops partway through the film. The next page goes through to the end of it and waits
         // for btnContinue instead of a fixed time.
         driver.wait(3200);
     },
     false},
    {"scn_opening_end",
     [](Driver& driver) {
         gotoScene(driver.app(), "scn_opening");
         driver.untilScene("scn_opening");
         driver.until("the film to end", [&] { return driver.isShown("btnContinue"); });
     }},
    {"scn_ending",
     [](Driver& driver) {
         gotoScene(driver.app(), "scn_ending");
         driver.untilScene("scn_ending");
     }},
    {"pop_settings",
     [](Driver& driver) {
         title(driver);
         // Changed before the popup opens, so that it is built with these values.
         driver.app().mgr_settings.setInt("Settings.Sound", 0);
         driver.app().mgr_game.set("helmet_visible", true);
         driver.tap("btnSettings");
         driver.untilOverlay("pop_settings");
     }},
    {"pop_award",
     [](Driver& driver) {
         title(driver);
         openOverlay(driver.app(), "pop_award",
                     AwardParams{{{"coin", 250}, {"hide", 3}, {"worn_sword;keen", 1}, {"primary_life_elixir", 2}}});
         driver.untilOverlay("pop_award");
     }},
};

}  // namespace
}  // namespace gm
