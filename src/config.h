// The size of the screen in content units, which follows from its shape. Most phones come out 360 wide.
#pragma once

#include <string>
#include <vector>

#include "platform/display/geometry.h"

namespace gm {

inline constexpr const char* APP_NAME = "Gravenmoor";
inline constexpr const char* APP_VERSION = "135";
inline constexpr double GAMESCREEN_SCALE = 1.125;

struct ScreenConfig {
    explicit ScreenConfig(Size pixels);

    /// Two lines for the console: what went in and what came out.
    std::vector<std::string> report() const;

    Size pixelSize;
    double ratio;        ///< Height over width, to two decimals.
    double screenScale;  ///< Content units to a pixel, before GAMESCREEN_SCALE.
    Size contentSize;
};

}  // namespace gm
