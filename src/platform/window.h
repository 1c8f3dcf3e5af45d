// What the game is drawn on: a desktop window, or a block of memory when headless.
#pragma once

#include <memory>

#include "platform/display/geometry.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace gm {

struct WindowOptions;

class Window {
public:
    /// Throws when there is no desktop to open it on.
    explicit Window(const WindowOptions& options);

    /// The largest portrait size that fits this machine's desktop.
    static Size sizeForDesktop();
    /// The largest portrait size within `room`, in steps that keep the art's pixels whole while there is space to.
    static Size sizeWithin(Size room);

    SDL_Renderer* renderer() const { return renderer_.get(); }
    /// The mouse is reported in the desktop's points; on a dense screen each is several pixels.
    double pixelsPerPoint() const;
    void present();

private:
    struct Release {
        void operator()(SDL_Window* window) const;
        void operator()(SDL_Surface* surface) const;
        void operator()(SDL_Renderer* renderer) const;
    };

    std::unique_ptr<SDL_Window, Release> window_;
    std::unique_ptr<SDL_Surface, Release> surface_;
    std::unique_ptr<SDL_Renderer, Release> renderer_;
};

}  // namespace gm
