// The renderer and the textures that it holds.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <span>

#include "platform/display/geometry.h"
#include "platform/display/pixel_buffer.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace gm {

class DeviceTexture;

/// Shared by everything that holds a texture, so that a handle may outlive the display: closing the device empties all
/// its textures while the renderer still stands.
class RenderDevice {
public:
    explicit RenderDevice(SDL_Renderer* renderer) : renderer_(renderer) {}

    SDL_Renderer* renderer() const { return renderer_; }
    void close();

    /// Pixels of whatever is being drawn to.
    PixelBuffer read(const PixelRect& area) const;

    int textureCount() const { return static_cast<int>(textures_.size()); }
    std::size_t textureBytes() const;

    int drawCount = 0;

private:
    friend class DeviceTexture;
    SDL_Renderer* renderer_;
    std::set<DeviceTexture*> textures_;
};

/// One texture of the renderer. One that could not be made, or whose device has closed, has no handle and draws
/// nothing.
class DeviceTexture {
public:
    /// An opaque picture ignores the alpha channel of its pixels. Blended at one opacity for the whole, it costs the
    /// software renderer a fraction of what a picture with an alpha channel does.
    /// A changing picture is written in place, without a copy of its pixels in between.
    enum class Use { Picture, OpaquePicture, ChangingPicture, Target };

    DeviceTexture(std::shared_ptr<RenderDevice> device, int width, int height, Use use = Use::Picture);
    DeviceTexture(std::shared_ptr<RenderDevice> device, const PixelBuffer& pixels);
    ~DeviceTexture();
    DeviceTexture(const DeviceTexture&) = delete;
    DeviceTexture& operator=(const DeviceTexture&) = delete;

    SDL_Texture* handle() const { return handle_; }
    const PixelRect& bounds() const { return bounds_; }

    void write(int x, int y, const PixelBuffer& pixels);
    /// Lets `write` fill each row of a changing picture in place, from the top.
    void rewrite(const std::function<void(int row, std::span<Bgra> pixels)>& write);
    PixelBuffer read() const;
    /// Whether stretching mixes neighbouring pixels. A new texture repeats them.
    void setSmooth(bool isSmooth);

private:
    friend class RenderDevice;
    void destroy();

    std::shared_ptr<RenderDevice> device_;
    PixelRect bounds_;
    SDL_Texture* handle_ = nullptr;
    bool isSmooth_ = false;
};

/// What `draw` sends to the renderer, caught on a transparent sheet of that size.
PixelBuffer renderOffscreen(const std::shared_ptr<RenderDevice>& device, int width, int height,
                            const std::function<void()>& draw);

}  // namespace gm
