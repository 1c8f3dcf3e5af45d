#include "game/ui/toasts.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "common/mgr_audio.h"
#include "common/mgr_lang.h"
#include "common/services.h"
#include "common/transition_sp.h"
#include "common/ui/mgr_tui.h"
#include "common/ui/nine_slice.h"
#include "platform/controls/push_button.h"
#include "platform/display/display.h"
#include "platform/scenes.h"

namespace gm {
namespace {

constexpr std::string_view TIP_SOUND = "tip";
constexpr const char* TEXT_LAYOUT = "obj_tip.tui";
/// Where a toast rests: this far below the top of the screen.
constexpr double RESTING_Y = 32;
constexpr double SLIDE_TIME = 200;
constexpr double HOLD_TIME = 2000;
/// Between the text and the panel's edge, above and below.
constexpr double TEXT_MARGIN = 10;
/// The nodes of a screen that a toast must leave in view besides its buttons, and the room kept around them.
constexpr std::array HEADER_IDS{"pnlHeader", "pnlTitle", "lblTitle", "lblMapTitle", "layerTitle"};
constexpr double KEPT_MARGIN = 8;
/// A toast is never closer than this to an edge of the screen.
constexpr double EDGE_MARGIN = 4;

/// Adds the boxes, in content units, of the titles and buttons that show under the node and lie inside the window.
void collectKept(Node& node, const Box& window, std::vector<Box>& kept) {
    if (!node.isVisible || node.alpha <= 0) return;
    const bool isKept =
        dynamic_cast<const PushButton*>(&node) != nullptr || std::ranges::find(HEADER_IDS, node.id) != HEADER_IDS.end();
    if (isKept) {
        const Box shown = overlapOf(node.contentBounds(), window);
        if (!shown.isEmpty()) kept.push_back(shown);
        return;
    }
    Group* group = node.asGroup();
    if (!group) return;
    // A scroll view shows only what lies in its window.
    const Box inner = dynamic_cast<const Container*>(&node) ? overlapOf(window, node.contentBounds()) : window;
    if (inner.isEmpty()) return;
    for (const NodePtr& child : group->children()) collectKept(*child, inner, kept);
}

/// How much of the kept boxes a toast would hide.
double hiddenArea(const Box& toast, const std::vector<Box>& kept) {
    double area = 0;
    for (const Box& box : kept) {
        const Box hidden = overlapOf(toast, box);
        if (!hidden.isEmpty()) area += hidden.width * hidden.height;
    }
    return area;
}

struct Place {
    double top = 0;     ///< Of the toast, in content units.
    double hidden = 0;  ///< What it hides of the kept boxes, in square units.
};

/// Where the toast, with that much room above and below it, hides least of the kept boxes on a screen of that height.
/// The usual place wins a tie, then the higher place.
Place bestPlace(const Box& toast, double screenHeight, const std::vector<Box>& kept, double room) {
    std::vector<double> places{EDGE_MARGIN};
    for (const Box& box : kept) {
        places.push_back(box.bottom() + room);
        places.push_back(box.y - room - toast.height);
    }
    std::ranges::sort(places);
    places.insert(places.begin(), toast.y + RESTING_Y);
    const double lowest = screenHeight - EDGE_MARGIN - toast.height;
    std::optional<Place> best;
    for (const double top : places) {
        if (top < EDGE_MARGIN || top > lowest) continue;
        const double hidden = hiddenArea({toast.x, top - room, toast.width, toast.height + 2 * room}, kept);
        if (!best || hidden < best->hidden) best = Place{top, hidden};
        if (hidden <= 0) break;
    }
    return best.value_or(Place{toast.y + RESTING_Y, 0});
}

}  // namespace

void Toasts::showtip(std::string_view langKey, const List& values) {
    request([this, langKey = std::string(langKey), values] {
        return textLayout(services_.mgr_lang.getString(langKey, values));
    });
}

void Toasts::showServerTip(const std::string& text) {
    services_.mgr_audio.playSound(TIP_SOUND);
    slide(textLayout(text), {});
}

void Toasts::request(Tip tip) {
    services_.mgr_audio.playSound(TIP_SOUND);
    if (isTipShown()) {
        tipsCache_.push_back(std::move(tip));
        return;
    }
    shownTip_ = slide(tip(), [this] { showNext(); });
}

void Toasts::showNext() {
    shownTip_.reset();
    if (tipsCache_.empty()) return;
    Tip next = std::move(tipsCache_.front());
    tipsCache_.pop_front();
    request(std::move(next));
}

bool Toasts::isTipShown() const {
    const auto shown = shownTip_.lock();
    return shown && !shown->isRemoved();
}

TuiPtr Toasts::textLayout(const std::string& text) {
    TuiPtr layout = services_.mgr_tui.load(TEXT_LAYOUT);
    TuiLabel& caption = layout->label("lblCaption");
    caption.setText(text);
    // A long text wraps, and the panel grows downward to hold its lines. The layout's origin is its bottom-left
    // corner, so what stays centred moves up by half of what the layout gains.
    TuiPanel& panel = layout->panel("pnlTip");
    const double extra = caption.height() + 2 * TEXT_MARGIN - panel.boxHeight;
    if (extra > 0) {
        panel.setBoxSize(panel.boxWidth, panel.boxHeight + extra);
        layout->setSize({layout->tui_content_width, layout->tui_content_height + extra});
        panel.y -= extra / 2;
        caption.y -= extra / 2;
    }
    return layout;
}

double Toasts::restingY(const Box& toast) const {
    const Scene* screen = services_.scenes.currentOverlay();
    if (!screen) screen = services_.scenes.currentScene();
    const Size size = services_.display.contentSize();
    std::vector<Box> kept;
    if (screen) collectKept(screen->view(), {0, 0, size.width, size.height}, kept);

    const Place spaced = bestPlace(toast, size.height, kept, KEPT_MARGIN);
    const Place place = spaced.hidden <= 0 ? spaced : bestPlace(toast, size.height, kept, 0);
    return place.top - toast.y;
}

std::shared_ptr<Node> Toasts::slide(const TuiPtr& layout, std::function<void()> onGone) {
    // The layout keeps its own place in the holder, which alone moves and fades.
    const auto holder = std::make_shared<Group>();
    holder->id = layout->filename;
    holder->insert(layout);
    layout->setPos({(services_.display.contentSize().width - layout->tui_content_width) / 2, 0});
    services_.display.stage().insert(holder);
    // It rests below the top of the screen or, where that hides a title or button of the screen on top, at the
    // highest place that hides none.
    const double restY = restingY(layout->contentBounds());
    services_.transitionSP.to(
        *holder,
        {{.time = 0, .y = 0, .alpha = 0},
         {.time = SLIDE_TIME, .y = restY, .alpha = 1},
         {.time = HOLD_TIME},
         {.time = SLIDE_TIME, .y = 0, .alpha = 0}},
        Owner(lifetime_).guard([holder = std::weak_ptr<Group>(holder), onGone = std::move(onGone)] {
            if (const auto gone = holder.lock()) gone->removeSelf();
            if (onGone) onGone();
        }));
    return holder;
}

}  // namespace gm
