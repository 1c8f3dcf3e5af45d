// Text in a bitmap font.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/file.h"
#include "platform/display/node.h"

namespace gm {

class Display;

/// Glyph pictures, read from a descriptor with info, common, page, char and kerning lines.
class BitmapFont {
public:
    /// Throws when the descriptor or a page is missing or malformed.
    BitmapFont(Display& display, const Path& descriptor, double spaceAdvance);
};

/// A block of centred lines, as wide as the widest, placed by the node's anchor.
class BitmapText : public Node {
public:
    BitmapText(std::shared_ptr<const BitmapFont> font, std::string text);

    /// Without a wrap width the last one stays.
    void setText(std::string text, std::optional<double> wrapWidth = {});
    const std::string& text() const;

    Box localBounds() const override;
    void paint(Canvas& canvas) override;
};

}  // namespace gm
