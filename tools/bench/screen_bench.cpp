// The screens of a long game, headless at 720 x 1280: how long each scene and overlay that the game registers takes
// to be built, and how long the save of such a home takes to encode.
#include <fmt/core.h>

#include <chrono>
#include <map>

#include "battle/battle_params.h"
#include "battle/mgr_battlefield.h"
#include "bench.h"
#include "common/mgr_settings.h"
#include "drive/battle_setup.h"
#include "game/mgr_game.h"
#include "game/ui/navigation.h"
#include "large_home.h"
#include "platform/display/display.h"
#include "platform/scenes.h"

namespace gm::bench {
namespace {

using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr double MOST_BUILD_MS = 33, MOST_ENCODE_MS = 3;
constexpr int OPENINGS = 3, SLOWEST_SHOWN = 5, ENCODINGS = 50;
constexpr const char* HOME_SCENE = "scn_tavern";

bool isOverlay(const std::string& name) {
    return !name.starts_with("scn_");
}

/// What an opener gives the scenes that cannot be opened without parameters.
std::any paramsFor(Driver& driver, const std::string& name) {
    if (name != "scn_battle") return {};
    App& app = driver.app();
    const MapPoint& point = app.mgr_game.mapData.at("pt4");
    std::optional<BattlefieldData> bfd = genBattlefieldData(app, point.id, 3, 2);
    if (!bfd) fail("pt4 has no battle");
    return BattleSceneParams{.bfd = std::move(*bfd), .pt = point};
}

/// The time that the call takes, with create and show, and the frame that follows it, drawn, less the time of the
/// ordinary frame after it: what the first picture loads counts, what every picture costs on the software renderer
/// is the drawn frame's benchmark. A scene may go on elsewhere at once, such as the arena without a server: that
/// counts as its building.
double timeOpening(Driver& driver, const std::string& name) {
    App& app = driver.app();
    if (isOverlay(name) && app.scenes.sceneName() != HOME_SCENE) {
        gotoScene(app, HOME_SCENE);
        driver.untilScene(HOME_SCENE);
    }
    std::any params = paramsFor(driver, name);
    const auto began = std::chrono::steady_clock::now();
    if (isOverlay(name)) {
        openOverlay(app, name, std::move(params));
    } else {
        gotoScene(app, name, std::move(params));
    }
    driver.step();
    app.display.draw();
    const auto built = std::chrono::steady_clock::now();
    driver.step();
    app.display.draw();
    const double ordinaryFrame = Milliseconds(std::chrono::steady_clock::now() - built).count();
    const double spent = Milliseconds(built - began).count() - ordinaryFrame;
    if (isOverlay(name) && app.scenes.currentOverlay()) {
        app.scenes.hideOverlay();
        driver.step();
    }
    return spent;
}

double median(std::vector<double> samples) {
    std::ranges::nth_element(samples, samples.begin() + static_cast<std::ptrdiff_t>(samples.size() / 2));
    return samples[samples.size() / 2];
}

std::unique_ptr<Driver> largeHome() {
    auto driver = std::make_unique<Driver>(LaunchOptions{.pixelSize = Size{720, 1280}});
    makeLargeHome(*driver);
    gotoScene(driver->app(), HOME_SCENE);
    driver->untilScene(HOME_SCENE);
    return driver;
}

void screenBuilds(benchmark::State& state) {
    for (auto _ : state) {
        std::unique_ptr<Driver> driver = largeHome();
        std::map<std::string, double> times;
        std::vector<std::string> failures;
        for (const std::string& name : driver->app().scenes.names()) {
            try {
                std::vector<double> samples;
                for (int opening = 0; opening < OPENINGS; ++opening) samples.push_back(timeOpening(*driver, name));
                times[name] = median(samples);
            } catch (const std::exception& error) {
                failures.push_back(fmt::format("{}: {}", name, error.what()));
                driver = largeHome();  // What failed may have left the game anywhere.
            }
        }
        std::vector<std::pair<double, std::string>> slowest;
        for (const auto& [name, time] : times) slowest.emplace_back(time, name);
        std::ranges::sort(slowest, std::greater{});
        std::string shown;
        for (int rank = 0; rank < SLOWEST_SHOWN && rank < static_cast<int>(slowest.size()); ++rank) {
            shown += fmt::format("{}{} {:.1f}", rank ? ", " : "", slowest[rank].second, slowest[rank].first);
        }
        if (!failures.empty()) {
            state.SkipWithError(fmt::format("{} cannot be opened: {}", failures.size(), failures.front()).c_str());
            break;
        }
        reportFigure(state, slowest.front().first,
                     fmt::format("ms, slowest of {}, median of {} ({})", times.size(), OPENINGS, shown));
    }
    keepAtMost(state, MOST_BUILD_MS);
}
BENCHMARK(screenBuilds)->Name("slowest screen built, 14 heroes")->Iterations(1)->Unit(benchmark::kMillisecond);

void saveEncoding(benchmark::State& state) {
    for (auto _ : state) {
        std::unique_ptr<Driver> driver = largeHome();
        const Settings& settings = driver->app().mgr_settings;
        std::vector<double> samples;
        std::size_t bytes = 0;
        for (int encoding = 0; encoding < ENCODINGS; ++encoding) {
            const auto began = std::chrono::steady_clock::now();
            bytes = settings.encode().size();
            samples.push_back(Milliseconds(std::chrono::steady_clock::now() - began).count());
        }
        reportFigure(state, median(samples), fmt::format("ms, median of {} ({} KiB)", ENCODINGS, bytes / 1024));
    }
    keepAtMost(state, MOST_ENCODE_MS);
}
BENCHMARK(saveEncoding)->Name("the large save encoded")->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gm::bench
