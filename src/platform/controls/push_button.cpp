/*
 * Turns touches on a picture into press reports and swaps its texture while the finger is held
 * inside. The held flag carries a press from one touch event to the next, and the listener is told
 * last, after the button's own state is settled.
 */
#include "platform/controls/push_button.h"

namespace gm {

PushButton::PushButton(TexturePtr normal, TexturePtr pressed)
    : normal_(std::move(normal)), pressed_(pressed ? std::move(pressed) : normal_), picture_(add<Image>(normal_)) {
    onTouch = [this](const TouchEvent& event) { return handleTouch(event); };
}

void PushButton::setEnabled(bool isEnabled) {
    isEnabled_ = isEnabled;
    if (!isEnabled) showPressed(false);
}

bool PushButton::isEnabled() const {
    return isEnabled_;
}

void PushButton::onRemoved() {
    onEvent = nullptr;
}

void PushButton::showPressed(bool isPressed) {
    if (!normal_) return;
    // The new texture is fitted to the present size, whatever its own.
    const Box bounds = picture_->localBounds();
    const TexturePtr& texture = isPressed ? pressed_ : normal_;
    picture_->setSource(texture, texture->bounds());
    picture_->setSize({bounds.width, bounds.height});
}

bool PushButton::handleTouch(const TouchEvent& event) {
    if (event.phase == TouchPhase::Tap) return true;
    if (event.phase == TouchPhase::Began) {
        isHeld_ = isEnabled_;
        if (isHeld_) captureTouch();
    }
    // A drag that only passes over the button, or over a disabled one, may belong to a scroll view around it.
    if (!isHeld_) return event.phase != TouchPhase::Moved;

    const bool isInside = isEnabled_ && localBounds().contains(contentToLocal({event.x, event.y}));
    isHeld_ = event.phase == TouchPhase::Began || event.phase == TouchPhase::Moved;
    showPressed(isHeld_ && isInside);
    // A button disabled in mid-press stays silent while the finger moves; the end is still
    // reported, as Cancelled, because isInside is then false.
    if (isHeld_ && !isEnabled_) return true;

    TouchEvent report = event;
    if (event.phase == TouchPhase::Ended && !isInside) report.phase = TouchPhase::Cancelled;
    // Calling a copy lets the listener clear or replace onEvent while it runs.
    if (const auto listener = onEvent) listener(report);
    return true;
}

}  // namespace gm
