// The portal gate list: which waystones it offers, and where a jump lands.
#include "hub_test.h"
#include "screens/map/map_rules.h"

namespace gm {
namespace {

using testing::ElementsAre;

class PortalTest : public HubTest {
protected:
    void openGate(std::string_view at) {
        game().setPosition(at);
        game().setSquad(hireMany(1));
        enter("scn_map");
        open("pop_portal");
    }
};

TEST_F(PortalTest, OffersTheTavernAndTheRegionsVisitedWaystonesOnly) {
    EXPECT_THAT(portalGateRows(game(), game(), "pt3"), ElementsAre("pt1"));
    for (const char* visited : {"pt5", "pt3", "pt4", "pt14", "pt_gone"}) game().setFootmark(visited, 1);
    // pt4 is no waystone, and pt14 lies in another region.
    EXPECT_THAT(portalGateRows(game(), game(), "pt3"), ElementsAre("pt1", "pt3", "pt5"));
    EXPECT_THAT(portalGateRows(game(), game(), "pt11"), ElementsAre("pt11", "pt14"));
}

TEST_F(PortalTest, AJumpLandsOnTheWaystoneOrInTheTavern) {
    game().setFootmark("pt5", 1);
    openGate("pt2");
    tap("btnGo:2");
    untilScene("scn_map");
    EXPECT_EQ(game().position(), "pt5");

    open("pop_portal");
    tap("btnGo:1");
    untilScene("scn_tavern");
    EXPECT_EQ(game().position(), "pt1");
}

}  // namespace
}  // namespace gm
