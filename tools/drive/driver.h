// Plays the real game without a window, on a clock of its own, as fast as the machine allows.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/clock.h"
#include "drive/scratch_folder.h"
#include "game/app.h"
#include "launch_options.h"
#include "platform/display/node.h"

namespace gm {

class Application;

/// Times are game milliseconds. Whatever cannot be done throws, saying why. Paths are those of findNodes; they search
/// the platform's dialogs first, then the overlay, then the rest of the stage.
class Driver {
public:
    static constexpr double TAP_PATIENCE = 10'000;
    static constexpr double UNTIL_PATIENCE = 600'000;

    /// Starts the game. Unless the options say otherwise it has a fresh home, English, 360 x 640 pixels, seed 1 and no
    /// server.
    explicit Driver(LaunchOptions options = {});
    ~Driver();

    App& app();
    const LaunchOptions& options() const { return options_; }
    VirtualClock& clock() { return clock_; }

    /// An orderly exit, which writes the save. Only restart may follow it.
    void exit();
    /// Exits, unless that has happened, and starts again on the same home. References into the old game dangle.
    void restart();

    /// Replaces whatever shows by a scene that holds nothing, for trying out pieces on their own.
    Group& emptyScene();

    /// Frames are not drawn. While a request is on its way, each also takes its length in real time.
    void step(int frames = 1);
    void wait(double time);
    /// `what` completes the message "waited in vain for ...".
    void until(std::string_view what, const std::function<bool()>& isTrue, double patience = UNTIL_PATIENCE);
    /// These also wait for the transition to end. The overlay "" is none.
    void untilScene(std::string_view name, double patience = UNTIL_PATIENCE);
    void untilOverlay(std::string_view name, double patience = UNTIL_PATIENCE);
    void untilRepliesArrive();

    std::vector<NodePtr> findAll(std::string_view path);
    bool isShown(std::string_view path) { return !findAll(path).empty(); }
    /// The first match, which must exist.
    NodePtr node(std::string_view path);
    std::string text(std::string_view path);
    bool isEnabled(std::string_view path);
    /// Whether a tap would land now.
    bool canTap(std::string_view path);

    /// Touches the middle of the first match that is enabled and uncovered, waiting for one and scrolling to it.
    void tap(std::string_view path);
    void tap(Point at);
    void drag(Point from, Point to, double time = 300);
    /// Types into the field that has the keyboard, waiting for one. A line feed is the Enter key.
    void type(std::string_view text);

    void shot(const Path& file);
    std::string tree();
    /// The developer output so far, unless the options send it elsewhere.
    const std::string& console() const { return console_; }

private:
    void start();
    NodePtr tappable(std::string_view path);
    void scrollTowards(std::string_view path);
    std::string whyNotTappable(std::string_view path);

    ScratchFolder scratch_;
    std::string console_;
    LaunchOptions options_;
    VirtualClock clock_;
    std::unique_ptr<Application> application_;
};

}  // namespace gm
