/*
 * Registers the shared options on a CLI11 parser and runs a program under one rule for exit codes.
 * Values are written into the caller's LaunchOptions while runProgram parses, so that object must
 * outlive the parse and the options must be added before it.
 */
#include "command_line.h"

#include <fmt/core.h>

#include <cstdio>

namespace gm {
namespace {

constexpr int SHORTEST_SIDE = 180;
constexpr int LONGEST_SIDE = 8192;
constexpr int USAGE_EXIT_CODE = 2;

Size parseSize(const std::string& text) {
    int width = 0;
    int height = 0;
    char rest = 0;
    // The trailing %c catches leftovers: "640x480" reads two items, "640x480p" three and is
    // refused. Five digits at most keep the numbers within int, so "100000x200" stops at the sixth
    // digit and fails.
    const bool isWellFormed = std::sscanf(text.c_str(), "%5dx%5d%c", &width, &height, &rest) == 2;
    if (!isWellFormed || std::min(width, height) < SHORTEST_SIDE || std::max(width, height) > LONGEST_SIDE) {
        throw CLI::ValidationError("--size",
                                   fmt::format("expected WxH, each from {} to {}", SHORTEST_SIDE, LONGEST_SIDE));
    }
    return {static_cast<double>(width), static_cast<double>(height)};
}

std::string checkUrl(const std::string& text) {
    // For CLI11 an empty string means that the value is valid. Only the scheme is checked here.
    return text.starts_with("http://") || text.starts_with("https://") ? "" : "expected http://HOST:PORT";
}

}  // namespace

void addScreenOptions(CLI::App& commandLine, LaunchOptions& options) {
    commandLine.add_option("--lang", options.language, "The language used until the player picks one")
        ->type_name("CODE")
        ->check(CLI::IsMember({"en", "ja", "ko", "sp", "zh-Hans", "zh-Hant"}));
    commandLine
        .add_option_function<std::string>(
            "--size", [&options](const std::string& text) { options.pixelSize = parseSize(text); },
            "The screen in pixels")
        ->type_name("WxH");
}

void addLaunchOptions(CLI::App& commandLine, LaunchOptions& options) {
    addScreenOptions(commandLine, options);
    commandLine.add_option("--home", options.home, "The folder that holds documents/ and temp/")->type_name("DIR");
    commandLine.add_option("--seed", options.seed, "Seeds the game's random generator")->type_name("N");
    commandLine.add_option("--server", options.server, "The game server")->type_name("URL")->check(checkUrl);
    commandLine.add_flag("--simulator", options.isSimulator, "Behave as the desktop simulator and not as a device");
}

int runProgram(CLI::App& commandLine, int argc, char** argv, const std::function<int()>& program) {
    commandLine.failure_message(CLI::FailureMessage::help);
    try {
        commandLine.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // Asking for help also arrives as a ParseError, but with exit code 0, so it ends as
        // success; the other errors give 2.
        return commandLine.exit(error) == 0 ? EXIT_SUCCESS : USAGE_EXIT_CODE;
    }
    try {
        return program();
    } catch (const std::exception& error) {
        // Flushed first, so the program's own output comes before the error line when both go to
        // one place.
        std::fflush(stdout);
        fmt::print(stderr, "{}\n", error.what());
        return EXIT_FAILURE;
    }
}

}  // namespace gm
