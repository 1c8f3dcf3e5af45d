/*
 * Feeds SDL events to the main loop, first one at a time through handle and then through the real
 * queue with run, and checks what reaches the touch handlers, the app events and the text field.
 * The window test needs no running game, as the size comes from a static function. The last test
 * starts a whole application on a scratch folder and ends it with a signal.
 */
#include "platform/main_loop.h"

#include <SDL.h>

#include <csignal>

#include "application.h"
#include "platform/controls/text_field.h"
#include "platform/display/display.h"
#include "platform/display/shapes.h"
#include "platform/platform.h"
#include "platform/window.h"
#include "support/game_test.h"

namespace gm {
namespace {

SDL_Event windowEvent(SDL_WindowEventID kind) {
    return {.window = {.type = SDL_WINDOWEVENT, .event = static_cast<Uint8>(kind)}};
}

SDL_Event mouseButton(Uint32 type, int x, int y) {
    return {.button = {.type = type, .button = SDL_BUTTON_LEFT, .x = x, .y = y}};
}

TEST(Window, OpensAtWholeArtPixelsWhereTheDesktopHasRoom) {
    // The sizes keep 9:16. A height of 1032 has room for 960 and 720 for 640; 560 is too low for
    // 640, so it is used in full: 560 * 9 / 16 = 315.
    EXPECT_EQ(Window::sizeWithin({1920, 1032}), (Size{540, 960}));
    EXPECT_EQ(Window::sizeWithin({1366, 720}), (Size{360, 640}));
    EXPECT_EQ(Window::sizeWithin({800, 560}), (Size{315, 560}));
}

TEST(MainLoop, TheMouseIsTheFingerAndMinimisingSuspends) {
    Driver game({.pixelSize = Size{720, 1280}});
    Group& scene = game.emptyScene();
    std::vector<TouchPhase> phases;
    std::vector<AppEvent> events;
    const auto target = scene.add<Rect>(Size{20, 20});
    target->moveTo({100, 200});
    target->onTouch = [&](const TouchEvent& event) { return phases.push_back(event.phase), true; };
    game.app().platform.onAppEvent.listen(scene.lifetime(), [&](AppEvent event) { events.push_back(event); });

    MainLoop loop(game.app().platform);
    // The screen has two pixels to a scene unit, so the mouse at 200, 400 is on the target at 100,
    // 200. The first motion comes before the button is down and gives no phase.
    const SDL_Event motion = {.motion = {.type = SDL_MOUSEMOTION, .x = 202, .y = 400}};
    for (const SDL_Event& event : {motion, mouseButton(SDL_MOUSEBUTTONDOWN, 200, 400), motion,
                                   windowEvent(SDL_WINDOWEVENT_HIDDEN), windowEvent(SDL_WINDOWEVENT_MINIMIZED),
                                   windowEvent(SDL_WINDOWEVENT_RESTORED), mouseButton(SDL_MOUSEBUTTONUP, 200, 400)}) {
        loop.handle(event);
    }
    // Suspending cancels the touch, so the later button release adds no Ended. Hidden and
    // minimised together count as one Suspend.
    EXPECT_EQ(phases, (std::vector{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Cancelled}));
    EXPECT_EQ(events, (std::vector{AppEvent::Suspend, AppEvent::Resume}));
}

TEST(MainLoop, KeepsItsPaceInAWindowAndSavesOnSigterm) {
    constexpr int FRAMES = 12;
    // The hints must be set before the application starts SDL, or it would look for a real screen
    // and sound device.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    const ScratchFolder home;
    const SystemClock clock;
    {
        // The inner scope destroys the application before SDL_Quit, while the clock and the folder
        // it uses live on.
        Application game(clock, {.home = home.path(), .server = ""});
        Platform& platform = game.app().platform;
        const auto field = platform.display().stage().add<TextField>(platform, TextFieldOptions{.size = {100, 30}});
        field->focus();
        SDL_SetClipboardText("Wren!");
        // Both presses wait in the queue before the loop starts: the paste gives "Wren!" and the
        // backspace takes the last character off.
        for (const SDL_Keysym key : {SDL_Keysym{.sym = SDLK_v, .mod = KMOD_LCTRL}, SDL_Keysym{.sym = SDLK_BACKSPACE}}) {
            SDL_Event press = {.key = {.type = SDL_KEYDOWN, .keysym = key}};
            SDL_PushEvent(&press);
        }
        int frames = 0;
        platform.onFrame.listen(Owner::forever(), [&] {
            // The signal is raised in the 13th frame, so twelve whole frame times must have passed
            // by then.
            if (++frames > FRAMES) std::raise(SIGTERM);
        });

        const double start = clock.now();
        MainLoop(platform).run();
        EXPECT_GE(clock.now() - start, FRAMES * FRAME_TIME);
        EXPECT_EQ(field->text(), "Wren");
    }
    SDL_Quit();
    EXPECT_TRUE(std::filesystem::exists(home.path() / "documents/settings.jsn"));
}

}  // namespace
}  // namespace gm
