/*
 * Hands typed, composed and pressed input to the one focused field and drops it when there is
 * none; the field is held weakly, so one that was destroyed or removed loses the keyboard without
 * having to say so.
 */
#include "platform/keyboard.h"

#include "platform/controls/text_field.h"

namespace gm {

void Keyboard::setFocus(TextField* field) {
    const auto previous = focus();
    if (previous.get() == field) return;
    const auto next = field ? field->handle<TextField>() : nullptr;
    // Set before the notices, which may call setFocus again.
    focus_ = next;
    if (previous) previous->setFocused(false);
    // The field that lost the keyboard may have passed it on to a third.
    if (next && next == focus()) next->setFocused(true);
}

std::shared_ptr<TextField> Keyboard::focus() const {
    const auto field = focus_.lock();
    return field && !field->isRemoved() ? field : nullptr;
}

void Keyboard::type(std::string_view text) {
    if (const auto field = focus()) field->enter(text);
}

void Keyboard::compose(std::string_view text) {
    if (const auto field = focus()) field->compose(text);
}

void Keyboard::press(EditKey key) {
    if (const auto field = focus()) field->press(key);
}

}  // namespace gm
