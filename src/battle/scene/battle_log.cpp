// The battle log.
#include "battle/scene/battle_hud.h"
#include "common/ui/mgr_tui.h"
#include "game/app.h"
#include "platform/display/display.h"
#include "platform/display/shapes.h"
#include "platform/display/text.h"

namespace gm {
namespace {

constexpr double LINE_FONT_SIZE = 12;
constexpr double LINE_GAP = 2;
constexpr Color DEFAULT_COLOR{0.9, 0.9, 0.9, 1};
constexpr Color BACKGROUND{0, 0, 0, 0.5};

}  // namespace

BattleLog::BattleLog(App& app, TuiObject& holder) : app_(app) {
    const Size size{app.display.contentSize().width, HEIGHT};
    panel_ = std::make_shared<Container>(size);
    // The container's origin is its middle; its top-left corner stands on the holder's origin.
    panel_->moveTo({size.width / 2, size.height / 2});
    auto background = std::make_shared<Rect>(size, BACKGROUND);
    // Centred, because the container's origin is its middle.
    background->anchorX = background->anchorY = 0.5;
    panel_->insert(background);
    holder.insert(panel_);
}

void BattleLog::add(const std::string& text, std::optional<Color> color) {
    auto line = std::make_shared<Text>(text, TextStyle{.font = app_.mgr_tui.font(), .size = LINE_FONT_SIZE});
    // Anchored at the top-left corner, the point that stack computes for each line.
    line->anchorX = line->anchorY = 0;
    line->fill = color.value_or(DEFAULT_COLOR);
    panel_->insert(line);
    lines_.push_back(line);
    // The oldest line leaves both the panel and the list; dropping it from the list alone would
    // leave it drawn.
    if (std::ssize(lines_) > MAX_LINES) {
        lines_.front()->removeSelf();
        lines_.pop_front();
    }
    stack();
}

void BattleLog::stack() {
    const Box box = panel_->localBounds();
    double top = box.bottom();
    for (auto line = lines_.rbegin(); line != lines_.rend(); ++line) {
        top -= (*line)->height() + LINE_GAP;
        (*line)->moveTo({box.x, top});
    }
}

}  // namespace gm
