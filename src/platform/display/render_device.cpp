/*
 * Keeps a set of live textures beside the renderer, so that closing the device can destroy their
 * handles while the DeviceTexture objects live on. A texture joins the set once it has a handle
 * and leaves it in destroy(), whichever of texture and device goes first. Without a handle,
 * writing and smoothing do nothing. Reading a texture back goes through renderOffscreen(), which
 * draws into a temporary target and has the device read the pixels from there.
 */
#include "platform/display/render_device.h"

#include <SDL.h>

#include <utility>

namespace gm {
namespace {

/// Sends drawing to a texture for as long as it lives.
class TargetSwitch {
public:
    // The old target is fetched before the switch and put back on destruction, so switches nest: a
    // texture can be read back while another one is being drawn to.
    TargetSwitch(SDL_Renderer* renderer, SDL_Texture* target)
        : renderer_(renderer), previous_(SDL_GetRenderTarget(renderer)) {
        SDL_SetRenderTarget(renderer, target);
    }
    ~TargetSwitch() { SDL_SetRenderTarget(renderer_, previous_); }
    TargetSwitch(const TargetSwitch&) = delete;
    TargetSwitch& operator=(const TargetSwitch&) = delete;

private:
    SDL_Renderer* renderer_;
    SDL_Texture* previous_;
};

}  // namespace

// destroy() erases the texture from this set, so the loop takes the first element afresh each
// time; an iterator kept across the call would be invalid. With the renderer pointer cleared,
// textures made later get no handle.
void RenderDevice::close() {
    while (!textures_.empty()) (*textures_.begin())->destroy();
    renderer_ = nullptr;
}

PixelBuffer RenderDevice::read(const PixelRect& area) const {
    PixelBuffer buffer(area.width, area.height);
    const SDL_Rect rect{area.x, area.y, area.width, area.height};
    // SDL reads from the current render target, so renderOffscreen() calls this while its sheet is
    // still the target.
    SDL_RenderReadPixels(renderer_, &rect, SDL_PIXELFORMAT_BGRA32, buffer.pixels.data(), buffer.pitch());
    return buffer;
}

std::size_t RenderDevice::textureBytes() const {
    std::size_t bytes = 0;
    for (const DeviceTexture* texture : textures_) {
        bytes += sizeof(Bgra) * texture->bounds().width * texture->bounds().height;
    }
    return bytes;
}

DeviceTexture::DeviceTexture(std::shared_ptr<RenderDevice> device, int width, int height, Use use)
    : device_(std::move(device)), bounds_{0, 0, width, height} {
    if (!device_->renderer()) return;
    const int access = use == Use::Target            ? SDL_TEXTUREACCESS_TARGET
                       : use == Use::ChangingPicture ? SDL_TEXTUREACCESS_STREAMING
                                                     : SDL_TEXTUREACCESS_STATIC;
    // On a little-endian machine both formats store blue, green, red and a fourth byte in that
    // order, so the same Bgra data suits either.
    const Uint32 format = use == Use::OpaquePicture ? SDL_PIXELFORMAT_XRGB8888 : SDL_PIXELFORMAT_BGRA32;
    handle_ = SDL_CreateTexture(device_->renderer(), format, access, width, height);
    if (!handle_) return;
    // Set outright to agree with isSmooth_, which starts false; setSmooth(false) would return
    // early and leave another mode in place.
    SDL_SetTextureScaleMode(handle_, SDL_ScaleModeNearest);
    device_->textures_.insert(this);
}

DeviceTexture::DeviceTexture(std::shared_ptr<RenderDevice> device, const PixelBuffer& pixels)
    : DeviceTexture(std::move(device), pixels.width, pixels.height) {
    write(0, 0, pixels);
}

DeviceTexture::~DeviceTexture() {
    destroy();
}

void DeviceTexture::destroy() {
    if (!handle_) return;
    // The handle is cleared first, so the destructor of a texture that the device has already
    // emptied returns at once.
    SDL_DestroyTexture(std::exchange(handle_, nullptr));
    device_->textures_.erase(this);
}

void DeviceTexture::write(int x, int y, const PixelBuffer& pixels) {
    const SDL_Rect place{x, y, pixels.width, pixels.height};
    if (handle_) SDL_UpdateTexture(handle_, &place, pixels.pixels.data(), pixels.pitch());
}

// SDL locks streaming textures alone, so for other uses the callback is never run. The locked
// memory need not hold the old picture, so the callback has to fill whole rows. The pitch counts
// bytes and may exceed the width, hence the step in bytes before the cast.
void DeviceTexture::rewrite(const std::function<void(int row, std::span<Bgra> pixels)>& write) {
    void* pixels = nullptr;
    int pitch = 0;
    if (!handle_ || SDL_LockTexture(handle_, nullptr, &pixels, &pitch) != 0) return;
    for (int row = 0; row < bounds_.height; ++row) {
        write(row,
              {reinterpret_cast<Bgra*>(static_cast<std::uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(row) * pitch),
               static_cast<std::size_t>(bounds_.width)});
    }
    SDL_UnlockTexture(handle_);
}

PixelBuffer DeviceTexture::read() const {
    return renderOffscreen(device_, bounds_.width, bounds_.height, [this] {
        // Earlier draws may have left a blend mode or tint on the texture. Without blending, the
        // alpha is copied as it stands.
        SDL_SetTextureBlendMode(handle_, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(handle_, FULL_CHANNEL, FULL_CHANNEL, FULL_CHANNEL);
        SDL_SetTextureAlphaMod(handle_, FULL_CHANNEL);
        SDL_RenderCopy(device_->renderer(), handle_, nullptr, nullptr);
    });
}

void DeviceTexture::setSmooth(bool isSmooth) {
    if (!handle_ || isSmooth == isSmooth_) return;
    isSmooth_ = isSmooth;
    SDL_RenderFlush(device_->renderer());  // The mode would also apply to draws that are still queued.
    SDL_SetTextureScaleMode(handle_, isSmooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
}

PixelBuffer renderOffscreen(const std::shared_ptr<RenderDevice>& device, int width, int height,
                            const std::function<void()>& draw) {
    // The sheet is declared before the switch, so on return the old target is restored before the
    // sheet is destroyed. The pixels are read before either happens.
    const DeviceTexture sheet(device, width, height, DeviceTexture::Use::Target);
    if (!sheet.handle()) return {width, height};
    const TargetSwitch target(device->renderer(), sheet.handle());
    // A new target texture has undefined content. The draw colour stays at this value afterwards.
    SDL_SetRenderDrawColor(device->renderer(), 0, 0, 0, 0);
    SDL_RenderClear(device->renderer());
    draw();
    return device->read(sheet.bounds());
}

}  // namespace gm
