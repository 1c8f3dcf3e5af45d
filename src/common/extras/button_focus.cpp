#include "common/extras/button_focus.h"

#include <cmath>

namespace gm {
namespace {

/// A finger that drifts this far over a dragging parent is scrolling it, not pressing the button.
constexpr double DRAG_LEAST_WAY = 3;

bool isInside(const Box& box, const TouchEvent& event) {
    return event.x >= box.x && event.x <= box.right() && event.y >= box.y && event.y <= box.bottom();
}

bool report(ButtonTouch& button, ButtonPhase phase, const TouchEvent& event) {
    if (button.onEvent) return button.onEvent({button.id, button.isActive, &button, phase});
    const TouchListener& listener = phase == ButtonPhase::Press ? button.onPress : button.onRelease;
    return !listener || listener(event);
}

}  // namespace

bool ButtonFocus::handle(ButtonTouch& button, const TouchEvent& event) {
    bool result = true;
    if (event.phase == TouchPhase::Began) {
        result = report(button, ButtonPhase::Press, event);
        btnPress.emit(button);
        if (!button.inDragParent) button.isFocus = true;
        focus_ = &button;
    } else if (button.isFocus || (button.inDragParent && focus_ == &button)) {
        if (event.phase == TouchPhase::Ended || event.phase == TouchPhase::Cancelled) {
            const double drift = std::abs(event.x - event.xStart) + std::abs(event.y - event.yStart);
            if (event.phase == TouchPhase::Ended && isInside(button.bounds, event) &&
                (!button.inDragParent || drift < DRAG_LEAST_WAY)) {
                result = report(button, ButtonPhase::Release, event);
            }
            if (!button.inDragParent) button.isFocus = false;
            focus_ = nullptr;
        }
    }
    return result && !button.inDragParent;
}

}  // namespace gm
