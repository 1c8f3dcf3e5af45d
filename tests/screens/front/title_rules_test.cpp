// The title screen's rules that need no screen: versions, the update address and the wheeling sky.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "base/value.h"
#include "common/server_text.h"
#include "screens/front/title_rules.h"
#include "screens/front/title_sky.h"

namespace gm {
namespace {

TEST(TitleRules, OnlyANumberAboveTheBuildsAnnouncesANewerBuild) {
    const struct {
        Value announced;
        const char* build;
        bool isNewer;
    } cases[] = {
        {Value(2), "1", true},    {Value("2"), "1", true},   {Value(1), "1", false},
        {Value(), "1", false},    {Value("1.5"), "1", true}, {Value(10), "9", true},
        {Value("x"), "1", false}, {Value(5), "beta", false}, {Value("0.9"), "1", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isNewerBuildAnnounced(c.announced, c.build), c.isNewer) << c.announced.toText() << " > " << c.build;
    }
}

TEST(TitleRules, TheUpdateMessageOpensOnlyTheWebAndTheStores) {
    // The need-update message hands the server's address to the system opener only when it passes this.
    const struct {
        const char* url;
        bool isOpened;
    } cases[] = {
        {"https://gravenmoor.example/get", true},
        {"HTTP://gravenmoor.example/get", false},
        {"itms-apps://apps.apple.com/app/id1", true},
        {"market://details?id=gravenmoor", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"/usr/bin/xterm", false},
        {"--help", false},
        {"https:", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(isOpenableAddress(c.url), c.isOpened) << c.url;
}

TEST(SkyOrbit, SwellsWaitsShrinksThroughTheCentreAndTurns) {
    // Frame number and the radius after it, with the bodies' turn of 2 degrees a frame.
    const struct {
        int frame;
        double radius;
    } cases[] = {{1, 1},     {100, 100}, {300, 100},   {301, 99},   {500, -100}, {501, -99},  {700, 100},
                 {800, 100}, {801, 99},  {1000, -100}, {1001, -99}, {1200, 100}, {1300, 100}, {1301, 99}};
    SkyOrbit orbit;
    int frame = 0;
    for (const auto& c : cases) {
        while (frame < c.frame) orbit.step(), ++frame;
        EXPECT_EQ(orbit.radius(), c.radius) << "after frame " << c.frame;
        EXPECT_EQ(orbit.angle(0), 2.0 * frame);
        EXPECT_EQ(orbit.angle(2) - orbit.angle(1), 120);
    }
}

TEST(SkyOrbit, PlacesEachBodyOnItsAngle) {
    SkyOrbit orbit;
    for (int frame = 0; frame < 100; ++frame) orbit.step();
    // 200 degrees on from 0, 120 and 240.
    EXPECT_NEAR(orbit.place(0).x, 100 * std::cos(200 * std::numbers::pi / 180), 1e-9);
    EXPECT_NEAR(orbit.place(1).y, 100 * std::sin(320 * std::numbers::pi / 180), 1e-9);
    EXPECT_NEAR(orbit.place(2).x, 100 * std::cos(440 * std::numbers::pi / 180), 1e-9);
}

}  // namespace
}  // namespace gm
