/*
 * Opens what the game draws on and works out how large it should be. The constructor makes either
 * an SDL window with its renderer or, when headless, a memory surface with a software renderer.
 * sizeForDesktop measures the first display and leaves the arithmetic to sizeWithin. Both ways to
 * the desktop go through startVideo, which does nothing once video is running.
 */
#include "platform/window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "base/error.h"
#include "base/number.h"
#include "platform/platform.h"

namespace gm {
namespace {

constexpr Size ART_PIXELS = {180, 320};
constexpr double TITLE_BAR_HEIGHT = 48;

void startVideo() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return;
    // Hints come before SDL_InitSubSystem, since SDL decides while starting video whether to turn
    // the screensaver off.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) fail("cannot open a window: {}", SDL_GetError());

    // Without a desktop SDL falls back on a driver that shows nothing, which is only of use when it was asked for.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    if ((driver == "offscreen" || driver == "dummy") && !SDL_GetHint(SDL_HINT_VIDEODRIVER)) {
        fail("cannot open a window: there is no desktop");
    }
}

}  // namespace

Window::Window(const WindowOptions& options) {
    const int width = toInt(options.pixelSize.width);
    const int height = toInt(options.pixelSize.height);
    if (options.isHeadless) {
        surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
        if (surface_) renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
    } else {
        startVideo();
        window_.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                       height, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
        if (window_) {
            SDL_SetWindowMinimumSize(window_.get(), toInt(ART_PIXELS.width), toInt(ART_PIXELS.height));
            // No vertical sync: the game keeps its own pace, whatever the monitor's.
            renderer_.reset(SDL_CreateRenderer(window_.get(), -1, 0));
            // Making the renderer may remake the window, and hiding a shown one would count as a suspension.
            SDL_ShowWindow(window_.get());
        }
    }
    // A surface or window that could not be made leaves renderer_ empty too, so this one check
    // covers each failure above.
    if (!renderer_) fail("cannot open a window: {}", SDL_GetError());
}

Size Window::sizeForDesktop() {
    startVideo();
    SDL_Rect desktop;
    if (SDL_GetDisplayUsableBounds(0, &desktop) != 0) fail("cannot measure the desktop: {}", SDL_GetError());
    // A window's size leaves out its frame, so room is kept for the title bar: a desktop 1080 high
    // offers 1032.
    return sizeWithin({static_cast<double>(desktop.w), desktop.h - TITLE_BAR_HEIGHT});
}

Size Window::sizeWithin(Size room) {
    constexpr double SMALLEST_READABLE_SCALE = 2;
    double scale = std::max(1.0, std::min(room.width / ART_PIXELS.width, room.height / ART_PIXELS.height));
    // A room of 1920 by 1032 gives 1032 / 320 = 3.225, floored to 3, hence 540 by 960. Below 2 the
    // fraction stays: a height of 576 gives 1.8 and 324 by 576. The scale is held at 1 or more, so
    // the result is at least 180 by 320 even for a smaller room.
    if (scale >= SMALLEST_READABLE_SCALE) scale = std::floor(scale);
    return {roundHalfUp(ART_PIXELS.width * scale), roundHalfUp(ART_PIXELS.height * scale)};
}

double Window::pixelsPerPoint() const {
    if (!window_) return 1;
    int points = 0;
    int pixels = 0;
    SDL_GetWindowSize(window_.get(), &points, nullptr);
    SDL_GetRendererOutputSize(renderer_.get(), &pixels, nullptr);
    // A window 540 points wide with an output of 1080 pixels gives 2. A size still at 0 gives 1.
    return points > 0 && pixels > 0 ? static_cast<double>(pixels) / points : 1;
}

void Window::present() {
    SDL_RenderPresent(renderer_.get());
}

// Members are destroyed in reverse order of declaration, so the renderer goes before the surface
// or window it draws to.
void Window::Release::operator()(SDL_Window* window) const {
    SDL_DestroyWindow(window);
}

void Window::Release::operator()(SDL_Surface* surface) const {
    SDL_FreeSurface(surface);
}

void Window::Release::operator()(SDL_Renderer* renderer) const {
    SDL_DestroyRenderer(renderer);
}

}  // namespace gm
