// The commands that tell of the device: info, lang and time.
#include <fmt/format.h>

#include <cmath>
#include <ctime>

#include "base/clock.h"
#include "common/cfg.h"
#include "game/app.h"
#include "platform/device.h"
#include "platform/display/display.h"
#include "screens/console/console_commands.h"

namespace gm {
namespace {

constexpr double BYTES_A_MEGABYTE = 1024.0 * 1024.0;
constexpr std::size_t TIME_TEXT_SIZE = 64;

}  // namespace

void printDeviceInfo(const ConsoleCall& call) {
    const Device& device = call.app.device;
    const Display& display = call.app.display;
    // Cut down to hundredths first, since the format alone would round: 1,600,000 bytes are about
    // 1.5259 MB, shown as 1.52 and not 1.53.
    const double megabytes = std::floor(display.textureBytes() / BYTES_A_MEGABYTE * 100) / 100;
    const std::vector<std::string> lines = {
        "deviceID: " + device.id,
        std::string("environment: ") + (device.isSimulator ? "simulator" : "device"),
        "iosIdentifierForVendor: nil",
        "model: " + device.model,
        "name: " + device.name,
        "platformName: " + device.platformName,
        fmt::format("platformVersion: {}", device.majorVersion),
        fmt::format("maxTextureSize: {}", display.maxTextureSize()),
        "targetAppStore: " + call.app.cfg.targetappstore(),
        fmt::format("textureMemoryUsed: {:.2f}MB", megabytes),
        "version: " + device.systemVersion};
    for (const std::string& line : lines) call.out.add(line);
}

void printLanguage(const ConsoleCall& call) {
    const Device& device = call.app.device;
    call.out.add("Locale country: " + device.country);
    call.out.add("Locale ID: " + device.language + "_" + device.country);
    call.out.add("Locale language: " + device.language);
    call.out.add("UI language code: " + device.language);
    // The device's language with its country part cut off by length, unlike the lines above, which
    // print it whole.
    call.out.add("Language: " + languageWithoutCountry(device.language, device.country));
}

void printTime(const ConsoleCall& call) {
    const std::time_t now = call.app.clock.epochSeconds();
    std::tm local{};
    // localtime_r writes into the caller's own struct, so no static buffer is shared with other
    // code.
    localtime_r(&now, &local);
    char text[TIME_TEXT_SIZE];
    // strftime returns 0 when the text and its closing zero do not fit in the buffer, whose
    // contents are then unspecified; taking the string by length gives an empty line instead of
    // reading them.
    const std::size_t length = std::strftime(text, sizeof text, "%c", &local);
    call.out.add(std::string(text, length));
}

}  // namespace gm
