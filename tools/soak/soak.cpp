#include "soak/soak.h"

#include <chrono>
#include <iostream>
#include <random>

#include <fmt/format.h>

#include "base/error.h"
#include "base/json.h"
#include "common/mgr_lang.h"
#include "common/mgr_settings.h"
#include "drive/driver.h"
#include "drive/node_query.h"
#include "drive/scratch_folder.h"
#include "platform/display/display.h"
#include "platform/keyboard.h"
#include "platform/platform.h"
#include "platform/scenes.h"
#include "server/game_server.h"
#include "soak/screen.h"

namespace gm {
namespace {

/// Keys that change by themselves: the count of launches, the generation that each write moves on, the server's
/// time, which a launch forgets until the server tells it again, and the day of the last clearing of the cache, which
/// a launch on a later day moves on.
bool changesEachLaunch(std::string_view key) {
    return key == "launchTimes" || key == "sync_ver" || key == "svr_time" || key == "cache_clear_lasttime";
}

std::string cloudPassword() {
    const Path file = builtInResources() / "dat/cfgex.jsn";
    const auto bytes = readFile(file);
    if (!bytes) fail("cannot read {}", file.string());
    return decodeJson(*bytes)["cloud_pswd"]["default"].toText();
}

std::string shortened(std::string text) {
    constexpr std::size_t MOST = 300;
    if (text.size() > MOST) text = text.substr(0, MOST) + "...";
    return text;
}

/// The stored keys that did not come back as they were, each with its value before and after, or "" when all did but
/// for what a launch changes. Keys that only the launch adds are its defaults, such as those of the sound.
std::string differences(const Record& before, const Record& after) {
    std::string keys;
    const auto note = [&](const std::string& key) {
        if (changesEachLaunch(key) || keys.find('"' + key + "\" (") != std::string::npos) return;
        keys += fmt::format("{}\"{}\" ({} before, {} after)", keys.empty() ? "" : ", ", key,
                            shortened(encodeJson(before[key])), shortened(encodeJson(after[key])));
    };
    for (const auto& [key, value] : before) {
        if (!(after[key] == value)) note(key);
    }
    return keys;
}

/// The text of "tip.error" before its first blank, which the error's own words follow.
std::string errorPrefix(App& app) {
    const std::string text = app.mgr_lang.getString("tip.error", {"\x01", "\x01"});
    return text.substr(0, text.find('\x01'));
}

class Soaker {
public:
    Soaker(const SoakOptions& options, Driver& driver) : options_(options), driver_(driver), random_(options.seed) {}

    /// One step; a fault throws.
    void step() {
        SoakScreen before = readScreen(driver_, "");
        const int draw = pick(0, 999);
        if (draw < 560) {
            tapButton(before);
        } else if (draw < 700) {
            driver_.tap(anywhere());
        } else if (draw < 820) {
            driver_.drag(anywhere(), anywhere(), pick(16, 500));
        } else if (draw < 900) {
            doublePress(before);
        } else if (draw < 960) {
            typeSomething(before);
        } else if (draw < 998) {
            suspendAndResume();
        } else {
            before.buttons.clear();  // Nodes of the game that goes.
            restart();
        }
        settle();
        const SoakScreen after = readScreen(driver_, errorPrefix(driver_.app()));
        if (!after.errorText.empty()) fail("the game showed a script error: \"{}\"", after.errorText);
        unchanged_ = after.look == before.look ? unchanged_ + 1 : 0;
        if (unchanged_ >= options_.stuckAfter) {
            fail("{} touches in a row changed nothing on the screen (scene \"{}\", overlay \"{}\"): no way out",
                 unchanged_, driver_.app().scenes.sceneName(), driver_.app().scenes.overlayName());
        }
    }

private:
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    double within(double low, double high) { return std::uniform_real_distribution<double>(low, high)(random_); }

    Point anywhere() {
        const Size size = driver_.app().display.contentSize();
        return {within(0, size.width), within(0, size.height)};
    }

    /// A place on a button that a touch would reach, else anywhere. Whether it is reached is asked of a few buttons
    /// picked at random rather than of all, which would cost more than the touch.
    Point onButton(const SoakScreen& screen) {
        constexpr int TRIES = 6;
        for (int tries = 0; tries < TRIES && !screen.buttons.empty(); ++tries) {
            const NodePtr& button = screen.buttons[pick(0, static_cast<int>(screen.buttons.size()) - 1)];
            const Box box = button->contentBounds();
            if (!isReachedAt(driver_.app().display, button, box.centre())) continue;
            // Mostly near the middle, sometimes at the very edge.
            const double margin = pick(0, 3) == 0 ? 0 : 0.25;
            return {box.x + box.width * within(margin, 1 - margin), box.y + box.height * within(margin, 1 - margin)};
        }
        return anywhere();
    }

    void tapButton(const SoakScreen& screen) { driver_.tap(onButton(screen)); }

    /// Two presses one frame apart, as a finger that bounces.
    void doublePress(const SoakScreen& screen) {
        const Point at = onButton(screen);
        Display& display = driver_.app().display;
        display.touch(TouchPhase::Began, at);
        display.touch(TouchPhase::Ended, at);
        display.touch(TouchPhase::Began, at);
        driver_.step();
        display.touch(TouchPhase::Ended, at);
        driver_.step();
    }

    void typeSomething(const SoakScreen& screen) {
        Keyboard& keyboard = driver_.app().platform.keyboard();
        if (!keyboard.focus()) return tapButton(screen);
        static const char* const WORDS[] = {
            "Rowan", "a", "", "  ", "Ærø ünïcødé", "名前", "{1}{name}%s\\n", "0123456789012345678901234567890123456789",
            "'; --", "\t"};
        keyboard.type(WORDS[pick(0, std::size(WORDS) - 1)]);
        const int key = pick(0, 9);
        if (key < 2) keyboard.press(EditKey::Backspace);
        if (key == 2) keyboard.press(EditKey::Left);
        if (key == 3) keyboard.press(EditKey::Enter);
        driver_.step();
    }

    /// The game neither steps nor draws while it is away, but the clock goes on.
    void suspendAndResume() {
        Platform& platform = driver_.app().platform;
        platform.onAppEvent.emit(AppEvent::Suspend);
        driver_.clock().advance(within(0, 120'000));
        platform.onAppEvent.emit(AppEvent::Resume);
        driver_.step();
    }

    /// An orderly exit and a start on the same home, which must bring back the same save.
    void restart() {
        // As the file holds it: numbers are written to a fixed number of digits.
        const Record before = decodeJson(encodeJson(driver_.app().mgr_settings.record())).asRecord();
        driver_.restart();
        const Path documents = driver_.options().home / "documents";
        if (std::filesystem::exists(documents / (std::string(SETTINGS_FILE) + ".bad"))) {
            fail("the save written at exit did not load again");
        }
        if (const std::string keys = differences(before, driver_.app().mgr_settings.record()); !keys.empty()) {
            fail("the save came back changed after a restart, in {}", keys);
        }
    }

    /// Lets animations run: mostly a few frames, sometimes seconds, and always to the end of a change of scene.
    void settle() {
        const int draw = pick(0, 99);
        driver_.step(draw < 80 ? pick(0, 4) : draw < 98 ? pick(5, 40) : pick(41, 300));
        const SceneManager& scenes = driver_.app().scenes;
        driver_.until(
            "the change of scene to end", [&] { return !scenes.isChanging(); }, 60'000);
    }

    const SoakOptions& options_;
    Driver& driver_;
    std::mt19937_64 random_;
    int unchanged_ = 0;
};

}  // namespace

Path soakHomes() {
    return SOAK_HOMES;
}

void soak(const SoakOptions& options, SoakResult& result) {
    ScratchFolder home, serverData;
    if (options.from != "empty") {
        const Path save = soakHomes() / options.from / SETTINGS_FILE;
        if (!std::filesystem::exists(save)) fail("no home \"{}\": expected early, middle, late or empty", options.from);
        std::filesystem::create_directories(home.path() / "documents");
        std::filesystem::copy_file(save, home.path() / "documents" / SETTINGS_FILE);
    }
    GameServer server{ServerOptions{.data = serverData.path(), .cloudPassword = cloudPassword()}};

    LaunchOptions launch;
    launch.home = home.path();
    launch.server = server.url();
    launch.seed = options.seed;
    launch.console = [](std::string_view) {};  // Kept nowhere: a long run would hold it all.

    const auto start = std::chrono::steady_clock::now();
    const auto minutesGone = [&] {
        return std::chrono::duration<double, std::ratio<60>>(std::chrono::steady_clock::now() - start).count();
    };
    try {
        Driver driver(launch);
        Soaker soaker(options, driver);
        double nextReport = 1;
        while ((options.touches == 0 || result.touches < options.touches) &&
               (options.minutes == 0 || minutesGone() < options.minutes)) {
            soaker.step();
            ++result.touches;
            if (minutesGone() >= nextReport) {
                std::cout << fmt::format("soak: {} touches, seed {}, {:.0f} min", result.touches, options.seed,
                                         nextReport)
                          << std::endl;
                ++nextReport;
            }
        }
        driver.exit();
    } catch (const std::exception& error) {
        result.failure = error.what();
    }
}

}  // namespace gm
