/*
 * Drives the game from SDL events and a fixed step. Each round of run handles the waiting events,
 * then runs the steps that are due, draws one picture and sleeps until the next step; while
 * suspended it waits for events instead. The left mouse button becomes a single touch in content
 * coordinates, and keys and text go to the focused field. isComposing_ keeps editing keys from
 * that field while an input method is at work.
 */
#include "platform/main_loop.h"

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <thread>

#include "base/number.h"
#include "platform/controls/text_field.h"
#include "platform/display/display.h"
#include "platform/keyboard.h"
#include "platform/platform.h"
#include "platform/window.h"

namespace gm {
namespace {

/// A machine that draws too slowly skips pictures, not steps; after a longer stall the lost steps are given up.
constexpr int MOST_STEPS_PER_PICTURE = 4;
/// Signals do not wake a wait for events, so a suspended game looks up this often.
constexpr int SUSPENDED_WAIT_TIME = 200;

using Milliseconds = std::chrono::duration<double, std::milli>;
using SdlText = std::unique_ptr<char, decltype(&SDL_free)>;

// Characters are left out here, since they arrive as text input events.
std::optional<EditKey> editKeyOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_LEFT: return EditKey::Left;
        case SDLK_RIGHT: return EditKey::Right;
        case SDLK_UP: return EditKey::Up;
        case SDLK_DOWN: return EditKey::Down;
        case SDLK_HOME: return EditKey::Home;
        case SDLK_END: return EditKey::End;
        case SDLK_BACKSPACE: return EditKey::Backspace;
        case SDLK_DELETE: return EditKey::Delete;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return EditKey::Enter;
        default: return std::nullopt;
    }
}

bool isPaste(const SDL_Keysym& key) {
    return (key.sym == SDLK_v && (key.mod & KMOD_CTRL)) || (key.sym == SDLK_INSERT && (key.mod & KMOD_SHIFT));
}

}  // namespace

double SystemClock::now() const {
    // A steady clock, so changing the system's time does not move the game's.
    return Milliseconds(std::chrono::steady_clock::now() - start_).count();
}

std::int64_t SystemClock::epochSeconds() const {
    return std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
}

void MainLoop::run() {
    nextFrameAt_ = platform_.clock().now();
    while (!isOver_) {
        SDL_Event event;
        if (isSuspended_ && SDL_WaitEventTimeout(&event, SUSPENDED_WAIT_TIME)) handle(event);
        while (!isOver_ && SDL_PollEvent(&event)) handle(event);
        if (!isOver_ && !isSuspended_) runFrame();
    }
    platform_.onAppEvent.emit(AppEvent::Exit);
}

void MainLoop::runFrame() {
    const Clock& clock = platform_.clock();
    // Ten frames behind, the schedule is pulled up to three frames ago: the steps due at -3, -2,
    // -1 and 0 run, the seven before them are dropped, and the next lies one frame ahead.
    nextFrameAt_ = std::max(nextFrameAt_, clock.now() - (MOST_STEPS_PER_PICTURE - 1) * FRAME_TIME);
    for (int steps = 0; steps < MOST_STEPS_PER_PICTURE && nextFrameAt_ <= clock.now(); ++steps) {
        platform_.step();
        nextFrameAt_ += FRAME_TIME;
    }
    placeInputMethod();
    platform_.display().draw();
    platform_.window().present();
    // Returns at once when the next step is already overdue.
    std::this_thread::sleep_for(Milliseconds(nextFrameAt_ - clock.now()));
}

void MainLoop::handle(const SDL_Event& event) {
    const auto compose = [this](std::string_view text) {
        // An empty text means that the composition was ended or cleared.
        isComposing_ = !text.empty();
        platform_.keyboard().compose(text);
    };
    switch (event.type) {
        case SDL_QUIT: isOver_ = true; break;
        case SDL_WINDOWEVENT: handleWindow(event.window); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT) break;
            // Comes first, so that the touch is reported at its new place.
            pointAt(event.button.x, event.button.y);
            moveFinger(event.type == SDL_MOUSEBUTTONDOWN ? TouchPhase::Began : TouchPhase::Ended);
            break;
        case SDL_MOUSEMOTION:
            pointAt(event.motion.x, event.motion.y);
            moveFinger(TouchPhase::Moved);
            break;
        case SDL_MOUSEWHEEL: platform_.display().wheel(pointer_, event.wheel.preciseY); break;
        case SDL_KEYDOWN: handleKey(event.key); break;
        case SDL_TEXTINPUT:
            isComposing_ = false;
            platform_.keyboard().type(event.text.text);
            break;
        case SDL_TEXTEDITING: compose(event.edit.text); break;
        // SDL hands over ownership of this text; it is freed once compose has returned.
        case SDL_TEXTEDITING_EXT: compose(SdlText(event.editExt.text, SDL_free).get()); break;
        default: break;
    }
}

void MainLoop::handleWindow(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: setSuspended(true); break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: setSuspended(false); break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            isComposing_ = false;
            // The release may never reach a window without focus, so the touch ends here.
            moveFinger(TouchPhase::Cancelled);
            break;
        default: break;
    }
}

void MainLoop::handleKey(const SDL_KeyboardEvent& event) {
    if (isComposing_) return;  // The keys belong to the input method.
    if (isPaste(event.keysym)) {
        const SdlText clipboard(SDL_GetClipboardText(), SDL_free);
        if (clipboard) platform_.keyboard().type(clipboard.get());
    } else if (const auto key = editKeyOf(event.keysym.sym)) {
        platform_.keyboard().press(*key);
    }
}

void MainLoop::setSuspended(bool isSuspended) {
    // A window that reports both minimised and hidden still emits one Suspend.
    if (isSuspended == isSuspended_) return;
    isSuspended_ = isSuspended;
    moveFinger(TouchPhase::Cancelled);
    platform_.onAppEvent.emit(isSuspended ? AppEvent::Suspend : AppEvent::Resume);
}

void MainLoop::moveFinger(TouchPhase phase) {
    // Began counts only with the finger up, the other phases only with it down: moving the mouse
    // without the button touches nothing, and a release after a cancel is ignored.
    if (isFingerDown_ == (phase == TouchPhase::Began)) return;
    isFingerDown_ = phase == TouchPhase::Began || phase == TouchPhase::Moved;
    platform_.display().touch(phase, pointer_);
}

void MainLoop::pointAt(int x, int y) {
    const double density = platform_.window().pixelsPerPoint();
    // Events come in points: x 100 at density 2 is pixel 200.
    pointer_ = platform_.display().pixelToContent({x * density, y * density});
}

void MainLoop::placeInputMethod() {
    const auto field = platform_.keyboard().focus();
    if (!field) {
        // The focus may vanish in mid-composition, and a flag left set would block the editing
        // keys in the next field.
        isComposing_ = false;
        if (SDL_IsTextInputActive()) SDL_StopTextInput();
        return;
    }
    if (!SDL_IsTextInputActive()) SDL_StartTextInput();

    const Point corner = platform_.display().pixelToContent({0, 0});
    // Measures one point in content units to find the way back: with corner.x -20 and 0.5 units
    // per point, a caret at x 30 lies at (30 + 20) / 0.5 = 100 points. Heights use the same scale.
    const double unitsPerPoint =
        platform_.display().pixelToContent({platform_.window().pixelsPerPoint(), 0}).x - corner.x;
    const Box caret = field->caretBounds();
    const SDL_Rect place = {toInt((caret.x - corner.x) / unitsPerPoint), toInt((caret.y - corner.y) / unitsPerPoint), 1,
                            toInt(caret.height / unitsPerPoint)};
    SDL_SetTextInputRect(&place);
}

}  // namespace gm
