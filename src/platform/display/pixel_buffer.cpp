/*
 * Loads, saves and alters pixels in memory, and leaves format conversion and scaling to SDL. The
 * surfaces that surfaceOver makes point into a buffer's vector, so the buffer must outlive them
 * and keep its size meanwhile.
 */
#include "platform/display/pixel_buffer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "base/error.h"
#include "base/number.h"
#include "platform/display/geometry.h"

namespace gm {
namespace {

/// A surface that borrows the buffer's pixels.
SurfacePtr surfaceOver(const PixelBuffer& buffer) {
    // SDL asks for a mutable pointer even where the buffer is only read, as in savePng.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Bgra*>(buffer.pixels.data()), buffer.width,
                                                          buffer.height, 32, buffer.pitch(), SDL_PIXELFORMAT_BGRA32));
    if (!surface) fail("cannot make a surface: {}", SDL_GetError());
    return surface;
}

}  // namespace

void SurfaceDeleter::operator()(SDL_Surface* surface) const {
    SDL_FreeSurface(surface);
}

PixelBuffer::PixelBuffer(int width, int height)
    : width(width), height(height), pixels(static_cast<std::size_t>(width) * height) {}

PixelBuffer::PixelBuffer(SDL_Surface& surface) : PixelBuffer(surface.w, surface.h) {
    // Without blending, the blit copies opacity along with colour instead of mixing the pixels
    // into the transparent buffer. The mode stays set on the caller's surface.
    SDL_SetSurfaceBlendMode(&surface, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(&surface, nullptr, surfaceOver(*this).get(), nullptr);
}

std::optional<PixelBuffer> PixelBuffer::load(const Path& file) {
    const SurfacePtr surface(IMG_Load(file.c_str()));
    if (!surface || surface->w <= 0 || surface->h <= 0) return std::nullopt;
    return PixelBuffer(*surface);
}

bool PixelBuffer::savePng(const Path& file) const {
    return IMG_SavePNG(surfaceOver(*this).get(), file.c_str()) == 0;
}

PixelBuffer PixelBuffer::halved() const {
    // A side of 1 stays 1, and an odd side rounds down: 5 by 1 becomes 2 by 1.
    PixelBuffer half(std::max(1, width / 2), std::max(1, height / 2));
    SDL_SoftStretchLinear(surfaceOver(*this).get(), nullptr, surfaceOver(half).get(), nullptr);
    return half;
}

void PixelBuffer::makeGrey() {
    for (Bgra& pixel : pixels) {
        if (pixel.a > 0) pixel.r = pixel.g = pixel.b = luminanceOf(pixel);
    }
}

void PixelBuffer::unpremultiply() {
    for (Bgra& pixel : pixels) {
        // Opaque pixels would not change, and wholly zero ones would lead to a division by 0.
        if (pixel.a == FULL_CHANNEL || (pixel.a | pixel.r | pixel.g | pixel.b) == 0) continue;
        // Added light brings colour but no opacity, and would otherwise be lost.
        pixel.a = std::max({pixel.a, pixel.r, pixel.g, pixel.b});
        // Opacity is now at least as large as each channel, so no result exceeds 255. Red 50 at
        // opacity 100 becomes 127; red 200 at opacity 0 becomes 255 at opacity 200.
        pixel.r = pixel.r * FULL_CHANNEL / pixel.a;
        pixel.g = pixel.g * FULL_CHANNEL / pixel.a;
        pixel.b = pixel.b * FULL_CHANNEL / pixel.a;
    }
}

std::uint8_t luminanceOf(Bgra pixel) {
    const Color channels{static_cast<double>(pixel.r), static_cast<double>(pixel.g), static_cast<double>(pixel.b)};
    // The channels go in as 0 to 255, and the weights add up to 1, so the result fits a byte.
    return static_cast<std::uint8_t>(roundHalfUp(channels.luminance()));
}

}  // namespace gm
