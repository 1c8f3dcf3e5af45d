// The world map's rules: bribes, rests, encounters, portals, the gate list, the party's marker and the panels.
#include "screens/map/map_rules.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/save_game.h"

namespace gm {
namespace {

// The tenth rounds half up and is then kept between 1 and what the party holds: 15 coins cost 2
// and 25 cost 3, but 14 cost 1. At 4 coins a tenth would round to nothing, so the floor of 1
// applies, while an empty or negative purse costs 0.
TEST(MapRules, ABribeTakesATenthAndNeverMoreThanThePartyHolds) {
    const std::pair<int, int> cases[] = {{15, 2}, {14, 1}, {4, 1}, {1, 1}, {0, 0}, {-3, 0}, {1000, 100}, {25, 3}};
    for (const auto& [coins, cost] : cases) EXPECT_EQ(bribeCost(coins), cost) << coins;
}

// The rest is the remain minus the seconds since the visit: 300 less 100 leaves 200. A point
// without a visit is checked for its sign alone, so zero or less both mean that it is ready.
TEST(MapRules, APointRestsForItsRemainAfterTheLastVisit) {
    const MapPoint point{.remain = 300};
    EXPECT_LE(restTime(point, std::nullopt, 1'800'000'000), 0);
    EXPECT_EQ(restTime(point, 1'800'000'000, 1'800'000'100), 200);
    EXPECT_EQ(restTime(point, 1'800'000'000, 1'800'000'300), 0);
}

TEST(MapRules, AnEncounterWaitsBeyondTwoHundredOnARepeatablePoint) {
    // The second point keeps the default of can_repeat, which must stay false for the last check
    // to hold even at 500.
    const MapPoint repeatable{.can_repeat = true}, once{};
    EXPECT_FALSE(meetsEncounter(200, repeatable));
    EXPECT_TRUE(meetsEncounter(201, repeatable));
    EXPECT_FALSE(meetsEncounter(500, once));
}

// The count is clamped, so an empty squad still shows one walker and six heroes show four.
TEST(MapRules, ThePartyShowsOneToFourWalkers) {
    EXPECT_EQ(walkersShown(0), 1);
    EXPECT_EQ(walkersShown(3), 3);
    EXPECT_EQ(walkersShown(6), 4);
}

struct PanelCase {
    std::string style;
    bool isLocked, isVisited, isPartyThere;
    InfoPanel panel;
};

TEST(MapRules, EachPointGetsThePanelOfTheFirstConditionThatHolds) {
    // Locked is listed with the other flags true to prove that it wins. Cleared needs both the
    // visit and the party's presence; dropping either gives Battle, and a visited stage still gets
    // Info.
    const PanelCase cases[] = {
        {"battle", true, true, true, InfoPanel::Locked},   {"battle", false, true, true, InfoPanel::Cleared},
        {"battle", false, true, false, InfoPanel::Battle}, {"battle", false, false, true, InfoPanel::Battle},
        {"tavern", false, true, true, InfoPanel::Tavern},  {"portal", false, false, false, InfoPanel::Portal},
        {"stage", false, true, true, InfoPanel::Info},     {"well", false, false, false, InfoPanel::Info},
    };
    for (const PanelCase& test : cases) {
        EXPECT_EQ(infoPanelFor(MapPoint{.style = test.style}, test.isLocked, test.isVisited, test.isPartyThere),
                  test.panel)
            << test.style;
    }
}

TEST(MapRules, APortalThatLeadsBackFindsThePortalThatNamesTheParty) {
    GameData data;
    // A portal with a target of its own answers with it, though b1 is not in the table. An empty
    // target turns the search round: both c1 and d1 name b0, and c1 is the one returned.
    data.mapData.add({.id = "a1", .style = "portal", .portal = "b1"});
    data.mapData.add({.id = "b0", .style = "portal", .portal = ""});
    data.mapData.add({.id = "c1", .style = "portal", .portal = "b0"});
    data.mapData.add({.id = "d1", .style = "portal", .portal = "b0"});
    EXPECT_EQ(portalDestination(data, data.mapData.at("a1"), "x"), "b1");
    EXPECT_EQ(portalDestination(data, data.mapData.at("b0"), "b0"), "c1");
    EXPECT_EQ(portalDestination(data, data.mapData.at("b0"), "elsewhere"), std::nullopt);
}

}  // namespace
}  // namespace gm
