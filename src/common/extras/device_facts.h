// The platform tests that only the modules outside the screens ask. The simulator test is Device::isSimulator, the
// iOS test BuildConfig::isiOS, and the Apple test Device::isApple.
#pragma once

#include "platform/device.h"
#include "platform/display/display.h"

namespace gm {

/// Every build takes the Android paths of its callers: player identity, nickname, consent, launch-reply overrides and
/// mail attachments.
constexpr bool isAndroid(const Device& /*device*/) {
    return true;
}
/// A real iPhone or iPad, not the simulator pretending to be one.
inline bool isRealiOS(const Device& device) {
    return device.isApple();
}
inline bool isWin(const Device& device) {
    return device.platformName == "Win";
}
inline bool isiPad(const Device& device) {
    return device.architecture.starts_with("iPad");
}
inline bool isiPhone(const Device& device) {
    return device.architecture.starts_with("iPhone");
}

/// What the screen shows, in content units. Nothing is drawn in the bands beside the content, so it is the content.
inline Box realScreen(const Display& display) {
    return {0, 0, display.contentSize().width, display.contentSize().height};
}

}  // namespace gm
