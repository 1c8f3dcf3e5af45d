/*
 * Lays text out in content units and paints from that stored layout. arrangement() wraps the
 * string and places a pen for each glyph; line count, text width and painting all draw on it, and
 * setText() discards it when the string changes. paint() sends the outline glyphs before the
 * filled ones. paintGlyphs() chooses a pixel size from the canvas density and scales the glyph
 * images back to content units.
 */
#include "platform/display/text.h"

#include <algorithm>
#include <cmath>

#include "base/error.h"
#include "base/number.h"
#include "platform/display/canvas.h"
#include "platform/display/font.h"
#include "platform/display/line_breaks.h"

namespace gm {
namespace {

/// The share of a line's spare width that lies to its left.
double leadingShare(TextAlign align) {
    // With 40 units to spare, a line is moved right by 0, 20 or 40.
    return align == TextAlign::Left ? 0 : align == TextAlign::Center ? 0.5 : 1;
}

}  // namespace

Text::Text(std::string text, TextStyle style) : text_(std::move(text)), style_(std::move(style)) {
    // Checked once here, because layout and painting use the font without a test. The message
    // reads text_, as the parameter has been moved from.
    if (!style_.font) fail("the text '{}' has no font", text_);
}

void Text::setText(std::string text) {
    // Setting the same text again keeps the layout, so it costs no more than a comparison.
    if (text == text_) return;
    text_ = std::move(text);
    arrangement_.reset();
}

const std::string& Text::text() const {
    return text_;
}

const TextStyle& Text::style() const {
    return style_;
}

int Text::lineCount() const {
    return arrangement().lineCount;
}

double Text::textWidth() const {
    return arrangement().widestLine;
}

// The reference stays good until setText() drops the layout.
const Text::Arrangement& Text::arrangement() const {
    if (arrangement_) return *arrangement_;
    Font& font = *style_.font;
    // The next character is ignored, so spacing does not depend on pairs. Wrapping and pen
    // movement share this function, which keeps line widths and glyph positions in agreement.
    const auto advance = [&](char32_t character, char32_t /*next*/) { return font.advance(character) * style_.size; };
    const std::vector<WrappedLine> lines = wrapLines(text_, style_.width, advance);

    Arrangement result{.lineCount = static_cast<int>(lines.size())};
    for (const WrappedLine& line : lines) result.widestLine = std::max(result.widestLine, line.width);
    // Without a wrapping width, shorter lines are aligned against the widest one.
    const double blockWidth = style_.width > 0 ? style_.width : result.widestLine;
    Point pen{.y = font.ascent() * style_.size};
    for (const WrappedLine& line : lines) {
        pen.x = (blockWidth - line.width) * leadingShare(style_.align);
        for (const char32_t character : line.characters) {
            // A space moves the pen but leaves nothing to paint.
            if (character != U' ') result.glyphs.push_back({character, pen});
            pen.x += advance(character, 0);
        }
        pen.y += font.lineHeight() * style_.size;
    }
    return arrangement_.emplace(std::move(result));
}

Box Text::localBounds() const {
    return anchoredBox({style_.width > 0 ? style_.width : textWidth(),
                        style_.height > 0 ? style_.height : lineCount() * style_.font->lineHeight() * style_.size});
}

void Text::paint(Canvas& canvas) {
    const Box bounds = localBounds();
    // Glyphs may overhang their line box, so the visibility test allows one font size on every
    // side.
    const Box reach{bounds.x - style_.size, bounds.y - style_.size, bounds.width + 2 * style_.size,
                    bounds.height + 2 * style_.size};
    if (style_.size <= 0 || !canvas.shows(reach)) return;
    const Canvas::Scope scope(canvas);
    // Cuts at the bottom alone; the other sides keep the overhang. For size 14 and bounds from 0
    // to 20, the clip starts at -14 and is 34 high.
    if (style_.height > 0) canvas.clip({reach.x, reach.y, reach.width, bounds.bottom() - reach.y});
    if (style_.outline) {
        const Canvas::Scope outlineScope(canvas);
        canvas.ignoreNodeFill();
        // The outline has its own colour but takes the fill's opacity, so it fades along with the
        // text.
        canvas.tint({.a = fill.a});
        paintGlyphs(canvas, bounds, true, *style_.outline);
    }
    paintGlyphs(canvas, bounds, false, {});
}

void Text::paintGlyphs(Canvas& canvas, const Box& bounds, bool asOutline, Color color) const {
    Font& font = *style_.font;
    const double size = style_.size;
    // Size 14 at density 2 asks for 28 pixels. Past the font's largest size the density is lowered
    // instead, and the glyph is stretched to fit. The size must be above zero, which paint() has
    // checked.
    const double density = std::min(canvas.density(), Font::LARGEST_PIXEL_SIZE / size);
    const int pixelSize = std::max(1, toInt(roundHalfUp(size * density)));
    // One content unit in whole pixels, so density 2.5 gives 3, within what the font allows.
    const int outline = asOutline ? std::clamp(toInt(roundHalfUp(density)), 1, Font::WIDEST_OUTLINE) : 0;
    for (const PlacedGlyph& placed : arrangement().glyphs) {
        const Point pen{bounds.x + placed.pen.x, bounds.y + placed.pen.y};
        // A generous box from 1.5 sizes above the baseline to half a size below it, so glyphs out
        // of sight are never requested from the font.
        if (!canvas.shows({pen.x - size / 2, pen.y - 1.5 * size, 2 * size, 2 * size})) continue;
        const Font::Glyph glyph = font.glyph(placed.character, pixelSize, outline);
        const Box target{pen.x + glyph.left / density, pen.y + glyph.top / density, glyph.region.width / density,
                         glyph.region.height / density};
        canvas.drawPixels(font.atlas(), glyph.region, target, color);
    }
}

}  // namespace gm
