/*
 * Fits a string on one line of a label by measuring the laid-out text and cutting characters from
 * its end until one line is enough.
 */
#include "online/arena/arena_text.h"

#include "common/ui/ui_label.h"

namespace gm {
namespace {

constexpr std::string_view ELLIPSIS = "…";

/// Removes the last character, with all of its UTF-8 bytes.
void dropLastCharacter(std::string& text) {
    // UTF-8 continuation bytes look like 10xxxxxx: "é" (C3 A9) loses A9 in the loop and its lead
    // byte C3 after it.
    constexpr unsigned char CONTINUATION_MASK = 0xC0, CONTINUATION = 0x80;
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & CONTINUATION_MASK) == CONTINUATION) {
        text.pop_back();
    }
    if (!text.empty()) text.pop_back();
}

}  // namespace

void showOneLine(TuiLabel& label, std::string text) {
    label.setText(text);
    const auto* font = dynamic_cast<const FontLabel*>(&label);
    if (!font) return;
    while (font->textObject().lineCount() > 1 && !text.empty()) {
        dropLastCharacter(text);
        while (!text.empty() && text.back() == ' ') text.pop_back();
        label.setText(text + std::string(ELLIPSIS));
    }
}

}  // namespace gm
