// A window over the tavern either stands clear of its button bar or has the backdrop cover the bar whole.
#include "drive/driver.h"
#include "game/mgr_game.h"
#include "game/ui/navigation.h"
#include "support/game_test.h"

namespace gm {
namespace {

TEST(ScreenBackdrop, NoButtonOfTheTavernsBarPeeksOutBeneathAWindow) {
    for (const Size size : {Size{360, 640}, Size{360, 720}, Size{360, 540}, Size{468, 624}}) {
        for (const char* overlay : {"pop_bag", "pop_quest", "pop_choose_team", "pop_usditems"}) {
            // A new app for each pair, so that no window or backdrop of the last one is left over.
            Driver test(LaunchOptions{.pixelSize = size});
            test.app().mgr_game.setPosition("pt1");
            gotoScene(test.app(), "scn_tavern");
            test.untilScene("scn_tavern");
            // Measured before the window opens, as the reference for both outcomes.
            const Box bar = test.node("pnlBar")->contentBounds();
            openOverlay(test.app(), overlay);
            test.untilOverlay(overlay);
            test.wait(1000);
            const Box window = test.node("pnlWindow")->contentBounds();
            const std::string where = fmt::format("{}x{} {}", size.width, size.height, overlay);
            // y grows downwards, so a bottom at or above the bar's y means the window stands
            // clear, and then no backdrop may show.
            if (window.bottom() <= bar.y) {
                EXPECT_FALSE(test.isShown("bgBar")) << where;
                continue;
            }
            ASSERT_TRUE(test.isShown("bgBar")) << where;
            // The overlap equals the bar only if the backdrop contains all of it; a bar sticking
            // out by one pixel would give a smaller box.
            EXPECT_EQ(overlapOf(test.node("bgBar")->contentBounds(), bar), bar) << where;
        }
    }
}

}  // namespace
}  // namespace gm
