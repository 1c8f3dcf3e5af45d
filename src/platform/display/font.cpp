/*
 * Measures characters and renders them, white, into a texture atlas shared by all sizes and
 * outlines of one font. Measuring uses a face of fixed size without hinting, so advances are
 * fractions of the font size and do not depend on what is drawn. Drawing uses a second face whose
 * size changes on demand. A glyph is looked up first, then rendered, trimmed to its ink, outlined
 * and stored on a shelf of the atlas; when the atlas is full, all glyphs are forgotten and it
 * fills again from the top.
 */
#include "platform/display/font.h"

#include <algorithm>
#include <utility>

#include "base/error.h"

namespace gm {
namespace {

// An advance of 128 at this size is stored as 0.5, which makes 10 pixels at size 20.
constexpr int MEASURING_SIZE = 256;
constexpr int ATLAS_SIDE = 1024;

PixelRect inkOf(const PixelBuffer& picture) {
    // Right and bottom are exclusive. A picture without ink keeps these starting values and yields
    // a negative size, which render takes as empty.
    int left = picture.width, top = picture.height, right = 0, bottom = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (picture.at(x, y).a == 0) continue;
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x + 1);
            bottom = y + 1;
        }
    }
    return {left, top, right - left, bottom - top};
}

/// Lays the ink of a glyph over what the white picture already holds.
void stamp(PixelBuffer& picture, int left, int top, const PixelBuffer& glyph, const PixelRect& ink) {
    for (int y = 0; y < ink.height; ++y) {
        const Bgra* from = &glyph.at(ink.x, ink.y + y);
        Bgra* to = &picture.at(left, top + y);
        // Only opacity changes; the colour stays white. Each stamp covers a share of what is still
        // clear, so overlaps cannot pass 255: 128 over 128 gives 128 + 63 = 191.
        for (int x = 0; x < ink.width; ++x) to[x].a += (FULL_CHANNEL - to[x].a) * from[x].a / FULL_CHANNEL;
    }
}

}  // namespace

// The library counts its users, so each face keeps it running for as long as it needs it.
Font::Face Font::open(const Path& file, int hinting) {
    if (TTF_Init() != 0) fail("cannot start the font library: {}", TTF_GetError());
    Face face(TTF_OpenFont(file.c_str(), MEASURING_SIZE));
    if (!face) {
        // An empty face never runs its closer, so this start of the library has to be undone by
        // hand.
        TTF_Quit();
        fail("{}: cannot be opened as a font", file.string());
    }
    TTF_SetFontHinting(face.get(), hinting);
    return face;
}

void Font::FaceCloser::operator()(TTF_Font* face) const {
    // The face must be closed while the library is still running.
    TTF_CloseFont(face);
    TTF_Quit();
}

Font::Font(std::shared_ptr<RenderDevice> device, const Path& file)
    : device_(std::move(device)),
      measuringFace_(open(file, TTF_HINTING_NONE)),
      drawingFace_(open(file, TTF_HINTING_LIGHT)),
      ascent_(static_cast<double>(TTF_FontAscent(measuringFace_.get())) / MEASURING_SIZE),
      lineHeight_(static_cast<double>(TTF_FontHeight(measuringFace_.get())) / MEASURING_SIZE) {}

double Font::advance(char32_t character) {
    // One lookup both finds and reserves the entry. If the metrics cannot be had, the advance
    // stays 0 and is remembered as such.
    const auto [known, isNew] = advances_.try_emplace(character);
    if (isNew) {
        int advance = 0;
        TTF_GlyphMetrics32(measuringFace_.get(), character, nullptr, nullptr, nullptr, nullptr, &advance);
        known->second = static_cast<double>(advance) / MEASURING_SIZE;
    }
    return known->second;
}

bool Font::provides(char32_t character) const {
    return TTF_GlyphIsProvided32(measuringFace_.get(), character) != 0;
}

DeviceTexture& Font::atlas() {
    // Made on first use, so a font that only measures takes no texture.
    if (!atlas_) {
        atlas_ = std::make_unique<DeviceTexture>(device_, ATLAS_SIDE, ATLAS_SIDE);
        atlas_->setSmooth(true);
    }
    return *atlas_;
}

Font::Glyph Font::glyph(char32_t character, int pixelSize, int outline) {
    // Distinct looks need an outline from 0 to WIDEST_OUTLINE; a larger one would run into the
    // next pixel size. The character fills the low 32 bits.
    const std::uint64_t look = pixelSize * (WIDEST_OUTLINE + 1) + outline;
    const std::uint64_t key = look << 32U | character;
    if (const auto known = glyphs_.find(key); known != glyphs_.end()) return known->second;
    // Rendering finishes before the entry is added, since store may clear the map on the way. It
    // may also reuse the place of a glyph returned earlier, so don't keep glyphs across calls.
    const Glyph rendered = render(character, pixelSize, outline);
    return glyphs_[key] = rendered;
}

Font::Glyph Font::render(char32_t character, int pixelSize, int outline) {
    TTF_Font* face = drawingFace_.get();
    if (std::exchange(drawingSize_, pixelSize) != pixelSize) TTF_SetFontSize(face, pixelSize);
    const SurfacePtr surface(
        TTF_RenderGlyph32_Blended(face, character, {FULL_CHANNEL, FULL_CHANNEL, FULL_CHANNEL, FULL_CHANNEL}));
    if (!surface) return {};
    const PixelBuffer rendered(*surface);
    const PixelRect ink = inkOf(rendered);
    // A character without ink, such as a space, gives an empty glyph, which is cached like any
    // other.
    if (ink.isEmpty()) return {};

    const int margin = outline + 1;  // The clear rim keeps neighbours in the atlas out of a stretched glyph.
    PixelBuffer picture(ink.width + 2 * margin, ink.height + 2 * margin);
    // Clear pixels are white too, so that smoothing at the edges does not mix in a dark colour.
    std::ranges::fill(picture.pixels, Bgra{FULL_CHANNEL, FULL_CHANNEL, FULL_CHANNEL, 0});
    // An outline of 2 stamps the ink at -2, 0 and 2 both ways, nine times in all; without an
    // outline the step of 1 gives a single stamp.
    const int step = std::max(outline, 1);
    for (int down = -outline; down <= outline; down += step) {
        for (int across = -outline; across <= outline; across += step) {
            stamp(picture, margin + across, margin + down, rendered, ink);
        }
    }

    // The library grows its surface to the left and upward for a glyph that overhangs the pen or the line.
    int leftmost = 0, highest = 0;
    TTF_GlyphMetrics32(face, character, &leftmost, nullptr, nullptr, &highest, nullptr);
    // The offsets lead from the pen and the baseline to the picture's corner. With ink.y 5, ascent
    // 20, highest 15 and margin 1, the top lies at 5 - 20 - 1 = -16.
    return {store(picture), ink.x + std::min(leftmost, 0) - margin,
            ink.y - std::max(TTF_FontAscent(face), highest) - margin};
}

PixelRect Font::store(const PixelBuffer& picture) {
    // The shelf's width is what is already taken and its height that of its tallest picture. A
    // picture that does not fit beside the others starts a new shelf right below.
    if (shelf_.width + picture.width > ATLAS_SIDE) shelf_ = {.y = shelf_.bottom()};
    if (shelf_.y + picture.height > ATLAS_SIDE) {
        // Old places are about to be overwritten, so every cached glyph has to go with them.
        glyphs_.clear();
        shelf_ = {};
    }
    const PixelRect place{shelf_.width, shelf_.y, picture.width, picture.height};
    atlas().write(place.x, place.y, picture);
    shelf_.width += picture.width;
    shelf_.height = std::max(shelf_.height, picture.height);
    return place;
}

}  // namespace gm
