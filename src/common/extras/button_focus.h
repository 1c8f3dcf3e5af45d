// Touch handling for a button made of plain fields rather than an ImageButton: presses, releases inside the button,
// and buttons that sit in something the finger drags, which leave the touch to it.
#pragma once

#include <optional>
#include <string>

#include "base/event_signal.h"
#include "common/ui/ui_image_button.h"

namespace gm {

struct ButtonTouch;

/// What a button's onEvent hears.
struct ButtonTouchEvent {
    std::optional<std::string> id;
    bool isActive = true;
    ButtonTouch* target = nullptr;
    ButtonPhase phase = ButtonPhase::Press;
};

/// A callback's result says whether the touch is swallowed. With onEvent, onPress and onRelease are not called.
struct ButtonTouch {
    std::optional<std::string> id;
    Box bounds;  ///< On the screen; a touch on its edge is inside.
    bool isActive = true;
    bool inDragParent = false;  ///< Its parent scrolls with the finger, so the button answers no touch.
    bool isFocus = false;       ///< Holds the touch that began on it. Kept false in a dragging parent.
    std::function<bool(const ButtonTouchEvent&)> onEvent;
    TouchListener onPress, onRelease;
};

/// The one button that holds the touch, shared by all the buttons it handles. It only compares the button it keeps,
/// so a button may go away while it holds the touch.
class ButtonFocus {
public:
    /// Heard on every press, before the button takes the touch.
    Signal<ButtonTouch&> btnPress;

    /// Returns whether the touch is consumed.
    bool handle(ButtonTouch& button, const TouchEvent& event);
    const ButtonTouch* focus() const { return focus_; }

private:
    const ButtonTouch* focus_ = nullptr;
};

}  // namespace gm
