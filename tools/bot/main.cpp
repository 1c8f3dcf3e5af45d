// Plays the game from an empty home to its ending on one seed or many, and prints what it met on the way.
#include <chrono>
#include <iostream>

#include "base/error.h"
#include "bot/arbitrage.h"
#include "bot/bot.h"
#include "command_line.h"
#include "common/log.h"
#include "game/app.h"
#include "game/mgr_game.h"

namespace gm {
namespace {

// Plays one seed from start to stop. An exception out of the play ends up in the tally's stop text
// instead of leaving the function, so the caller's loop goes on to the next seed. The driver is
// built before the try block, so a failure to start the game does leave it and ends the whole run.
Tally playSeed(int seed, const LaunchOptions& shared, const std::string& goal, bool isTracing) {
    // A copy, so that setting the seed leaves the caller's options as they were for the next
    // round.
    LaunchOptions options = shared;
    options.seed = seed;
    Tally tally{.seed = seed};
    // Real time counts from before the driver is built, so starting the game is included; game
    // time counts only from the driver's first clock reading.
    const auto start = std::chrono::steady_clock::now();
    Driver driver(options);
    const double startTime = driver.clock().epochSeconds();
    try {
        // Stays empty without tracing.
        std::function<void(const std::string&)> trace;
        if (isTracing) trace = [](const std::string& line) { std::cerr << line << '\n'; };
        Bot(driver, tally, trace).play(goal);
    } catch (const std::exception& error) {
        tally.stop = error.what();
        if (isTracing) std::cerr << driver.tree();
    }
    // The clock counts in seconds: 5400 of them make 90 minutes.
    tally.gameMinutes = (driver.clock().epochSeconds() - startTime) / 60;
    tally.realSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return tally;
}

/// The coin flow that the data allows, whatever the seed.
void printArbitrage(std::ostream& out) {
    // A driver with default options, built only to reach the game data; it plays nothing.
    Driver driver;
    const std::vector<Arbitrage> found = findArbitrage(driver.app().mgr_game);
    if (found.empty()) {
        out << "no way of buying, crafting, decomposing and selling makes coins out of nothing\n";
        return;
    }
    for (const Arbitrage& item : found) {
        out << fmt::format("coins out of nothing: {} costs {:.1f} ({}) and sells for {}\n", item.item, item.cost,
                           item.how, item.sale);
    }
}

/// A phone held upright.
constexpr double BOT_SCREEN_WIDTH = 360, BOT_SCREEN_HEIGHT = 640;

/// "7" or "1-20".
std::pair<int, int> seedRange(const std::string& text) {
    const std::size_t dash = text.find('-');
    // "7" has no dash and gives {7, 7}, a range of one seed.
    if (dash == std::string::npos) return {std::stoi(text), std::stoi(text)};
    // In "1-20" the dash is at index 1, which gives {1, 20}. A side that doesn't start with a
    // number makes stoi throw.
    return {std::stoi(text.substr(0, dash)), std::stoi(text.substr(dash + 1))};
}

}  // namespace
}  // namespace gm

int main(int argc, char** argv) {
    using namespace gm;
    LaunchOptions options;
    int seed = 1;
    std::string seeds;
    bool isTracing = false;
    std::string goal;
    CLI::App commandLine(
        "Plays the game by touch from an empty home to its ending, and prints a table of what it met.");
    commandLine.add_option("--seeds", seeds, "A range of seeds such as 1-20, each played from an empty home");
    commandLine.add_flag_callback(
        "--verbose", [&] { options.console = Log::standardOutput; }, "Print the developer output");
    commandLine.add_option("--until", goal, "A map point: the game counts as played once the party stands there");
    commandLine.add_flag("--trace", isTracing, "Print each decision of the bot");
    addLaunchOptions(commandLine, options);

    return runProgram(commandLine, argc, argv, [&] {
        // The bot plays on a phone's screen unless told otherwise.
        if (!options.pixelSize) options.pixelSize = Size{BOT_SCREEN_WIDTH, BOT_SCREEN_HEIGHT};
        if (options.seed) seed = static_cast<int>(*options.seed);
        // A range given with --seeds wins over the single seed; with neither, seed 1 is played.
        const auto [first, last] = seeds.empty() ? std::pair{seed, seed} : seedRange(seeds);
        // Each seed starts from an empty home of its own.
        if (first != last) options.home.clear();
        std::vector<Tally> tallies;
        // Both ends are played: 1-20 makes twenty runs.
        for (int one = first; one <= last; ++one) {
            tallies.push_back(playSeed(one, options, goal, isTracing));
            // Progress goes to the error stream, apart from the table on standard output.
            std::cerr << "seed " << one
                      << (tallies.back().isFinished ? " finished" : " stopped: " + tallies.back().stop) << '\n';
        }
        printTable(std::cout, tallies);
        printArbitrage(std::cout);
        // One seed that stopped short is enough for a failing exit status.
        const bool allFinished = std::ranges::all_of(tallies, [](const Tally& tally) { return tally.isFinished; });
        return allFinished ? EXIT_SUCCESS : EXIT_FAILURE;
    });
}
