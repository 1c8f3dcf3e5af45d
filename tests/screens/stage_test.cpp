// The stage point: a visit marks the point, its people stand on a locked field, and the way out needs a hero.
#include "battle/battle_params.h"
#include "battle/mgr_battlefield.h"
#include "game/ui/scene_params.h"
#include "hub_test.h"
#include "screens/map/map_rules.h"

namespace gm {
namespace {

class StageTest : public HubTest {
protected:
    // A failed ASSERT leaves only this helper, not the test that called it, so the test goes on in
    // whatever scene it was in.
    void visit(std::string_view pt) {
        const std::optional<BattlefieldData> bfd = genBattlefieldData(app(), pt);
        ASSERT_TRUE(bfd);
        enter("scn_stage", BattleSceneParams{.bfd = *bfd, .pt = game().mapData.at(pt)});
    }
};

TEST_F(StageTest, AVisitMarksThePointOnTheMapAndAmongTheWaystones) {
    game().setSquad(hireMany(2));
    game().setPosition("pt5");
    visit("pt5");
    // Nothing has been tapped yet: entering the stage is itself the visit, stamped with the
    // current second.
    EXPECT_EQ(game().footmark("pt5"), app().clock.epochSeconds());
    EXPECT_THAT(portalGateRows(game(), game(), "pt5"), testing::ElementsAre("pt1", "pt5"));
    tap("btnClose");
    untilScene("scn_map");
    EXPECT_TRUE(isShown("pt5/sprCheck"));
}

TEST_F(StageTest, TheWayOutNeedsAHero) {
    game().setPosition("pt5");
    visit("pt5");
    tap("btnClose");
    // The wait gives a wrongly started scene change time to happen, so that still being on the
    // stage means the exit was refused.
    wait(500);
    EXPECT_EQ(app().scenes.sceneName(), "scn_stage");
    EXPECT_TRUE(isToastShown("tip.no_enough_member"));
}

TEST_F(StageTest, CoinsFromTheBagAndFromAnAwardShowOnThePurseOfThePoint) {
    game().setSquad(hireMany(1));
    game().setPosition("pt5");
    give("potion_1");
    setCoins(0);
    visit("pt5");
    // Within this test the name hides the free closeOverlay. It leaves by a button of the overlay
    // and waits until it is gone, so the purse is read on the stage itself.
    const auto closeOverlay = [&](std::string_view button) {
        tap(button);
        untilOverlay("");
    };
    open("pop_bag");
    wait(100);
    tap("btnSell");
    closeOverlay("btnClose");
    EXPECT_EQ(text("layerHud/lblCoin"), "7");
    openOverlay(app(), "pop_award", AwardParams{{{"coin", 20}}});
    untilOverlay("pop_award");
    closeOverlay("btnOK");
    // The purse starts at 0, the sold potion brings 7 and the award adds 20.
    EXPECT_EQ(text("layerHud/lblCoin"), "27");
}

}  // namespace
}  // namespace gm
