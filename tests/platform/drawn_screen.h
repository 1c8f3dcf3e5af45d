// A display on a surface in memory, with the means to look at its pixels and to touch it.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <functional>

#include "platform/display/display.h"
#include "platform/display/pixel_buffer.h"
#include "platform/display/shapes.h"
#include "platform/tweens.h"

namespace gm {

class DrawnScreen {
public:
    static constexpr Color RED{1, 0, 0}, GREEN{0, 1, 0}, BLUE{0, 0, 1};
    static constexpr double FRAME = 10;

    explicit DrawnScreen(Size content = {100, 100}, double scale = 1)
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(content.width * scale),
                                                  static_cast<int>(content.height * scale), 32,
                                                  SDL_PIXELFORMAT_RGB888)),
          renderer_(SDL_CreateSoftwareRenderer(surface_.get()), SDL_DestroyRenderer),
          display(renderer_.get(), content) {
        std::filesystem::create_directories(folder);
    }
    ~DrawnScreen() { std::filesystem::remove_all(folder); }
    DrawnScreen(const DrawnScreen&) = delete;
    DrawnScreen& operator=(const DrawnScreen&) = delete;

    Group& stage() { return display.stage(); }
    SDL_Renderer* renderer() const { return renderer_.get(); }

    static std::shared_ptr<Rect> addRect(Group& parent, Box box, Color color = {}) {
        auto rect = parent.add<Rect>(Size{box.width, box.height}, color);
        // Boxes are given by corner and size but nodes sit by their centres: {10, 0, 90, 100} goes
        // to 55, 50.
        rect->moveTo(box.centre());
        return rect;
    }

    TexturePtr texture(int width, int height, const std::function<Bgra(int x, int y)>& pixelAt) {
        PixelBuffer picture(width, height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) picture.at(x, y) = pixelAt(x, y);
        }
        // Each picture gets a file name of its own, since the display shares what it loads by
        // path; a reused name could bring back an earlier picture.
        const Path file = folder / (std::to_string(++pictureCount_) + ".png");
        EXPECT_TRUE(picture.savePng(file));
        return display.loadTexture(file);
    }

    /// From rows of letters: r, g, b, w (white), k (black) and . (transparent).
    TexturePtr texture(const std::vector<std::string>& rows) {
        // The first row sets the width, so there must be one and the others must be as long.
        return texture(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), [&](int x, int y) {
            const char letter = rows[y][x];
            // A colour is full for its own letter and for w, so g gives an opaque 0, 255, 0; k and
            // . both give black and differ in alpha.
            const auto channel = [&](char own) -> std::uint8_t { return letter == own || letter == 'w' ? 255 : 0; };
            return Bgra{channel('b'), channel('g'), channel('r'), static_cast<std::uint8_t>(letter == '.' ? 0 : 255)};
        });
    }

    void draw() {
        display.draw();
        // SDL may hold drawing commands back, and pixel() reads the surface's memory directly.
        SDL_RenderFlush(renderer_.get());
    }

    /// As 0xRRGGBB.
    unsigned pixel(int x, int y) const {
        // The pitch counts bytes and a pixel has four; the mask drops the unused top byte. Here x
        // and y are surface pixels, not stage units.
        return static_cast<const Uint32*>(surface_->pixels)[y * surface_->pitch / 4 + x] & 0xFFFFFFU;
    }

    /// Allows for the renderer's rounding.
    testing::AssertionResult shows(int x, int y, unsigned expected) const {
        // Channels are compared apart, each within 3, so 0x7F7F7F passes for 0x808080 while a
        // difference of 4 in one channel fails.
        for (const unsigned shift : {0U, 8U, 16U}) {
            const int difference =
                static_cast<int>(pixel(x, y) >> shift & 255U) - static_cast<int>(expected >> shift & 255U);
            if (std::abs(difference) > 3) {
                return testing::AssertionFailure()
                       << (testing::Message() << "the pixel is " << std::hex << pixel(x, y));
            }
        }
        return testing::AssertionSuccess();
    }

    void wait(double milliseconds) {
        // Time moves in whole frames, so 25 ms runs as 30; the clock goes first so that the tweens
        // advance at the new time.
        for (; milliseconds > 0; milliseconds -= FRAME) {
            clock.advance(FRAME);
            tweens.advance();
        }
    }

    void tap(Point at) {
        display.touch(TouchPhase::Began, at);
        display.touch(TouchPhase::Ended, at);
    }

    /// Presses and moves in ten frames, without letting go.
    void drag(Point from, Point to) {
        display.touch(TouchPhase::Began, from);
        // One frame passes before each move, 100 ms in all, and the last step lands exactly on the
        // end point.
        for (int step = 1; step <= 10; ++step) {
            wait(FRAME);
            display.touch(TouchPhase::Moved,
                          {std::lerp(from.x, to.x, step / 10.0), std::lerp(from.y, to.y, step / 10.0)});
        }
    }

private:
    // The order matters: display draws with renderer_, which draws on surface_, so they are made
    // in this order and destroyed in reverse.
    SurfacePtr surface_;
    std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> renderer_;
    int pictureCount_ = 0;

public:
    const Path folder = Path(testing::TempDir()) / ("drawn_screen_" + std::to_string(getpid()));
    Display display;
    VirtualClock clock;
    Tweens tweens{clock};
};

}  // namespace gm
