// The pixels of a picture, as the renderer holds them.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/display/geometry.h"

namespace gm {

class DeviceTexture;
class RenderDevice;
struct PixelBuffer;

/// Shared by all who show the picture. Display::loadTexture makes them; one that outlives its display draws nothing.
class Texture {
public:
    Texture(std::shared_ptr<RenderDevice> device, PixelBuffer pixels);
    ~Texture();

    Size size() const { return size_; }
    Box bounds() const { return {0, 0, size_.width, size_.height}; }

private:
    friend class Canvas;

    bool isWhollyOpaque() const { return translucentBits_.empty(); }
    /// Whether the region can be copied without blending.
    bool isOpaque(const PixelRect& region);
    /// The least part of the region outside which every texel is wholly transparent; empty when all of it is.
    PixelRect visiblePart(const PixelRect& region);
    /// The largest opaque rectangle within the region; empty when there is none.
    PixelRect opaqueCore(const PixelRect& region);
    /// The picture, grey or not, with its sides halved that many times. Each is made when first asked for.
    DeviceTexture& variant(bool isGrey, int halvings);
    /// How much each pixel lets through when the picture serves as a mask, in the order of the largest variant.
    const std::vector<std::uint8_t>& coverage();

    std::shared_ptr<RenderDevice> device_;
    Size size_;
    int leastHalvings_ = 0;  ///< A huge photograph is never kept at its full size.
    std::map<std::pair<bool, int>, std::unique_ptr<DeviceTexture>> variants_;
    std::vector<std::uint8_t> translucentBits_;
    std::unordered_map<std::uint64_t, bool> opaqueRegions_;
    std::vector<std::uint8_t> clearBits_;  ///< Of the wholly transparent texels; empty when the picture is opaque.
    std::unordered_map<std::uint64_t, PixelRect> visibleParts_, opaqueCores_;
    std::vector<std::uint8_t> coverage_;
};
using TexturePtr = std::shared_ptr<Texture>;

}  // namespace gm
