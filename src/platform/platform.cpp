/*
 * Builds the services in one private struct, hands out references to them and advances them in a
 * fixed order each frame. Scenes are taken down while all services still stand, and those
 * destroyed during a frame are freed at its end.
 */
#include "platform/platform.h"

#include "platform/audio.h"
#include "platform/device.h"
#include "platform/dialogs.h"
#include "platform/dialogs/desktop_plugin_library.h"
#include "platform/display/display.h"
#include "platform/folders.h"
#include "platform/frame_meter.h"
#include "platform/http.h"
#include "platform/keyboard.h"
#include "platform/particles.h"
#include "platform/scenes.h"
#include "platform/timers.h"
#include "platform/tweens.h"
#include "platform/window.h"

namespace gm {
namespace {

constexpr const char* SYSTEM_FONT = "fonts/main.ttf";

}  // namespace

// Members are built in the order of declaration and destroyed in reverse, so that order matters:
// the display needs the window's renderer, the font needs the display and folders, and the scenes
// need the display and tweens. The platform's parts_ is not yet set while this is built, so the
// constructors that receive the platform must not call its accessors.
struct Platform::Parts {
    Parts(Platform& platform, const Clock& clock, Folders folders, Device device, const WindowOptions& options)
        : clock(clock),
          folders(std::move(folders)),
          device(std::move(device)),
          window(options),
          display(window.renderer(), options.contentSize),
          audio(options.isHeadless ? std::make_unique<Audio>() : openAudioDevice()),
          dialogs(platform),
          pluginLibrary(platform) {}

    const Clock& clock;
    Folders folders;
    Device device;
    Window window;
    Display display;
    FontPtr systemFont = display.font(folders.resources / SYSTEM_FONT);
    // Held by pointer, because a headless platform gets a plain Audio and others get what
    // openAudioDevice() returns.
    std::unique_ptr<Audio> audio;
    HttpClient http;
    Keyboard keyboard;
    Tweens tweens{clock};
    Timers timers{clock};
    Particles particles{clock};
    SceneManager scenes{display, tweens};
    Dialogs dialogs;
    DesktopPluginLibrary pluginLibrary;
};

Platform::Platform(const Clock& clock, Folders folders, Device device, const WindowOptions& options)
    : parts_(std::make_unique<Parts>(*this, clock, std::move(folders), std::move(device), options)) {}

Platform::~Platform() {
    // Must run before parts_ goes, since the scenes' hide and destroy handlers may still use the
    // services.
    clearScreen();
}

void Platform::step() {
    parts_->http.advance();
    parts_->audio->advance();
    parts_->timers.advance();
    parts_->tweens.advance();
    parts_->particles.advance();
    parts_->dialogs.advance();
    onFrame.emit();
    // Comes last, so that a handler called earlier in the frame can replace its own scene and
    // still return into a live object.
    parts_->scenes.endFrame();
}

void Platform::clearScreen() {
    // Scenes go first, so that their handlers run before the stage is emptied. Emptying it also
    // takes off the scene manager's two layers.
    parts_->scenes.clear();
    parts_->display.stage().removeChildren();
    parts_->display.systemLayer().removeChildren();
}

void Platform::showFrameMeter() {
    parts_->display.systemLayer().add<FrameMeter>(*this);
}

const Clock& Platform::clock() const {
    return parts_->clock;
}

const Folders& Platform::folders() const {
    return parts_->folders;
}

Device& Platform::device() {
    return parts_->device;
}

Window& Platform::window() {
    return parts_->window;
}

Display& Platform::display() {
    return parts_->display;
}

Keyboard& Platform::keyboard() {
    return parts_->keyboard;
}

Tweens& Platform::tweens() {
    return parts_->tweens;
}

Timers& Platform::timers() {
    return parts_->timers;
}

SceneManager& Platform::scenes() {
    return parts_->scenes;
}

Particles& Platform::particles() {
    return parts_->particles;
}

Dialogs& Platform::dialogs() {
    return parts_->dialogs;
}

Audio& Platform::audio() {
    return *parts_->audio;
}

HttpClient& Platform::http() {
    return parts_->http;
}

PluginLibrary& Platform::pluginLibrary() {
    return parts_->pluginLibrary;
}

FontPtr Platform::systemFont() {
    return parts_->systemFont;
}

}  // namespace gm
