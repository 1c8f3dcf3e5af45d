// Every point the party may walk to, and every button of the map, can be tapped where the map comes to rest, on every
// region and screen size.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "drive/driver.h"
#include "game/mgr_game.h"
#include "game/quest/mgr_quest.h"
#include "game/ui/navigation.h"
#include "screens/map/map_rules.h"

namespace gm {
namespace {

TEST(MapReachTest, EveryNeighbourOfEveryPointCanBeTappedAtEverySize) {
    const Size sizes[] = {{360, 640}, {360, 720}, {360, 540}, {468, 624}};
    for (const Size size : sizes) {
        Driver driver(LaunchOptions{.pixelSize = size});
        GameManager& game = driver.app().mgr_game;
        // With the lesson done every shortcut of the side column shows.
        driver.app().mgr_quest.accept(TUTORIAL_QUEST);
        driver.app().mgr_quest.finish(TUTORIAL_QUEST);
        int pairs = 0;
        std::vector<std::string> covered;
        for (const MapPoint& point : game.mapData) {
            if (point.map_tui.empty()) continue;
            game.setPosition(point.id);
            gotoScene(driver.app(), "scn_map");
            driver.untilScene("scn_map");
            if (game.position() != point.id || !driver.isShown(point.id)) continue;
            driver.wait(1500);  // the map eases to its rest
            for (const std::string* neighbour : {&point.up, &point.down, &point.left, &point.right}) {
                if (neighbour->empty() || !driver.isShown(*neighbour)) continue;
                ++pairs;
                if (!driver.canTap(*neighbour + "/btnPoint")) covered.push_back(point.id + "->" + *neighbour);
            }
        }
        EXPECT_GT(pairs, 0);
        EXPECT_TRUE(covered.empty()) << fmt::format("at {}x{}, {} of {} neighbours out of reach: {}", size.width,
                                                    size.height, covered.size(), pairs, fmt::join(covered, " "));
    }
}

/// Whether two boxes share more than an edge.
bool overlap(const Box& a, const Box& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST(MapReachTest, TheButtonsOfTheMapNeitherOverlapNorHideAtAnySize) {
    const Size sizes[] = {{360, 640}, {360, 720}, {360, 540}, {468, 624}};
    for (const Size size : sizes) {
        Driver driver(LaunchOptions{.pixelSize = size});
        driver.app().mgr_quest.accept(TUTORIAL_QUEST);
        driver.app().mgr_quest.finish(TUTORIAL_QUEST);
        gotoScene(driver.app(), "scn_map");
        driver.untilScene("scn_map");
        driver.wait(1500);
        std::vector<std::pair<std::string, Box>> shown;
        std::vector<std::string> faults;
        for (const char* button : {"btnMenuExtend", "btnCoinshop", "btnPortalGate", "btnEvents", "btnMarket",
                                   "btnMsgBoard", "btnTavern", "btnGo"}) {
            if (!driver.isShown(button)) continue;
            // The tavern button stays shut while the party stands at the tavern.
            if (driver.isEnabled(button) && !driver.canTap(button))
                faults.push_back(std::string(button) + " out of reach");
            const Box bounds = driver.node(button)->contentBounds();
            for (const auto& [other, otherBounds] : shown) {
                if (overlap(bounds, otherBounds)) faults.push_back(std::string(button) + " over " + other);
            }
            shown.emplace_back(button, bounds);
        }
        EXPECT_TRUE(driver.isShown("btnMenuExtend"));
        EXPECT_TRUE(faults.empty()) << fmt::format("at {}x{}: {}", size.width, size.height, fmt::join(faults, ", "));
    }
}

}  // namespace
}  // namespace gm
