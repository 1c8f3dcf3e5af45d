/*
 * Derives the content size from the pixel size: the rounded ratio of height to width fixes one
 * side, the other follows from the pixels, and both are then enlarged and made even.
 */
#include "config.h"

#include <fmt/core.h>

#include <cmath>

#include "base/number.h"

namespace gm {
namespace {

constexpr double PHONE_RATIO = 1.5;
constexpr double TALL_RATIO = 1.85;
constexpr double PHONE_WIDTH = 320;
constexpr double TABLET_WIDTH = 416;
constexpr Size TALL_SIZE = {320, 640};

double twoDecimals(double number) {
    return roundHalfUp(number * 100) / 100;
}

double landscapeHeight(double ratio) {
    // The exact comparison holds because twoDecimals has rounded the ratio: 960 by 640 pixels
    // comes in as 67 / 100, the same double as 0.67.
    if (ratio == 0.67) return 480;
    return ratio > 0.7 ? 556 : 568;
}

double enlargedAndEven(double length) {
    // A base of 568 gives 639, which the remainder raises to 640.
    const int whole = toInt(length * GAMESCREEN_SCALE);
    return whole + whole % 2;
}

}  // namespace

ScreenConfig::ScreenConfig(Size pixels) : pixelSize(pixels), ratio(twoDecimals(pixels.height / pixels.width)) {
    Size base;
    if (ratio > 1) {
        base.width = ratio >= PHONE_RATIO ? PHONE_WIDTH : TABLET_WIDTH;
        screenScale = base.width / pixels.width;
        base.height = pixels.height * screenScale;
    } else {
        base.height = landscapeHeight(ratio);
        screenScale = base.height / pixels.height;
        base.width = pixels.width * screenScale;
    }
    // Replaces the base alone: taller shapes share a content size of 360 by 720, while screenScale
    // stays the one taken from the width.
    if (ratio > TALL_RATIO) base = TALL_SIZE;
    contentSize = {enlargedAndEven(base.width), enlargedAndEven(base.height)};
}

std::vector<std::string> ScreenConfig::report() const {
    return {fmt::format("ratio, ratioB, width, height\t{}\t{}\t{}\t{}", ratio,
                        twoDecimals(pixelSize.width / pixelSize.height), pixelSize.width, pixelSize.height),
            fmt::format("fixedWidth, fixedHeight, screenScale\t{}\t{}\t{}", contentSize.width, contentSize.height,
                        numberText(screenScale))};
}

}  // namespace gm
