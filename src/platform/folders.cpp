/*
 * Works out where the game may write and creates those folders before returning them. One way puts
 * them below a given folder, the other follows the XDG variables and falls back to HOME. The
 * resource path passes through unchecked, and pictures stays an empty path.
 */
#include "platform/folders.h"

#include <cstdlib>

#include "base/error.h"

namespace gm {
namespace {

constexpr std::string_view GAME_FOLDER = "gravenmoor";

Path created(Path folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) fail("{}: {}", folder.string(), error.message());
    return folder;
}

Path userFolder(const char* variable, std::string_view belowHome) {
    // A relative value counts as unset, as the XDG rules ask.
    if (const char* folder = std::getenv(variable); folder && Path(folder).is_absolute()) return folder;
    const char* home = std::getenv("HOME");
    if (!home || *home == '\0') fail("neither {} nor HOME is set", variable);
    return Path(home) / belowHome;
}

}  // namespace

Folders Folders::inHome(Path resources, const Path& home) {
    return {std::move(resources), created(home / "documents"), created(home / "temp")};
}

Folders Folders::ofUser(Path resources) {
    return {std::move(resources), created(userFolder("XDG_DATA_HOME", ".local/share") / GAME_FOLDER / "documents"),
            created(userFolder("XDG_CACHE_HOME", ".cache") / GAME_FOLDER / "temp")};
}

}  // namespace gm
