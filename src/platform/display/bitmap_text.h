// Text in a bitmap font.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/file.h"
#include "platform/display/node.h"
#include "platform/display/texture.h"

namespace gm {

class Display;

/// Glyph pictures, read from a descriptor with info, common, page, char and kerning lines.
class BitmapFont {
public:
    /// Throws when the descriptor or a page is missing or malformed.
    BitmapFont(Display& display, const Path& descriptor, double spaceAdvance);

    struct Glyph {
        TexturePtr page;
        Box region;
        Point offset;
        double advance = 0;
    };

    /// Null for a character that the font lacks.
    const Glyph* glyph(char32_t character) const;
    /// How far the pen moves after a character that `next` follows.
    double advance(char32_t character, char32_t next) const;
    double lineHeight() const { return lineHeight_; }

private:
    std::map<char32_t, Glyph> glyphs_;
    std::map<std::pair<char32_t, char32_t>, double> kernings_;
    double lineHeight_ = 0;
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

private:
    struct PlacedGlyph {
        const BitmapFont::Glyph* glyph;
        Point corner;  ///< From the middle of the block's top edge.
    };

    std::shared_ptr<const BitmapFont> font_;
    std::string text_;
    double wrapWidth_ = 0;
    std::vector<PlacedGlyph> glyphs_;
    Size size_;
};

}  // namespace gm
