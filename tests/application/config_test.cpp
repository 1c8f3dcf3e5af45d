/*
 * Checks the content size that ScreenConfig derives from a screen's pixels.
 */
#include "config.h"

#include <gtest/gtest.h>

namespace gm {
namespace {

TEST(ScreenConfig, ContentSizeFollowsTheShapeOfTheScreen) {
    // Shape decides, not resolution: 1080 x 1920 and 540 x 960 both give 360 x 640. For 1125 x
    // 2436 the height stays at 720, though proportion would ask for about 780.
    const std::pair<Size, Size> cases[] = {
        {{750, 1334}, {360, 640}},  {{1080, 1920}, {360, 640}},  {{540, 960}, {360, 640}},   {{640, 960}, {360, 540}},
        {{1536, 2048}, {468, 624}}, {{1668, 2388}, {468, 670}},  {{1125, 2436}, {360, 720}}, {{1000, 1000}, {626, 626}},
        {{2048, 1536}, {834, 626}}, {{1920, 1080}, {1136, 640}}, {{960, 640}, {810, 540}},
    };
    for (const auto& [pixels, content] : cases) {
        EXPECT_EQ(ScreenConfig(pixels).contentSize, content) << pixels.width << " x " << pixels.height;
    }
}

}  // namespace
}  // namespace gm
