/*
 * Gives screens their shared behaviour: loading a layout, turning button presses into onPress, and
 * showing message boxes. loadLayout comes first, because tui() and hideUnlessKnown dereference the
 * layout that it stores; bottomBar and coverBarBelow allow for its absence.
 */
#include "game/ui/screen.h"

#include "common/mgr_audio.h"
#include "common/mgr_lang.h"
#include "common/ui/mgr_msgbox.h"

namespace gm {

namespace {

/// The frame of every window, the backdrop's cover for a bar, and the bar of the hub scenes.
constexpr std::string_view WINDOW_FRAME = "pnlWindow", BAR_COVER = "bgBar", BOTTOM_BAR = "pnlBar";

}  // namespace

TuiObject& Screen::loadLayout(const std::string& path) {
    layout_ = app.mgr_tui.load(path, [this](const TuiEvent& event) { return onLayoutEvent(event); });
    // The cover starts hidden, and coverBarBelow shows it when it is needed.
    if (const TuiPtr cover = layout_->tui_all(BAR_COVER)) cover->isVisible = false;
    view().insert(layout_);
    return *layout_;
}

TuiPtr Screen::bottomBar() const {
    return layout_ ? layout_->tui_all(BOTTOM_BAR) : nullptr;
}

void Screen::coverBarBelow(const Screen& scene) {
    const TuiPtr cover = layout_ ? layout_->tui_all(BAR_COVER) : nullptr;
    const TuiPtr bar = scene.bottomBar();
    if (!cover || !bar || !bar->isVisible) return;
    // Finds the lowest bottom edge among the visible window frames; y grows downwards. With the
    // bar's top at 600, a window that ends at 620 brings up the cover, and one that ends at
    // exactly 600 does not.
    double windowBottom = 0;
    layout_->tui_all_alltype([&](Node& node) {
        if (node.id == WINDOW_FRAME && node.isVisible)
            windowBottom = std::max(windowBottom, node.contentBounds().bottom());
    });
    cover->isVisible = windowBottom > bar->contentBounds().y;
}

// The click sounds before onPress runs the screen's own action. Other phases and targets do
// nothing, yet are consumed too.
bool Screen::onLayoutEvent(const TuiEvent& event) {
    if (event.phase == TuiPhase::Ended && event.target->tui_type == TuiKind::Button) {
        click();
        onPress(event.id, *event.target);
    }
    return true;
}

void Screen::onPress(std::string_view, TuiObject&) {}

void Screen::hideUnlessKnown(std::string_view button, std::string_view scene) {
    const TuiPtr node = tui().tui_all(button);
    if (node && !isSceneKnown(app, scene)) node->isVisible = false;
}

TuiPtr Screen::loadRow(const std::string& path, const TuiListener& listener, const ListView& list,
                       double height) const {
    return app.mgr_tui.load(path, listener, {.reference = Size{list.rowWidth(), height}});
}

std::string Screen::text(const std::string& key, const List& values) const {
    return app.mgr_lang.getString(key, values);
}

void Screen::click() const {
    app.mgr_audio.playSound("click");
}

// The empty onCancel is what sets this box apart from tell's, which passes none. Both boxes are
// tied to the screen's lifetime.
void Screen::ask(std::string message, std::function<void()> onOk, const std::string& layout) const {
    app.mgr_msgbox.show(lifetime(), layout, {.msg = std::move(message), .onOk = std::move(onOk), .onCancel = [] {}});
}

void Screen::tell(std::string message, std::function<void()> onOk) const {
    app.mgr_msgbox.show(lifetime(), MESSAGE_BOX, {.msg = std::move(message), .onOk = std::move(onOk)});
}

}  // namespace gm
