// The coin bar of every screen, the drifting background of the menus, and the hide hook.
#include <cmath>

#include "common/log.h"
#include "common/mgr_res.h"
#include "common/services.h"
#include "common/taskengine.h"
#include "common/text_utils.h"
#include "common/ui/ui_label.h"
#include "game/mgr_game.h"
#include "platform/display/display.h"
#include "platform/scenes.h"

namespace gm {
namespace {

constexpr double DRIFT_CYCLE = 50;  ///< Milliseconds.
constexpr double DRIFT_STEP = 0.1;  ///< Content units a cycle, right and down.
/// Copies beyond those that cover the screen, so that no edge shows while the group drifts.
constexpr int SPARE_TILES = 3;

/// The offset after that many steps; at the tile's size it starts again from 0.
double wrappedDrift(int& steps, double tileSize) {
    constexpr double TOLERANCE = 1e-9;
    if (steps * DRIFT_STEP >= tileSize - TOLERANCE) steps = 0;
    return steps * DRIFT_STEP;
}

}  // namespace

void GameManager::updateHud(TuiObject& layout) {
    layout.label("lblCoin").setText(formatNumber(getCoin()));
    layout.label("lblEmblem").setText(formatNumber(getItemAmount("emblem")));
    layout.label("lblGem").setText(formatNumber(getItemAmount("moor_gem")));
    layout.label("lblArenaBadge").setText(formatNumber(getItemAmount("arena_badge")));
}

GroupPtr GameManager::newLoopBG(const std::string& imageFile) {
    const ImagePtr sample = services_.mgr_res.newImage(imageFile);
    if (!sample || sample->width() <= 0 || sample->height() <= 0) fail("{}: no picture to tile", imageFile);
    const double tileWidth = sample->width(), tileHeight = sample->height();
    const Size screen = services_.display.contentSize();
    const int columns = SPARE_TILES + static_cast<int>(std::floor(screen.width / tileWidth));
    const int rows = SPARE_TILES + static_cast<int>(std::floor(screen.height / tileHeight));

    const auto group = std::make_shared<Group>();
    for (int i = 1; i <= columns; ++i) {
        for (int j = 1; j <= rows; ++j) {
            const ImagePtr tile = services_.mgr_res.newImage(imageFile);
            tile->anchorX = tile->anchorY = 0;
            tile->moveTo({(i - 2) * tileWidth, (j - 2) * tileHeight});
            group->insert(tile);
        }
    }
    // Counting whole steps keeps the sums exact, so that a tile wraps on the very cycle that it reaches its size.
    auto drift = [&drifting = *group, tileWidth, tileHeight, stepsX = 0, stepsY = 0]() mutable {
        drifting.x = wrappedDrift(++stepsX, tileWidth);
        drifting.y = wrappedDrift(++stepsY, tileHeight);
    };
    services_.te.addTask(
        group->lifetime(),
        {.name = "loopbg_enterframe", .spendTime = DRIFT_CYCLE, .loop = LOOP_FOREVER, .onEnded = std::move(drift)});
    return group;
}

void GameManager::prepareHide() {
    services_.log.print("prepareHide: " + services_.scenes.sceneName());
}

}  // namespace gm
