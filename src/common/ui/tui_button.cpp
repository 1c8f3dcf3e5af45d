/*
 * Combines a push button at the bottom of a layout node with an enabled state, greying and a pop
 * animation. Enabling goes through setEnabled, which records the earlier state, and a new push
 * button sends its touches on to the layout's listener.
 */
#include "common/ui/tui_button.h"

#include "base/error.h"
#include "common/mgr_res.h"
#include "common/transition_sp.h"

namespace gm {
namespace {

constexpr double PRESS_DEPTH = 2;
constexpr Color HALF_BRIGHT{0.5, 0.5, 0.5};

}  // namespace

TuiButton::TuiButton(Resources& resources, TransitionChains& transitions)
    : resources_(resources), transitions_(transitions) {}

void TuiButton::setEnabled(bool isEnabled) {
    // The earlier state is saved on every call, even an unchanged one: after two calls with false,
    // restoreEnabled leaves the button disabled.
    wasEnabled_ = std::exchange(isEnabled_, isEnabled);
    pushButton_->setEnabled(isEnabled);
    pushButton_->fill = isEnabled ? Color{} : HALF_BRIGHT;
    tui_all_type(TuiKind::Sprite, [&](TuiObject& picture) { picture.isGrey = !isEnabled; });
}

void TuiButton::setEnabledAni(bool isEnabled) {
    if (isEnabled == isEnabled_) return;
    setEnabled(isEnabled);
    if (!isEnabled) {
        alpha = 0.5;
    } else if (!std::exchange(isPopping_, true)) {
        // isPopping_ stays true through all four steps, 600 in total, so enabling again meanwhile
        // starts no second pop.
        transitions_.to(*this,
                        {{.time = 100, .xScale = 0.8, .yScale = 0.8},
                         {.time = 200, .xScale = 1.2, .yScale = 1.2, .alpha = 1},
                         {.time = 100, .xScale = 1, .yScale = 1, .alpha = 1},
                         {.time = 200}},
                        [this] { isPopping_ = false; });
    }
}

void TuiButton::changeButtonImage(const std::string& normal, const std::string& pressed) {
    pushButton_->removeSelf();
    makePushButton(normal, pressed, false);
}

void TuiButton::makePushButton(const std::string& normal, const std::string& pressed, bool sinks) {
    const TexturePtr normalLook = resources_.texture(normal);
    if (!normalLook) fail("no picture \"{}\"", normal);
    const TexturePtr pressedLook = pressed.empty() ? nullptr : resources_.texture(pressed);
    // A missing pressed picture is no error: the normal one then serves both states.
    pushButton_ = std::make_shared<PushButton>(normalLook, pressedLook ? pressedLook : normalLook);
    pushButton_->onEvent = [this, sinks](const TouchEvent& touch) {
        if (sinks && touch.phase != TouchPhase::Moved) y = orgY + (touch.phase == TouchPhase::Began ? PRESS_DEPTH : 0);
        report(TuiEvent::ofTouch(*this, touch));
    };
    // Index 0 keeps it beneath the button's other children, also after an image change.
    insert(0, pushButton_);
}

}  // namespace gm
