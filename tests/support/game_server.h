// The real game server on loopback, with a fresh data folder, for tests that play the game against it.
#pragma once

#include "base/error.h"
#include "base/json.h"
#include "drive/scratch_folder.h"
#include "launch_options.h"
#include "server/game_server.h"

namespace gm {

/// The cloud password of the game's own configuration, so that the game's cloud_get is let in.
inline std::string gameCloudPassword() {
    const Path file = builtInResources() / "dat/cfgex.jsn";
    const auto bytes = readFile(file);
    if (!bytes) fail("cannot read {}", file.string());
    return decodeJson(*bytes)["cloud_pswd"]["default"].toText();
}

/// For a fixture that starts the game on this server: list it before the game's base, so that it is built first,
/// then pass `LaunchOptions{.server = server.url()}`.
struct WithGameServer {
    ScratchFolder data;
    GameServer server{ServerOptions{.data = data.path(), .cloudPassword = gameCloudPassword()}};
};

}  // namespace gm
