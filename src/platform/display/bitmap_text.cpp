/*
 * Reads a bitmap font from a text descriptor, then lays out and paints text with its glyphs. The
 * descriptor is read in one pass, so a page line has to come before the char lines that refer to
 * it. setText breaks the text into lines and stores a place for each visible glyph; paint only
 * replays those places. They point into the font's glyph table, which stays alive because the text
 * shares ownership of the font.
 */
#include "platform/display/bitmap_text.h"

#include <algorithm>
#include <sstream>

#include "base/error.h"
#include "base/fields.h"
#include "platform/display/canvas.h"
#include "platform/display/display.h"
#include "platform/display/line_breaks.h"

namespace gm {
namespace {

/// The name=value pairs of a descriptor line. A value with spaces stands in double quotes.
Record pairsOf(std::string_view line) {
    // Each round takes the word before the next equals sign as the name, then cuts the value off
    // the line. From page id=0 file="a b.png" come id with 0 and file with a b.png. An equals sign
    // inside a value is cut off with it, so it starts no new pair.
    Record pairs;
    for (auto equals = line.find('='); equals != std::string_view::npos; equals = line.find('=')) {
        // Without a blank before the name, find_last_of returns npos, and adding 1 wraps that to
        // 0, the start of the line.
        const std::size_t nameStart = line.find_last_of(" \t", equals) + 1;
        const std::string_view name = line.substr(nameStart, equals - nameStart);
        line.remove_prefix(equals + 1);
        const bool isQuoted = line.starts_with('"');
        if (isQuoted) line.remove_prefix(1);
        // If the closing quote or blank is missing, the value runs to the end of the line.
        const std::string_view value = line.substr(0, line.find_first_of(isQuoted ? "\"" : " \t\r"));
        line.remove_prefix(value.size());
        pairs.set(name, value);
    }
    return pairs;
}

TexturePtr loadPage(Display& display, const Path& folder, const Fields& page) {
    const std::string file = page.text("file");
    // The name is checked before it is joined, because joining an absolute path would discard the
    // folder. A refused name and a picture that does not load are reported alike.
    TexturePtr texture = isSafeRelativePath(file) ? display.loadTexture(folder / file) : nullptr;
    if (!texture) page.reject("file", "names no picture");
    return texture;
}

}  // namespace

BitmapFont::BitmapFont(Display& display, const Path& descriptor, double spaceAdvance) {
    const std::optional<std::string> bytes = readFile(descriptor);
    if (!bytes) fail("{}: cannot be read", descriptor.string());

    // Needed only while reading: each glyph shares its page's texture, so a page that no glyph
    // uses is not kept here.
    std::map<int, TexturePtr> pages;
    std::istringstream lines(*bytes);
    for (std::string line; std::getline(lines, line);) {
        // Lines of a kind not handled below, such as info, are passed over.
        const std::string kind = line.substr(0, line.find_first_of(" \t"));
        const Value pairs = pairsOf(line);
        const Fields fields(pairs, descriptor.string() + ": " + kind);
        if (kind == "common") {
            lineHeight_ = fields.number("lineHeight");
        } else if (kind == "page") {
            pages[fields.whole("id")] = loadPage(display, descriptor.parent_path(), fields);
        } else if (kind == "char") {
            // Looking up an unknown page number inserts a null entry, which the next line rejects.
            const TexturePtr& page = pages[fields.whole("page", 0)];
            if (!page) fields.reject("page", "names no page");
            glyphs_[fields.whole("id")] = {
                page,
                {fields.number("x"), fields.number("y"), fields.number("width"), fields.number("height")},
                {fields.number("xoffset", 0), fields.number("yoffset", 0)},
                fields.number("xadvance")};
        } else if (kind == "kerning") {
            kernings_[{fields.whole("first"), fields.whole("second")}] = fields.number("amount");
        }
    }
    // Checked before the space is added below, which would otherwise make a font without glyphs
    // look filled.
    if (lineHeight_ <= 0 || glyphs_.empty()) fail("{}: describes no bitmap font", descriptor.string());
    // Replaces any space that the descriptor defines. It has no page, so it moves the pen without
    // being painted.
    glyphs_[U' '] = {.advance = spaceAdvance};
}

const BitmapFont::Glyph* BitmapFont::glyph(char32_t character) const {
    const auto found = glyphs_.find(character);
    return found == glyphs_.end() ? nullptr : &found->second;
}

// An advance of 10 with a kerning of -2 for the pair moves the pen by 8. A character that the font
// lacks takes no room at all.
double BitmapFont::advance(char32_t character, char32_t next) const {
    const Glyph* own = glyph(character);
    if (!own) return 0;
    const auto kerning = kernings_.find({character, next});
    return own->advance + (kerning == kernings_.end() ? 0 : kerning->second);
}

BitmapText::BitmapText(std::shared_ptr<const BitmapFont> font, std::string text) : font_(std::move(font)) {
    setText(std::move(text));
}

void BitmapText::setText(std::string text, std::optional<double> wrapWidth) {
    text_ = std::move(text);
    wrapWidth_ = wrapWidth.value_or(wrapWidth_);
    glyphs_.clear();
    // The height grows line by line and doubles as the top of the line being placed, so it must
    // start from zero.
    size_ = {};
    const auto advance = [this](char32_t character, char32_t next) { return font_->advance(character, next); };
    for (const WrappedLine& line : wrapLines(text_, wrapWidth_, advance)) {
        // Starting half a width to the left centres the line: one of 100 runs from -50 to 50.
        double pen = -line.width / 2;
        for (std::size_t index = 0; index < line.characters.size(); ++index) {
            const BitmapFont::Glyph* glyph = font_->glyph(line.characters[index]);
            if (glyph && glyph->page)
                glyphs_.push_back({glyph, {pen + glyph->offset.x, size_.height + glyph->offset.y}});
            // The pen moves for unpainted characters too. The last character of a line looks one
            // place past the end for its follower, so the characters need a terminator there, as a
            // string has.
            pen += advance(line.characters[index], line.characters[index + 1]);
        }
        // Every line adds the full line height, whatever its glyphs measure: with a height of 20,
        // the second line starts at 20 and the block ends at 40.
        size_ = {std::max(size_.width, line.width), size_.height + font_->lineHeight()};
    }
}

const std::string& BitmapText::text() const {
    return text_;
}

// The anchor is applied here and not in the stored places, so changing it needs no new layout.
Box BitmapText::localBounds() const {
    return anchoredBox(size_);
}

void BitmapText::paint(Canvas& canvas) {
    const Box bounds = localBounds();
    for (const auto& [glyph, corner] : glyphs_) {
        // One texel covers one unit, so the size on screen is set by the node's scale alone.
        canvas.drawTexture(
            *glyph->page, glyph->region,
            {bounds.centre().x + corner.x, bounds.y + corner.y, glyph->region.width, glyph->region.height});
    }
}

}  // namespace gm
