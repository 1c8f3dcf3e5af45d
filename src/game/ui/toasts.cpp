#include "game/ui/toasts.h"

#include <algorithm>
#include <array>
#include <optional>

#include "common/mgr_audio.h"
#include "common/mgr_lang.h"
#include "common/services.h"
#include "common/transition_sp.h"
#include "common/ui/mgr_tui.h"
#include "common/ui/nine_slice.h"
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
/// The nodes of a screen that a toast must leave in view, and the room kept around them for the ribbon and frame.
constexpr std::array HEADER_IDS{"pnlHeader", "pnlTitle", "lblTitle", "lblMapTitle", "layerTitle", "btnClose"};
constexpr double HEADER_MARGIN = 8;
/// A toast is never squeezed closer than this to the top of the screen.
constexpr double HIGHEST_Y = 4;

/// The box around the titles and Close buttons that show, in content units.
std::optional<Box> headerOf(Node& node) {
    if (!node.isVisible || node.alpha <= 0) return std::nullopt;
    if (std::ranges::find(HEADER_IDS, node.id) != HEADER_IDS.end()) return node.contentBounds();
    std::optional<Box> header;
    if (const Group* group = node.asGroup()) {
        for (const NodePtr& child : group->children()) {
            if (const std::optional<Box> own = headerOf(*child)) header = header ? boxAround(*header, *own) : *own;
        }
    }
    return header;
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
    const std::optional<Box> header = screen ? headerOf(screen->view()) : std::nullopt;
    const Box resting{toast.x, toast.y + RESTING_Y, toast.width, toast.height};
    if (!header || overlapOf(resting, *header).isEmpty()) return RESTING_Y;
    const double above = header->y - HEADER_MARGIN - toast.bottom();
    return toast.y + above >= HIGHEST_Y ? above : header->bottom() + HEADER_MARGIN - toast.y;
}

std::shared_ptr<Node> Toasts::slide(const TuiPtr& layout, std::function<void()> onGone) {
    // The layout keeps its own place in the holder, which alone moves and fades.
    const auto holder = std::make_shared<Group>();
    holder->id = layout->filename;
    holder->insert(layout);
    layout->setPos({(services_.display.contentSize().width - layout->tui_content_width) / 2, 0});
    services_.display.stage().insert(holder);
    // It rests below the top of the screen, or where it covers no title or Close button of the screen on top.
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
