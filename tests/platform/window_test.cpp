// The game in a real window, on a virtual desktop of its own.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <optional>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "base/error.h"
#include "platform/device.h"
#include "platform/display/display.h"
#include "platform/display/pixel_buffer.h"
#include "platform/display/shapes.h"
#include "platform/folders.h"
#include "platform/main_loop.h"
#include "platform/platform.h"
#include "platform/window.h"
#include "support/scratch_folder.h"

namespace gm {
namespace {

/// The desktop's libraries keep a little memory that they never give back, so the leak check overlooks what is taken
/// while this lives. The same drawing is checked for leaks without a window elsewhere.
struct DesktopLibraryMemory {
#if defined(__SANITIZE_ADDRESS__)
    // Leak checking is off between this call and the one in the destructor. The two must balance,
    // which the object's life ensures.
    DesktopLibraryMemory() {
        __lsan_disable();
    }
    ~DesktopLibraryMemory() {
        __lsan_enable();
    }
#endif
};

/// An X server without a screen, which DISPLAY names while it lives.
class VirtualDesktop {
public:
    VirtualDesktop() {
        int channel[2];
        if (pipe(channel) != 0) fail("cannot start Xvfb: no pipe");
        server_ = fork();
        if (server_ == 0) {
            // The child keeps only the writing end, whose number is passed to Xvfb. With
            // -displayfd the server picks a free display and writes its number and a newline
            // there.
            close(channel[0]);
            const std::string reply = std::to_string(channel[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", reply.c_str(), "-nolisten", "tcp", "-screen", "0", "800x600x24",
                   nullptr);
            // Reached only if Xvfb could not be run. _exit leaves out the exit handlers and
            // buffered output that the child shares with the test.
            _exit(127);
        }
        // As long as this process held the writing end open, the read below would wait forever for
        // a server that failed to start.
        close(channel[1]);
        std::string number;
        // Blocks until the server has reported its number. The end of the pipe without a digit
        // means that it did not start.
        for (char digit = 0; read(channel[0], &digit, 1) == 1 && digit != '\n';) number += digit;
        close(channel[0]);
        if (number.empty()) fail("cannot start Xvfb; scripts/test installs it");
        // Copied before setenv replaces it. Without a value the destructor removes the variable
        // and does not set it to empty.
        if (const char* display = std::getenv("DISPLAY")) previous_ = display;
        setenv("DISPLAY", (":" + number).c_str(), 1);
    }
    ~VirtualDesktop() {
        if (previous_) {
            setenv("DISPLAY", previous_->c_str(), 1);
        } else {
            unsetenv("DISPLAY");
        }
        // The check matters because kill(-1) signals every process it may reach. Waiting
        // afterwards leaves no zombie behind.
        if (server_ > 0) kill(server_, SIGTERM), waitpid(server_, nullptr, 0);
    }
    // A copy would stop the same server twice.
    VirtualDesktop(const VirtualDesktop&) = delete;
    VirtualDesktop& operator=(const VirtualDesktop&) = delete;

private:
    pid_t server_ = -1;
    std::optional<std::string> previous_;
};

Bgra pixelOf(const Path& file, int x, int y) {
    const auto picture = PixelBuffer::load(file);
    if (!picture) fail("{}: no picture", file.string());
    return picture->at(x, y);
}

std::tuple<int, int, int, int> channels(Bgra pixel) {
    // Red comes first here, as in the expected tuples, and as ints a mismatch prints as numbers.
    return {pixel.r, pixel.g, pixel.b, pixel.a};
}

TEST(RealWindow, ShowsTheContentLetterboxedAndTakesTheMouseThere) {
    // Comes first, so DISPLAY is set before SDL opens a window and the server outlives everything
    // that uses it.
    const VirtualDesktop desktop;
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    const ScratchFolder home;
    const VirtualClock clock;
    const Path shot = home.path() / "window.png";
    std::vector<TouchPhase> touches;
    // Held in an optional so that it can be ended by hand, after SDL_Quit but before the checks at
    // the end.
    std::optional<DesktopLibraryMemory> unreturned(std::in_place);
    {
        // A landscape window around portrait content leaves a margin of 150 pixels on either side.
        Platform platform(clock, Folders::inHome("res", home.path()), Device(),
                          {.title = "test", .pixelSize = {480, 320}, .contentSize = {180, 320}, .isHeadless = false});
        Group& stage = platform.display().stage();
        const auto addBox = [&](Box box, Color color) {
            const auto rect = stage.add<Rect>(Size{box.width, box.height}, color);
            // A rectangle is placed by its centre, while the boxes below are given by their
            // corner.
            rect->moveTo(box.centre());
            return rect;
        };
        addBox({0, 0, 90, 160}, {1, 0, 0})->onTouch = [&](const TouchEvent& event) {
            return touches.push_back(event.phase), true;
        };
        addBox({90, 160, 90, 160}, {0, 1, 0});
        // Lies wholly left of the content, so it can only be seen in the margin.
        addBox({-40, 0, 30, 30}, {0, 0, 1});

        ASSERT_TRUE(platform.display().capture(shot));
        EXPECT_EQ(channels(pixelOf(shot, 45, 80)), std::tuple(255, 0, 0, 255));
        EXPECT_EQ(channels(pixelOf(shot, 135, 240)), std::tuple(0, 255, 0, 255));
        // Nothing is drawn here. The picture of the content shows opaque black, while the one of
        // the whole window below has alpha 0 at the same place.
        EXPECT_EQ(channels(pixelOf(shot, 135, 80)), std::tuple(0, 0, 0, 255));

        ASSERT_TRUE(platform.display().capture(shot, CaptureArea::Window));
        EXPECT_EQ(channels(pixelOf(shot, 150 + 45, 80)), std::tuple(255, 0, 0, 255));
        // Window x 125 is content x -25, inside the blue box from -40 to -10.
        EXPECT_EQ(channels(pixelOf(shot, 150 - 25, 15)), std::tuple(0, 0, 255, 255)) << "beyond the content";
        EXPECT_EQ(pixelOf(shot, 150 + 135, 80).a, 0);
        EXPECT_EQ(pixelOf(shot, 10, 300).a, 0);

        platform.display().draw();
        platform.window().present();
        MainLoop loop(platform);
        for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            // Window x 195 less the margin of 150 is content x 45, on the red box.
            loop.handle({.button = {.type = type, .button = SDL_BUTTON_LEFT, .x = 150 + 45, .y = 80}});
        }
        // This is content x -105, in the margin. Were the margin not subtracted, it would hit the
        // red box and add another Began.
        loop.handle({.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_LEFT, .x = 45, .y = 80}});
    }
    // The platform has gone with the block above, so its window is closed before SDL shuts down.
    SDL_Quit();
    unreturned.reset();
    EXPECT_EQ(touches, (std::vector{TouchPhase::Began, TouchPhase::Ended, TouchPhase::Tap}));
}

}  // namespace
}  // namespace gm
