// Pixels in main memory, for the few things that a renderer cannot do itself.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "base/file.h"

struct SDL_Surface;

namespace gm {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const;
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

/// Laid out in memory as SDL_PIXELFORMAT_BGRA32.
struct Bgra {
    std::uint8_t b = 0, g = 0, r = 0, a = 0;
};
constexpr int FULL_CHANNEL = 255;

struct PixelBuffer {
    /// Transparent.
    PixelBuffer(int width, int height);
    explicit PixelBuffer(SDL_Surface& surface);
    /// Nothing when the file is missing or is no picture.
    static std::optional<PixelBuffer> load(const Path& file);
    bool savePng(const Path& file) const;

    int width, height;
    std::vector<Bgra> pixels;

    Bgra& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    const Bgra& at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    int pitch() const { return width * static_cast<int>(sizeof(Bgra)); }

    /// Each pixel is the mean of four.
    PixelBuffer halved() const;
    void makeGrey();
    /// Drawing onto transparency leaves colours multiplied by their opacity; this undoes it.
    void unpremultiply();
};

std::uint8_t luminanceOf(Bgra pixel);

}  // namespace gm
