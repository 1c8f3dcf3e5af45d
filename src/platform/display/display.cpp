/*
 * Owns the display tree and the device it is drawn with, and fits content of a fixed size into the
 * renderer's output. One transform, worked out afresh from the current output size, serves
 * drawing, captures and the conversion of pixels to content units, so these agree after a resize.
 * Touches and the wheel go straight to the root, which holds the stage and the system layer.
 * Textures are cached weakly and fonts for the display's lifetime.
 */
#include "platform/display/display.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "base/number.h"
#include "platform/display/canvas.h"
#include "platform/display/font.h"
#include "platform/display/render_device.h"
#include "platform/display/touch_router.h"

namespace gm {

// Members are set up in the order of their declaration: the root must exist before it can add
// groups, and the stage is added first to lie below the system layer.
Display::Display(SDL_Renderer* renderer, Size contentSize)
    : contentSize_(contentSize),
      device_(std::make_shared<RenderDevice>(renderer)),
      root_(std::make_shared<TouchRouter>()),
      stage_(root_->add<Group>()),
      systemLayer_(root_->add<Group>()) {}

Display::~Display() {
    root_->removeSelf();
    // Textures and fonts share the device and may outlive the display, so it is closed here
    // instead of being left to its last owner.
    device_->close();
}

Size Display::contentSize() const {
    return contentSize_;
}

Group& Display::stage() {
    return *stage_;
}

Group& Display::systemLayer() {
    return *systemLayer_;
}

TexturePtr Display::loadTexture(const Path& file) {
    if (const auto known = textures_.find(file); known != textures_.end()) {
        if (TexturePtr texture = known->second.lock()) return texture;
    }
    std::optional<PixelBuffer> pixels = PixelBuffer::load(file);
    if (!pixels) return nullptr;
    // A missing or dead entry leads here, and only a successful load sweeps out the dead ones.
    // Failures are not remembered, so asking again reads the file again.
    std::erase_if(textures_, [](const auto& entry) { return entry.second.expired(); });
    auto texture = std::make_shared<Texture>(device_, std::move(*pixels));
    textures_[file] = texture;
    return texture;
}

FontPtr Display::font(const Path& file) {
    // If opening throws, the entry stays null and the next call tries again.
    FontPtr& font = fonts_[file];
    if (!font) font = std::make_shared<Font>(device_, file);
    return font;
}

void Display::touch(TouchPhase phase, Point at) {
    root_->touch(phase, at);
}

void Display::wheel(Point at, double notches) {
    root_->wheel(at, notches);
}

std::vector<NodePtr> Display::touchTargets(Point at) {
    return root_->targets(at);
}

Affine Display::letterbox() const {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(device_->renderer(), &width, &height);
    // The tighter side decides: 960 by 640 in 1920 by 1080 gives min(2, 1.6875), so the content is
    // 1620 wide with margins of 150. Counting an empty output as one pixel keeps the scale above
    // zero, and thus invertible.
    const double scale = std::min(std::max(width, 1) / contentSize_.width, std::max(height, 1) / contentSize_.height);
    const auto margin = [](double spare) { return std::floor(std::max(0.0, spare) / 2); };
    return Affine::placement({margin(width - contentSize_.width * scale), margin(height - contentSize_.height * scale)},
                             scale, scale);
}

Point Display::pixelToContent(Point pixel) const {
    return letterbox().inverse().apply(pixel);
}

void Display::draw() {
    SDL_SetRenderDrawColor(device_->renderer(), 0, 0, 0, FULL_CHANNEL);
    SDL_RenderClear(device_->renderer());
    device_->drawCount = 0;
    // The clear to opaque black is what lets the canvas be told that it paints over opaque pixels.
    Canvas(device_, letterbox(), {0, 0, contentSize_.width, contentSize_.height}, true).drawNode(*root_);
}

bool Display::capture(const Path& file, CaptureArea area) {
    if (area == CaptureArea::Window) return captureWindow(file);
    draw();
    const Box shown = letterbox().apply(Box{0, 0, contentSize_.width, contentSize_.height});
    const auto whole = [](double pixels) { return toInt(roundHalfUp(pixels)); };
    PixelBuffer picture = device_->read({whole(shown.x), whole(shown.y), whole(shown.width), whole(shown.height)});
    // The canvas may leave opacity unknown over an opaque window, so it is set here.
    for (Bgra& pixel : picture.pixels) pixel.a = FULL_CHANNEL;
    return picture.savePng(file);
}

bool Display::captureWindow(const Path& file) {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(device_->renderer(), &width, &height);
    const Affine toPixels = letterbox();
    // The window in content units, starting at a negative place where there are margins, so that
    // nodes beyond the content are painted too.
    const Box window = toPixels.inverse().apply(Box{0, 0, static_cast<double>(width), static_cast<double>(height)});
    PixelBuffer picture = renderOffscreen(device_, width, height, [&] {
        device_->drawCount = 0;
        // Not declared opaque, because here the opacity goes into the file.
        Canvas(device_, toPixels, window).drawNode(*root_);
    });
    // PNG stores colours that are not multiplied by opacity.
    picture.unpremultiply();
    return picture.savePng(file);
}

int Display::textureCount() const {
    return device_->textureCount();
}

std::size_t Display::textureBytes() const {
    return device_->textureBytes();
}

int Display::maxTextureSize() const {
    SDL_RendererInfo info{};
    // Zero means that the renderer could not be asked.
    if (SDL_GetRendererInfo(device_->renderer(), &info) != 0) return 0;
    return std::min(info.max_texture_width, info.max_texture_height);
}

int Display::lastDrawCount() const {
    return device_->drawCount;
}

}  // namespace gm
