// A picture that can be pressed.
#pragma once

#include "platform/display/image.h"

namespace gm {

/// Centred on its origin. It captures a touch that begins on it and shows the pressed picture while the finger is
/// inside. A release inside is reported as Ended; any other end of the press as Cancelled. A disabled button swallows
/// touches and reports nothing.
class PushButton : public Group {
public:
    PushButton(TexturePtr normal, TexturePtr pressed);

    std::function<void(const TouchEvent&)> onEvent;

    void setEnabled(bool isEnabled);
    bool isEnabled() const;

protected:
    void onRemoved() override;

private:
    bool handleTouch(const TouchEvent& event);
    void showPressed(bool isPressed);

    TexturePtr normal_, pressed_;
    ImagePtr picture_;
    bool isEnabled_ = true;
    bool isHeld_ = false;
};

}  // namespace gm
