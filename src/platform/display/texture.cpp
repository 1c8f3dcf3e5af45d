/*
 * Holds a picture as a set of device textures and answers questions about its transparency without
 * asking the renderer. The constructor records two bitmaps at the picture's original size, then
 * uploads a base variant; smaller and grey variants are made later by reading that one back.
 * Queries about a region scan the bitmaps once and remember the answer under a key packed from the
 * rectangle. Empty bitmaps stand for a wholly opaque picture and skip the scan.
 */
#include "platform/display/texture.h"

#include <algorithm>
#include <climits>
#include <tuple>

#include "platform/display/render_device.h"

namespace gm {
namespace {

constexpr std::size_t MOST_PHOTO_PIXELS = std::size_t{2048} * 1024;

/// One bit a pixel for the pixels that are not opaque, and one for those that are wholly transparent; both empty when
/// the picture is opaque all over.
std::pair<std::vector<std::uint8_t>, std::vector<std::uint8_t>> alphaBitsOf(const PixelBuffer& picture) {
    const std::size_t count = picture.pixels.size();
    // The extra byte takes the remainder: 10 pixels need 2 bytes.
    std::vector<std::uint8_t> translucent(count / CHAR_BIT + 1), clear(count / CHAR_BIT + 1);
    const Bgra* pixels = picture.pixels.data();
    bool isOpaque = true;
    for (std::size_t index = 0; index < count; ++index) {
        if (pixels[index].a == FULL_CHANNEL) continue;
        const auto bit = static_cast<std::uint8_t>(1U << (index % CHAR_BIT));
        translucent[index / CHAR_BIT] |= bit;
        // The second set lies within the first: a half transparent pixel is marked in the first
        // alone. Once one pixel is not opaque both vectors are returned at full length, so either
        // can be indexed.
        if (pixels[index].a == 0) clear[index / CHAR_BIT] |= bit;
        isOpaque = false;
    }
    if (isOpaque) return {};
    return {std::move(translucent), std::move(clear)};
}

bool isSet(const std::vector<std::uint8_t>& bits, std::size_t index) {
    // Index 10 is bit 2 of byte 1. The vector must not be empty, so callers first rule out a
    // wholly opaque picture.
    return (bits[index / CHAR_BIT] >> (index % CHAR_BIT)) & 1U;
}

std::uint64_t keyOf(const PixelRect& region) {
    std::uint64_t key = 0;
    for (const int part : {region.x, region.y, region.width, region.height}) {
        // Each part gets 16 bits, so keys are distinct as long as the parts fit: {1, 2, 3, 4}
        // becomes 0x0001000200030004. The cast stops a negative part from spreading its sign over
        // the others.
        key = key << 16U | static_cast<std::uint16_t>(part);
    }
    return key;
}

}  // namespace

Texture::Texture(std::shared_ptr<RenderDevice> device, PixelBuffer pixels)
    : device_(std::move(device)), size_{static_cast<double>(pixels.width), static_cast<double>(pixels.height)} {
    // Has to come before the loop, which asks whether the picture is opaque. The bitmaps and size_
    // keep the original dimensions even when the stored pixels shrink.
    std::tie(translucentBits_, clearBits_) = alphaBitsOf(pixels);
    // An opaque picture of 4096 by 3072 is halved twice, to 1024 by 768, as 2048 by 1536 is still
    // above the limit. Pictures with transparency keep their full size.
    for (; isWhollyOpaque() && pixels.pixels.size() > MOST_PHOTO_PIXELS; ++leastHalvings_) pixels = pixels.halved();
    variants_[{false, leastHalvings_}] = std::make_unique<DeviceTexture>(device_, pixels);
}

// Defined here because the map's unique_ptr needs the complete DeviceTexture to delete it, and the
// header only declares that class.
Texture::~Texture() = default;

bool Texture::isOpaque(const PixelRect& region) {
    if (isWhollyOpaque()) return true;
    // The entry starts as false, so the early return below leaves the right answer stored.
    const auto [known, isNew] = opaqueRegions_.try_emplace(keyOf(region), false);
    if (!isNew) return known->second;
    for (int y = region.y; y < region.bottom(); ++y) {
        for (int x = region.x; x < region.right(); ++x) {
            const std::size_t index = y * static_cast<std::size_t>(size_.width) + x;
            if (isSet(translucentBits_, index)) return false;
        }
    }
    return known->second = true;
}

PixelRect Texture::visiblePart(const PixelRect& region) {
    if (isWhollyOpaque()) return region;
    const auto [known, isNew] = visibleParts_.try_emplace(keyOf(region));
    if (!isNew) return known->second;
    // The edges start out crossed, so the first visible texel sets all four, and edges still
    // crossed at the end mean there was none. A single visible texel at (2, 1) gives {2, 1, 1, 1}.
    int left = region.right(), top = region.bottom(), right = region.x, bottom = region.y;
    for (int y = region.y; y < region.bottom(); ++y) {
        for (int x = region.x; x < region.right(); ++x) {
            if (isSet(clearBits_, y * static_cast<std::size_t>(size_.width) + x)) continue;
            left = std::min(left, x), right = std::max(right, x + 1);
            top = std::min(top, y), bottom = std::max(bottom, y + 1);
        }
    }
    return known->second = left < right ? PixelRect{left, top, right - left, bottom - top} : PixelRect{};
}

DeviceTexture& Texture::variant(bool isGrey, int halvings) {
    halvings = std::max(halvings, leastHalvings_);
    auto& texture = variants_[{isGrey, halvings}];
    if (!texture) {
        // The constructor has already made this base variant, so the inner call returns without
        // recursing further. References into a std::map stay valid in any case.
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
        // A pixel with no alpha gives 0, and a fully opaque one its plain luminance.
        for (const Bgra pixel : picture.pixels) coverage_.push_back(luminanceOf(pixel) * pixel.a / FULL_CHANNEL);
    }
    return coverage_;
}

PixelRect Texture::opaqueCore(const PixelRect& region) {
    if (isWhollyOpaque()) return region;
    const auto [known, isNew] = opaqueCores_.try_emplace(keyOf(region));
    if (!isNew) return known->second;
    // Row by row, the height of the opaque run that ends in each column; the largest rectangle under those heights is
    // found with a stack of rising heights.
    std::vector<int> heights(region.width + 1, 0), rising;
    PixelRect best;
    for (int y = region.y; y < region.bottom(); ++y) {
        for (int column = 0; column < region.width; ++column) {
            const std::size_t index = y * static_cast<std::size_t>(size_.width) + region.x + column;
            heights[column] = isSet(translucentBits_, index) ? 0 : heights[column] + 1;
        }
        rising.clear();
        for (int column = 0; column <= region.width; ++column) {
            // A run ends where a column is no taller. For heights 2, 3, 1 the third column first
            // closes the 3, with area 3, then the 2, which reaches back over both columns for area
            // 4. Among equal heights the last one popped spans the full width.
            while (!rising.empty() && heights[rising.back()] >= heights[column]) {
                const int height = heights[rising.back()];
                rising.pop_back();
                const int left = rising.empty() ? 0 : rising.back() + 1;
                if (height * (column - left) > best.width * best.height) {
                    // The heights end at row y, so the top edge lies height - 1 rows above it.
                    best = {region.x + left, y + 1 - height, column - left, height};
                }
            }
            rising.push_back(column);
        }
    }
    return known->second = best;
}

}  // namespace gm
