// Every point the party may walk to can be tapped where the map comes to rest, on every region and screen size.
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

}  // namespace
}  // namespace gm
