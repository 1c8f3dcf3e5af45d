/*
 * Fills numbered placeholders and implements the two kinds of label on top of their text nodes.
 * setTextParams works from a stored template, not from the text on show, so that the placeholders
 * are still there for the next values.
 */
#include "common/ui/ui_label.h"

#include <algorithm>

#include "common/text_utils.h"

namespace gm {
namespace {

constexpr std::size_t PLACEHOLDER_COUNT = 12;

}  // namespace

std::string fillTemplate(std::string text, const List& values) {
    // An absent value leaves its placeholder standing: "{1}/{2}" with "a" and an absent second
    // value gives "a/{2}". A first value that itself contains "{2}" has that filled in the next
    // round.
    for (std::size_t index = 0; index < std::min(values.size(), PLACEHOLDER_COUNT); ++index) {
        if (values[index].isAbsent()) continue;
        text = replaceAll(text, '{' + std::to_string(index + 1) + '}', values[index].toText());
    }
    return text;
}

std::string TuiLabel::setTextParams(const List& values) {
    if (!template_) template_ = getText();
    setText(fillTemplate(*template_, values));
    return getText();
}

void TuiLabel::setColor(Color color) {
    const auto channel = [](double value) { return std::min(value, 1.0); };
    textNode().fill = {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

FontLabel::FontLabel(const std::string& text, TextStyle style, Color color, Point anchor)
    : text_(add<Text>(text.empty() ? " " : text, std::move(style))) {
    template_ = text;
    text_->fill = color;
    text_->anchorX = anchor.x;
    // The node's anchor counts downward, so 0.25 becomes 0.75.
    text_->anchorY = 1 - anchor.y;
}

void FontLabel::setText(std::string text, std::optional<double>) {
    text_->setText(std::move(text));
}

void FontLabel::clearStroke() {
    TextStyle style = text_->style();
    style.outline.reset();
    // The new node is built from the old one's text before text_ is replaced. A reference taken
    // earlier from textObject() still means the old node.
    const auto outlined = std::exchange(text_, add<Text>(text_->text(), style));
    text_->fill = outlined->fill;
    text_->anchorX = outlined->anchorX;
    text_->anchorY = outlined->anchorY;
    outlined->removeSelf();
}

BitmapLabel::BitmapLabel(const std::string& text, std::shared_ptr<const BitmapFont> font, double anchorX)
    : text_(add<BitmapText>(std::move(font), text)) {
    text_->anchorX = anchorX;
}

void BitmapLabel::setText(std::string text, std::optional<double> wrapWidth) {
    text_->setText(std::move(text), wrapWidth);
}

}  // namespace gm
