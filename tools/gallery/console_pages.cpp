// The developer console and its bird game.
#include "common/mgr_settings.h"
#include "gallery/pages.h"
#include "game/mgr_game.h"
#include "game/ui/navigation.h"
#include "platform/display/display.h"
#include "platform/platform.h"

namespace gm {
namespace {

/// Presses the console's keys for each character of the line, then enter.
void typeLine(Driver& driver, std::string_view line) {
    // A character needs a key of its own name: "roll 6" taps btn_r, btn_o, btn_l, btn_l,
    // btn_space, btn_6 and then btn_enter. Capitals have names of another form, such as btn_u_h,
    // so lines must be in lower case.
    for (const char c : line) {
        if (c == ' ') {
            driver.tap("btn_space");
        } else {
            // The std::string is needed: adding a char to a bare literal would move the pointer
            // instead of appending.
            driver.tap(std::string("btn_") + c);
        }
    }
    driver.tap("btn_enter");
}

void openConsole(Driver& driver) {
    driver.emptyScene();
    openOverlay(driver.app(), "pop_console");
    driver.untilOverlay("pop_console");
}

// The game is started by a typed command, so the console must be up before the line is typed.
void openBirdGame(Driver& driver) {
    openConsole(driver);
    typeLine(driver, "flitter");
    driver.untilOverlay("flitter.pop_flitterbird");
}

/// Taps whenever the bird has sunk below the middle of the next gap, as a fair player would.
void fly(Driver& driver, double time) {
    constexpr double BIRD_X = 180, REACH = 65, BELOW_MIDDLE = 20;
    const Point at = driver.app().display.centre();
    // The time is spent in whole frames, in the unit of FRAME_TIME, with one touch and one step to
    // a frame.
    for (double flown = 0; flown < time; flown += FRAME_TIME) {
        // With no pillar ahead, the gap stays at the bird's own height. The bird then cannot be
        // more than 20 below it, so no tap is made.
        double gap = driver.node("objBird")->y, nearest = 1e9;
        for (const NodePtr& pillar : driver.findAll("objPillar")) {
            // A pillar counts until its x plus 65 no longer exceeds 180. One at 120 is still ahead
            // (185), one at 110 is behind (175), and of those ahead the smallest x wins.
            if (pillar->x + REACH > BIRD_X && pillar->x < nearest) nearest = pillar->x, gap = pillar->y;
        }
        // y grows downwards: with the gap at 300, the bird is low at 321 but not yet at 320.
        const bool isLow = driver.node("objBird")->y > gap + BELOW_MIDDLE;
        driver.app().display.touch(isLow ? TouchPhase::Began : TouchPhase::Ended, at);
        driver.step();
    }
    // The loop may stop on a frame that began a touch, so the finger is lifted here.
    driver.app().display.touch(TouchPhase::Ended, at);
}

const GalleryPages PAGES = {
    {"pop_console",
     [](Driver& driver) {
         openConsole(driver);
         typeLine(driver, "help");
         typeLine(driver, "roll 6");
         typeLine(driver, "img");
         typeLine(driver, "gm barrow");
         // These keys are tapped without enter, so the picture has a half-typed "hel" on the input
         // line.
         for (const char* key : {"btn_h", "btn_e", "btn_l"}) driver.tap(key);
     }},
    {"pop_console_upper",
     [](Driver& driver) {
         openConsole(driver);
         typeLine(driver, "reset");
         driver.tap("btn_shift");
         for (const char* key : {"btn_u_h", "btn_u_i"}) driver.tap(key);
     }},
    {"flitter.pop_flitterbird", [](Driver& driver) { openBirdGame(driver); }},
    {"flitter.pop_flitterbird_play",
     [](Driver& driver) {
         openBirdGame(driver);
         driver.tap("btnTap");
         fly(driver, 2600);
     },
     false},
    {"pop_console_score",
     [](Driver& driver) {
         openBirdGame(driver);
         driver.tap("btnTap");
         // The tapping ends here, and the wait that follows lasts until the console is back.
         fly(driver, 1800);
         driver.untilOverlay("pop_console");
     }},
    {"pop_console_items",
     [](Driver& driver) {
         openConsole(driver);
         typeLine(driver, "list item");
     }},
};

}  // namespace
}  // namespace gm
