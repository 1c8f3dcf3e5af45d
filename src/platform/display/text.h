// Text in an outline font, coloured by the node's fill.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/node.h"

namespace gm {

/// A typeface with its glyph cache. Display::font makes them.
class Font;
using FontPtr = std::shared_ptr<Font>;

enum class TextAlign { Left, Center, Right };

struct TextStyle {
    FontPtr font;
    double size = 14;
    double width = 0;   ///< Lines wrap at this width, which is then the text's width; 0 never wraps.
    double height = 0;  ///< The text is cut at this height, which is then its height; 0 follows the text.
    TextAlign align = TextAlign::Left;
    std::optional<Color> outline;  ///< Copies in this colour lie beneath the text, one unit away in eight directions.
};

/// Glyphs are rendered at the size they have on the glass, so text is sharp at any window size and node scale. Lines
/// are laid out in content units, so they break at the same places in every window.
class Text : public Node {
public:
    Text(std::string text, TextStyle style);

    void setText(std::string text);
    const std::string& text() const;
    const TextStyle& style() const;
    int lineCount() const;
    /// The width of the widest line.
    double textWidth() const;

    Box localBounds() const override;
    void paint(Canvas& canvas) override;

private:
    struct PlacedGlyph {
        char32_t character;
        Point pen;  ///< On the baseline, from the text's top-left corner.
    };
    struct Arrangement {
        std::vector<PlacedGlyph> glyphs;
        int lineCount = 0;
        double widestLine = 0;
    };

    const Arrangement& arrangement() const;
    void paintGlyphs(Canvas& canvas, const Box& bounds, bool asOutline, Color color) const;

    std::string text_;
    TextStyle style_;
    mutable std::optional<Arrangement> arrangement_;  ///< Made when first needed.
};

}  // namespace gm
