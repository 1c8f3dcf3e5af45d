// What a run of the game is given from outside.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "base/file.h"
#include "platform/display/geometry.h"

namespace gm {

/// The "res" folder that this build was made for.
Path builtInResources();

struct LaunchOptions {
    Path resources = builtInResources();
    Path home;  ///< Holds "documents" and "temp". Empty takes the user's data and cache folders.
    std::optional<std::string> language;  ///< Used until the player picks one.
    std::optional<Size> pixelSize;
    std::optional<std::uint64_t> seed;
    std::optional<std::string> server;  ///< Replaces the host of every endpoint; "" is no server at all.
    bool isSimulator = false;           ///< Behave as the desktop simulator and not as a device.
    std::string platformName;           ///< Pass for another device, such as "iOS" or "Android".
    bool isHeadless = false;            ///< No window, sound or browser; the photo library is "pictures" in the home.
    std::function<void(std::string_view line)> console;  ///< Receives the developer output.
};

}  // namespace gm
