// Everything that the machine gives the game, and the frame that moves it all.
#pragma once

#include <memory>
#include <string>

#include "base/clock.h"
#include "base/event_signal.h"
#include "platform/display/text.h"

namespace gm {

class Audio;
class Device;
class Dialogs;
class Display;
class HttpClient;
class Keyboard;
class Particles;
class PluginLibrary;
class SceneManager;
class Timers;
class Tweens;
class Window;
struct Folders;

inline constexpr double FRAME_TIME = 1000.0 / 60;

enum class AppEvent { Start, Suspend, Resume, Exit };

struct WindowOptions {
    std::string title;
    Size pixelSize = {360, 640};
    Size contentSize = {360, 640};
    /// Draws into memory and plays nothing. Any number of headless platforms can live in one process.
    bool isHeadless = true;
};

class Platform {
public:
    /// The clock must outlive it. Throws when the window cannot be opened or the system font is missing.
    Platform(const Clock& clock, Folders folders, Device device, const WindowOptions& options = {});
    ~Platform();

    /// Sent once a frame, after network replies, timers, tweens and particles.
    Signal<> onFrame;
    Signal<AppEvent> onAppEvent;

    const Clock& clock() const;
    const Folders& folders() const;
    Device& device();
    Window& window();
    Display& display();
    Keyboard& keyboard();
    Tweens& tweens();
    Timers& timers();
    SceneManager& scenes();
    Particles& particles();
    Dialogs& dialogs();
    Audio& audio();
    HttpClient& http();
    PluginLibrary& pluginLibrary();
    FontPtr systemFont();

    /// Moves everything on to the clock's time. It draws nothing.
    void step();
    /// Takes down the scenes and all else that shows, for shutting down.
    void clearScreen();
    /// Shows the frame rate and the texture memory in a corner.
    void showFrameMeter();

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace gm
