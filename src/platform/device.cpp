#include "platform/device.h"

#include <SDL.h>
#include <sys/utsname.h>

#include <algorithm>
#include <cctype>
#include <random>

#include "base/error.h"

namespace gm {
namespace {

constexpr std::string_view ID_FILE = "device_id";
constexpr std::size_t ID_LENGTH = 16;

bool isDeviceId(std::string_view text) {
    return text.size() == ID_LENGTH && text.find_first_not_of("0123456789abcdef") == text.npos;
}

/// Not drawn from the game's generator: two players who give the same seed must still be two players.
std::string keptDeviceId(const Path& file) {
    if (const auto kept = readFile(file); kept && isDeviceId(*kept)) return *kept;
    std::random_device entropy;
    std::string id = fmt::format("{:08x}{:08x}", entropy(), entropy());
    // On a full disk the id lasts for this run only, which is no reason to refuse to play.
    std::ignore = writeFileAtomically(file, id);
    return id;
}

bool beginsWithScheme(std::string_view url) {
    const std::string_view scheme = url.substr(0, url.find(':'));
    const auto isSchemeLetter = [](unsigned char c) { return std::isalnum(c) || c == '+' || c == '-' || c == '.'; };
    return !scheme.empty() && scheme.size() < url.size() && std::isalpha(static_cast<unsigned char>(scheme.front())) &&
           std::ranges::all_of(scheme, isSchemeLetter);
}

}  // namespace

Device Device::desktop(const Path& documents) {
    Device device;
    device.id = keptDeviceId(documents / ID_FILE);
    if (utsname system{}; uname(&system) == 0) {
        device.architecture = system.machine;
        device.name = system.nodename;
    }
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        if (locales->language) device.language = locales->language;
        if (locales->country) device.country = locales->country;
        SDL_free(locales);
    }
    SDL_version version;
    SDL_GetVersion(&version);
    device.systemVersion = fmt::format("{}.{}.{}", version.major, version.minor, version.patch);
    // SDL hands the address to the desktop's opener as one argument; no shell sees it.
    device.opener = [](const std::string& url) { SDL_OpenURL(url.c_str()); };
    return device;
}

void Device::becomeSimulator() {
    platformName = "Mac OS X";
    isSimulator = true;
}

bool Device::hasIosName() const {
    return platformName == "iOS" || platformName == "iPhoneOS" || platformName == "iPhone OS";
}

bool Device::openURL(const std::string& url) const {
    // The opener would take anything else for an option or a file's path.
    if (!beginsWithScheme(url)) return false;
    if (opener) opener(url);
    return true;
}

}  // namespace gm
