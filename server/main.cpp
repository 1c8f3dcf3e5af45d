// gravenmoor-server: the game server alone, until it is told to stop (Ctrl-C or SIGTERM).
#include <fmt/chrono.h>
#include <fmt/core.h>
#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdio>

#include "base/error.h"
#include "base/json.h"
#include "server/game_server.h"

namespace {

constexpr std::string_view SETTINGS_FILE = "settings.json";

/// The secrets may stand in the data folder's settings file rather than on a command line, which others can see.
void readSettings(gm::ServerOptions& options) {
    const gm::Path file = options.data / SETTINGS_FILE;
    // The file is optional, but one that exists and cannot be read stops the start.
    if (!std::filesystem::exists(file)) return;
    const auto bytes = gm::readFile(file);
    if (!bytes) gm::fail("{}: cannot be read", file.string());
    const gm::Value settings = gm::decodeJson(*bytes);
    if (!settings.isRecord() && !settings.isAbsent()) gm::fail("{}: expected a record", file.string());
    // The command line wins: a setting is taken only where the option is still empty. This needs
    // the options parsed first, as does the data folder that the path is built from.
    if (options.adminKey.empty()) options.adminKey = settings["admin_key"].toText();
    if (options.cloudPassword.empty()) options.cloudPassword = settings["cloud_password"].toText();
    // No command-line option fills this list, so the file is its only source here.
    if (settings["banned"].isList()) {
        for (const gm::Value& id : settings["banned"].asList()) options.banned.push_back(id.toText());
    }
}

// Log lines go to stderr, which leaves stdout to the server's URL alone.
void printLine(std::string_view line) {
    fmt::print(stderr, "{:%Y-%m-%d %H:%M:%S} {}\n", fmt::gmtime(std::time(nullptr)), line);
}

}  // namespace

int main(int argc, char** argv) {
    gm::ServerOptions options;
    CLI::App commandLine(
        "The Gravenmoor game server. The protocol knows a player only by an id that other players "
        "can see: run it for people who trust each other.");
    commandLine.add_option("--host", options.host, "The address to listen on")->capture_default_str();
    commandLine.add_option("--port", options.port, "The port; 0 takes a free one")->capture_default_str();
    std::string data = "server-data";
    commandLine.add_option("--data", data, "The folder of the database, the pictures and settings.json")
        ->capture_default_str();
    std::string content;
    commandLine.add_option("--content", content, "The folder of events, arena and house teams (default: the source's)");
    commandLine.add_option("--admin-key", options.adminKey,
                           "Allows moderation and rewards (default: admin_key of settings.json; none when empty)");
    commandLine.add_option("--cloud-password", options.cloudPassword,
                           "The game's cloud password (default: cloud_password of settings.json)");
    // The macro returns from main by itself after a parse error or --help, so nothing below runs
    // then.
    CLI11_PARSE(commandLine, argc, argv);
    options.data = data;
    options.content = content;
    options.log = printLine;

    // Blocked before the server's threads start, so that they inherit the mask and only sigwait sees the signals.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    try {
        readSettings(options);
        // The constructor returns once the server is listening and throws when it cannot. The
        // options are moved away and must not be used after this.
        gm::GameServer server(std::move(options));
        fmt::print("{}\n", server.url());
        // Output to a pipe is buffered, so without the flush a program waiting for the URL, and
        // with it the port chosen for --port 0, might not see it while the server runs.
        std::fflush(stdout);
        int signal = 0;
        // The main thread sleeps here until SIGINT or SIGTERM arrives; the requests are answered
        // on the server's threads.
        sigwait(&stopSignals, &signal);
        server.stop();
    } catch (const std::exception& error) {
        fmt::print(stderr, "gravenmoor-server: {}\n", error.what());
        return 1;
    }
    return 0;
}
