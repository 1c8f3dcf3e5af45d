#include "platform/display/texture.h"

#include <climits>

#include "platform/display/render_device.h"

namespace gm {
namespace {

constexpr std::size_t MOST_PHOTO_PIXELS = std::size_t{2048} * 1024;

/// One bit a pixel; empty when the picture is opaque all over.
std::vector<std::uint8_t> translucentBitsOf(const PixelBuffer& picture) {
    const std::size_t count = picture.pixels.size();
    std::vector<std::uint8_t> bits(count / CHAR_BIT + 1);
    const Bgra* pixels = picture.pixels.data();
    std::uint8_t* bytes = bits.data();
    bool isOpaque = true;
    for (std::size_t index = 0; index < count; ++index) {
        if (pixels[index].a == FULL_CHANNEL) continue;
        bytes[index / CHAR_BIT] |= 1U << (index % CHAR_BIT);
        isOpaque = false;
    }
    return isOpaque ? std::vector<std::uint8_t>() : bits;
}

std::uint64_t keyOf(const PixelRect& region) {
    std::uint64_t key = 0;
    for (const int part : {region.x, region.y, region.width, region.height}) {
        key = key << 16U | static_cast<std::uint16_t>(part);
    }
    return key;
}

}  // namespace

Texture::Texture(std::shared_ptr<RenderDevice> device, PixelBuffer pixels)
    : device_(std::move(device)),
      size_{static_cast<double>(pixels.width), static_cast<double>(pixels.height)},
      translucentBits_(translucentBitsOf(pixels)) {
    for (; isWhollyOpaque() && pixels.pixels.size() > MOST_PHOTO_PIXELS; ++leastHalvings_) pixels = pixels.halved();
    variants_[{false, leastHalvings_}] = std::make_unique<DeviceTexture>(device_, pixels);
}

Texture::~Texture() = default;

bool Texture::isOpaque(const PixelRect& region) {
    if (isWhollyOpaque()) return true;
    const auto [known, isNew] = opaqueRegions_.try_emplace(keyOf(region), false);
    if (!isNew) return known->second;
    for (int y = region.y; y < region.bottom(); ++y) {
        for (int x = region.x; x < region.right(); ++x) {
            const std::size_t index = y * static_cast<std::size_t>(size_.width) + x;
            if ((translucentBits_[index / CHAR_BIT] >> (index % CHAR_BIT)) & 1U) return false;
        }
    }
    return known->second = true;
}

DeviceTexture& Texture::variant(bool isGrey, int halvings) {
    halvings = std::max(halvings, leastHalvings_);
    auto& texture = variants_[{isGrey, halvings}];
    if (!texture) {
        PixelBuffer pixels = variant(false, leastHalvings_).read();
        for (int done = leastHalvings_; done < halvings; ++done) pixels = pixels.halved();
        if (isGrey) pixels.makeGrey();
        texture = std::make_unique<DeviceTexture>(device_, pixels);
    }
    return *texture;
}

const std::vector<std::uint8_t>& Texture::coverage() {
    if (coverage_.empty()) {
        const PixelBuffer picture = variant(false, 0).read();
        for (const Bgra pixel : picture.pixels) coverage_.push_back(luminanceOf(pixel) * pixel.a / FULL_CHANNEL);
    }
    return coverage_;
}

}  // namespace gm
