// The game as a desktop program in a real window, on the desktop that scripts/bench provides: how long it takes to
// show its first picture, against a bare program that opens the same window, typeface and sound; and the processor
// time that it takes while its window is minimised.
#include <fmt/core.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <thread>

#include "base/error.h"
#include "bench.h"
#include "drive/scratch_folder.h"
#include "launch_options.h"
#include "process.h"

namespace gm::bench {
namespace {

using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr double MOST_LAUNCH_RATIO = 5, MOST_MINIMISED_PERCENT = 1;
constexpr int LAUNCHES = 7, FIRST_FRAME_PATIENCE = 60'000;
constexpr auto SETTLING = std::chrono::seconds(3), MEASURED = std::chrono::seconds(10);
const std::string WIDTH = "720", HEIGHT = "1280";
/// A closed port on loopback: every request fails at once, and nothing leaves the machine.
constexpr const char* NO_SERVER = "http://127.0.0.1:9";

std::vector<std::string> desktopEnvironment() {
    return {"LD_PRELOAD=" + (buildFolder() / "first_frame.so").string(), "SDL_AUDIODRIVER=dummy"};
}

std::vector<std::string> gameCommand(const ScratchFolder& home) {
    return {(buildFolder() / "gravenmoor").string(),
            "--home",
            home.path().string(),
            "--server",
            NO_SERVER,
            "--size",
            WIDTH + "x" + HEIGHT,
            "--lang",
            "en",
            "--seed",
            "1"};
}

/// From the start of the process to its first picture, in milliseconds.
double timeToFirstFrame(const std::vector<std::string>& command) {
    const auto began = std::chrono::steady_clock::now();
    Child child(command, desktopEnvironment());
    if (!child.awaitSignal(FIRST_FRAME_PATIENCE)) fail("{} showed no picture", command[0]);
    const double spent = Milliseconds(std::chrono::steady_clock::now() - began).count();
    child.wait();
    return spent;
}

double median(std::vector<double> samples) {
    std::ranges::nth_element(samples, samples.begin() + static_cast<std::ptrdiff_t>(samples.size() / 2));
    return samples[samples.size() / 2];
}

bool hasDesktop(benchmark::State& state) {
    if (std::getenv("DISPLAY")) return true;
    state.SkipWithError("there is no desktop: scripts/bench starts one");
    return false;
}

void launch(benchmark::State& state) {
    for (auto _ : state) {
        if (!hasDesktop(state)) break;
        const std::vector<std::string> bare = {(buildFolder() / "bare_window").string(),
                                               (builtInResources() / "fonts/main.ttf").string(), WIDTH, HEIGHT};
        std::vector<double> bareTimes, gameTimes;
        // In turns, so that a change in the machine's load falls on both.
        for (int round = 0; round < LAUNCHES; ++round) {
            bareTimes.push_back(timeToFirstFrame(bare));
            const ScratchFolder home;
            gameTimes.push_back(timeToFirstFrame(gameCommand(home)));
        }
        const double game = median(gameTimes), alone = median(bareTimes);
        reportFigure(state, game / alone,
                     fmt::format("x bare, median of {} (game {:.0f} ms, bare {:.0f} ms)", LAUNCHES, game, alone));
    }
    keepAtMost(state, MOST_LAUNCH_RATIO);
}
BENCHMARK(launch)->Name("launch to first frame, 720 x 1280")->Iterations(1)->Unit(benchmark::kMillisecond);

/// The share of one core that the process takes over the measured time, in percent.
double coreShare(const Child& game) {
    const double before = game.processorTime();
    const auto began = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(MEASURED);
    const double spent = Milliseconds(std::chrono::steady_clock::now() - began).count();
    return (game.processorTime() - before) / spent * 100;
}

void minimised(benchmark::State& state) {
    for (auto _ : state) {
        if (!hasDesktop(state)) break;
        const ScratchFolder home;
        std::vector<std::string> environment = desktopEnvironment();
        environment.emplace_back("GM_FIRST_FRAME_STAY=1");
        Child game(gameCommand(home), environment);
        if (!game.awaitSignal(FIRST_FRAME_PATIENCE)) fail("the game showed no picture");
        std::this_thread::sleep_for(SETTLING);
        const double shown = coreShare(game);
        // The desktop has no window manager, so the window is taken off the screen as one does when it minimises.
        std::istringstream windows(
            run({"xdotool", "search", "--sync", "--all", "--pid", std::to_string(game.pid()), "--name", "Gravenmoor"}));
        for (std::string window; windows >> window;) run({"xdotool", "windowunmap", window});
        std::this_thread::sleep_for(SETTLING);
        const double hidden = coreShare(game);
        reportFigure(state, hidden, fmt::format("% of a core over {} s ({:.0f} % shown)", MEASURED.count(), shown));
    }
    keepAtMost(state, MOST_MINIMISED_PERCENT);
}
BENCHMARK(minimised)->Name("minimised, share of a core")->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gm::bench
