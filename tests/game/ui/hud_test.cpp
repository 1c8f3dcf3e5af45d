// The coin bar's counters and the drifting background of the menus.
#include "common/mgr_res.h"
#include "common/ui/mgr_tui.h"
#include "common/ui/ui_label.h"
#include "game/mgr_game.h"
#include "platform/display/display.h"
#include "support/game_test.h"

namespace gm {
namespace {

class HudTest : public GameTest {};

TEST_F(HudTest, TheCountersShowWhatIsHeldWithThousandsSeparated) {
    GameManager& game = app().mgr_game;
    const auto hud = std::make_shared<TuiObject>();
    // The labels start out empty and are found by id, so the test needs no real layout.
    for (const char* id : {"lblCoin", "lblEmblem", "lblGem", "lblArenaBadge"}) {
        hud->add<FontLabel>("", TextStyle{.font = app().mgr_tui.font()}, Color{}, Point{0.5, 0.5})->id = id;
    }
    // Adds the difference, so the total is 1234567 whatever the player starts with.
    game.addCoin(1234567 - game.getCoin(), true);
    game.addToInventory("emblem", 1200, true);
    game.addToInventory("moor_gem", 3, true);
    game.updateHud(*hud);
    EXPECT_EQ(hud->label("lblCoin").getText(), "1,234,567");
    EXPECT_EQ(hud->label("lblEmblem").getText(), "1,200");
    EXPECT_EQ(hud->label("lblGem").getText(), "3");
    EXPECT_EQ(hud->label("lblArenaBadge").getText(), "0");
}

TEST_F(HudTest, TheBackgroundCoversTheScreenAndWrapsAfterOneTile) {
    const std::string file = "images/bg_loop.png";
    const double tile = app().mgr_res.newImage(file)->width();
    const Size screen = app().display.contentSize();
    const GroupPtr background = app().mgr_game.newLoopBG(file);
    emptyScene().insert(background);
    // Floor leaves off the partly shown tile, and the 3 adds it back with spare ones for the
    // drift: a screen 360 wide with tiles of 100 would take 3 + 3 = 6 columns. Rows divide by the
    // tile's width too, as for a square tile.
    const auto columns = static_cast<std::size_t>(3 + std::floor(screen.width / tile));
    const auto rows = static_cast<std::size_t>(3 + std::floor(screen.height / tile));
    EXPECT_EQ(background->children().size(), columns * rows);

    // It moves 0.1 a cycle, so the last offset before the wrap is one step short of the tile.
    until("the last step before the wrap", [&] { return background->x > tile - 0.15; });
    // The limit of tile - 0.15 lies halfway between the last two offsets, tile - 0.2 and tile -
    // 0.1, so rounding cannot shift the check to a neighbouring step.
    EXPECT_NEAR(background->x, tile - 0.1, 1e-6);
    EXPECT_NEAR(background->y, tile - 0.1, 1e-6);
    until("the wrap", [&] { return background->x < tile - 0.15; });
    EXPECT_EQ(background->x, 0);
    EXPECT_EQ(background->y, 0);

    background->removeSelf();
    // Once removed, the background has to stand still; if it went on moving, it would have left 0
    // by now.
    wait(500);
    EXPECT_EQ(background->x, 0);
}

}  // namespace
}  // namespace gm
