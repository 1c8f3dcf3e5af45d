// The game in real time: the desktop's events in, sixty frames a second out.
#pragma once

#include <chrono>
#include <cstdint>

#include "base/clock.h"
#include "platform/display/node.h"

union SDL_Event;
struct SDL_KeyboardEvent;
struct SDL_WindowEvent;

namespace gm {

class Platform;

class SystemClock final : public Clock {
public:
    double now() const override;
    std::int64_t epochSeconds() const override;

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

/// The mouse is the finger. Minimising the window suspends the game, which then neither steps nor draws.
class MainLoop {
public:
    explicit MainLoop(Platform& platform) : platform_(platform) {}

    /// Returns, after the Exit event, when the window is closed or the process is sent SIGINT or SIGTERM.
    void run();
    void handle(const SDL_Event& event);

private:
    void runFrame();
    void handleWindow(const SDL_WindowEvent& event);
    void handleKey(const SDL_KeyboardEvent& event);
    void setSuspended(bool isSuspended);
    void moveFinger(TouchPhase phase);
    void pointAt(int x, int y);
    void placeInputMethod();

    Platform& platform_;
    double nextFrameAt_ = 0;
    Point pointer_;
    bool isFingerDown_ = false;
    bool isComposing_ = false;
    bool isSuspended_ = false;
    bool isOver_ = false;
};

}  // namespace gm
