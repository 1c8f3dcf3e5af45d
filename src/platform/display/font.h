// An outline font: its measures, and the pictures of the glyphs lately drawn.
#pragma once

#include <SDL_ttf.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "base/file.h"
#include "platform/display/render_device.h"

namespace gm {

/// Measures are shares of the font size and take no account of pixels. Glyphs are white and share one texture, which is
/// started afresh when it is full.
class Font {
public:
    static constexpr int LARGEST_PIXEL_SIZE = 192;
    static constexpr int WIDEST_OUTLINE = 15;

    struct Glyph {
        PixelRect region;       ///< In the atlas; empty for a blank.
        int left = 0, top = 0;  ///< From the pen on the baseline.
    };

    /// Throws when the file is no font.
    Font(std::shared_ptr<RenderDevice> device, const Path& file);

    double ascent() const { return ascent_; }
    double lineHeight() const { return lineHeight_; }
    double advance(char32_t character);
    /// Whether the font holds a glyph of its own for the character, rather than drawing its box for a missing one.
    bool provides(char32_t character) const;

    /// With an outline, the glyph's eight copies that many pixels away, as one picture. Valid until the next call.
    Glyph glyph(char32_t character, int pixelSize, int outline);
    DeviceTexture& atlas();

private:
    struct FaceCloser {
        void operator()(TTF_Font* face) const;
    };
    using Face = std::unique_ptr<TTF_Font, FaceCloser>;

    static Face open(const Path& file, int hinting);
    Glyph render(char32_t character, int pixelSize, int outline);
    PixelRect store(const PixelBuffer& picture);

    std::shared_ptr<RenderDevice> device_;
    Face measuringFace_, drawingFace_;
    int drawingSize_ = 0;
    double ascent_, lineHeight_;
    std::unordered_map<char32_t, double> advances_;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    std::unique_ptr<DeviceTexture> atlas_;
    PixelRect shelf_;  ///< The filled part of the atlas row that takes the next glyph.
};

}  // namespace gm
