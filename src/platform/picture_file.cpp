/*
 * Finds the desktop's pictures folder from the user's settings, and rewrites pictures as PNG files
 * through SDL, shrinking large ones in stages.
 */
#include "platform/picture_file.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace gm {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Surface own(SDL_Surface* surface) {
    return {surface, SDL_FreeSurface};
}

}  // namespace

Path userPicturesFolder() {
    const char* home = std::getenv("HOME");
    if (!home) return {};
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    const Path configFolder = configHome && *configHome ? Path(configHome) : Path(home) / ".config";
    // The added line break lets the key match on the first line too, while a key behind a comment
    // sign does not match.
    const std::string settings = "\n" + readFile(configFolder / "user-dirs.dirs").value_or("");

    constexpr std::string_view KEY = "\nXDG_PICTURES_DIR=\"";
    constexpr std::string_view HOME = "$HOME";
    const std::size_t key = settings.find(KEY);
    if (key == std::string::npos) return Path(home) / "Pictures";
    const std::size_t begin = key + KEY.size();
    // Without a closing quote the count becomes huge, and substr takes the rest of the text.
    const std::string folder = settings.substr(begin, settings.find('"', begin) - begin);
    return folder.starts_with(HOME) ? home + folder.substr(HOME.size()) : folder;
}

bool copyPictureAsPng(const Path& source, const Path& destination, int longestSide) {
    Surface picture = own(IMG_Load(source.c_str()));
    // The linear stretch needs 32-bit surfaces of one format, so every picture is converted first.
    if (picture) picture = own(SDL_ConvertSurfaceFormat(picture.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!picture) return false;

    // A linear stretch reads two pixels each way, so it shrinks by no more than half at a time.
    for (int side = std::max(picture->w, picture->h); side > longestSide; side = std::max(picture->w, picture->h)) {
        // For a limit of 300, 1000 x 600 becomes 500 x 300 and then 300 x 180. A very thin picture
        // keeps at least one pixel across.
        const long next = std::max(longestSide, side / 2);
        const auto shrunk = [&](int length) { return static_cast<int>(std::max(1L, length * next / side)); };
        Surface smaller = own(
            SDL_CreateRGBSurfaceWithFormat(0, shrunk(picture->w), shrunk(picture->h), 32, SDL_PIXELFORMAT_ARGB8888));
        if (!smaller || SDL_SoftStretchLinear(picture.get(), nullptr, smaller.get(), nullptr) != 0) return false;
        picture = std::move(smaller);
    }
    return IMG_SavePNG(picture.get(), destination.c_str()) == 0;
}

}  // namespace gm
