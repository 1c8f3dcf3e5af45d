// The world map: where the party may go, how walks end, the road's encounters, rests and portals.
#include "hub_test.h"
#include "screens/map/scn_map.h"

namespace gm {
namespace {

// The tests set up the game's state first and enter the map afterwards. Those that change
// footmarks or the encounter rate after stand() enter scn_map again before they tap.
class MapTest : public HubTest {
protected:
    /// A squad of that many heroes at the point, the tutorial done unless told otherwise.
    void stand(std::string_view pt, int heroes = 4, bool isTutorialDone = true) {
        // The heroes are hired on top of those already in the team, while the squad is set to the
        // new ones alone, so a test may call this more than once.
        const std::vector<int> sids = hireMany(heroes);
        game().setSquad(sids);
        game().setPosition(pt);
        if (isTutorialDone) finishQuest(TUTORIAL_QUEST);
        enter("scn_map");
    }
    // The scene is looked up at each call because entering a scene may replace it. The cast is to
    // a reference, so it throws std::bad_cast if another kind of screen is showing.
    MapScene& map() { return dynamic_cast<MapScene&>(scene()); }
    void select(std::string_view pt) { tap(fmt::format("{}/btnPoint", pt)); }
    /// Presses Go or Pass of the panel, and lets the walk end.
    void walk(std::string_view button = "btnGo") {
        tap(fmt::format("layerBottom/{}", button));
        wait(800);
    }
    double rate() { return game().getInt("next_encounter_rate"); }
};

TEST_F(MapTest, AnOldOrUnknownPositionOpensARegionThatExists) {
    // Entering the map writes the resolved point back to the game, so an unknown id ends at pt1
    // and the renamed one at pt23, with the cursor on the same point.
    const std::pair<std::string, std::string> cases[] = {{"pt_vigny", "pt23"}, {"gone", "pt1"}};
    for (const auto& [saved, point] : cases) {
        game().setPosition(saved);
        enter("scn_map");
        EXPECT_EQ(game().position(), point);
        EXPECT_EQ(map().cursorPt(), point);
    }
}

TEST_F(MapTest, BeforeTheLessonOnlyTheTavernAndTheTurnipFieldCanBeChosen) {
    stand("pt2", 4, false);
    // A fresh visit to pt2 does not open pt3: the tap leaves the cursor where it was and shows a
    // toast, while pt1 can still be chosen.
    game().setFootmark("pt2", app().clock.epochSeconds());
    select("pt3");
    EXPECT_EQ(map().cursorPt(), "pt2");
    EXPECT_TRUE(isToastShown("tip.cannot_arrive_here"));
    select("pt1");
    EXPECT_EQ(map().cursorPt(), "pt1");
}

TEST_F(MapTest, AfterTheTutorialsOneWinAnotherBattleSendsThePartyHome) {
    stand("pt1", 4, false);
    // This counted win is what separates this walk from the one in the next test, where the same
    // Go on pt2 opens the battle.
    game().countBattle("pt2", true);
    select("pt2");
    walk();
    EXPECT_EQ(app().scenes.sceneName(), "scn_map");
    EXPECT_TRUE(isToastShown("tip.back_to_tavern"));
    EXPECT_TRUE(isShown("layerBottom/btnGo"));
    EXPECT_TRUE(isEnabled("btnTavern"));
}

TEST_F(MapTest, GoOnABattlePointOpensTheBattle) {
    stand("pt1", 4, false);
    select("pt2");
    walk();
    untilScene("scn_battle");
}

TEST_F(MapTest, ASquadTooSmallForThePointStaysWhereItIs) {
    stand("pt1", 0, false);
    select("pt2");
    tap("layerBottom/btnGo");
    // Checked straight after the tap, before any wait, so a walk that began and was then broken
    // off would be noticed.
    EXPECT_FALSE(map().isWalking());
    wait(100);
    EXPECT_TRUE(isToastShown("tip.teammate_count_require", {1}));
}

TEST_F(MapTest, AWalkToAPointWhereNothingHappensEndsOpen) {
    // This is a copy of the record, so the changes count only once it is added again under the
    // same id. That happens before stand() enters the map.
    MapPoint lookout = game().mapData.at("pt3");
    lookout.style = "lookout";
    lookout.is_locked = false;
    game().mapData.add(lookout);
    stand("pt2");
    select("pt3");
    walk();
    EXPECT_FALSE(map().isWalking());
    EXPECT_EQ(game().position(), "pt3");
    EXPECT_TRUE(isEnabled("btnMenuExtend"));
    EXPECT_TRUE(isEnabled("layerBottom/btnGo"));
}

TEST_F(MapTest, APassMeetsAnEncounterOnlyBeyondTwoHundred) {
    stand("pt1");
    // Second 1 of the epoch marks pt2 as visited so long ago that its rest is over, which leaves
    // the panel's pass button free to use.
    game().setFootmark("pt2", 1);
    game().set("next_encounter_rate", 200);
    enter("scn_map");
    select("pt2");
    walk("btnCleared");
    EXPECT_EQ(app().scenes.overlayName(), "");
    // At exactly 200 the party passes unharmed, and the pass itself raises the rate by 1 to 100.
    EXPECT_GT(rate(), 200);
    EXPECT_LE(rate(), 300);
    EXPECT_EQ(game().position(), "pt2");
    EXPECT_FALSE(map().isWalking());

    // This replaces the grown rate with the first value over the limit. Going to the tavern still
    // ends in the tavern and not in an encounter.
    game().set("next_encounter_rate", 201);
    select("pt1");
    walk();
    untilScene("scn_tavern");
}

TEST_F(MapTest, ABribeLetsThePartyPassAndNeverRunsIntoDebt) {
    // With 15 coins the bribe is 2, which leaves 13; with none it costs 0 and the party passes all
    // the same. Either way the rate falls from 250 to 0, so the next walk starts afresh.
    for (const double coins : {15.0, 0.0}) {
        stand("pt1", 1);
        setCoins(coins);
        game().setFootmark("pt2", 1);
        game().set("next_encounter_rate", 250);
        enter("scn_map");
        select("pt2");
        walk("btnCleared");
        untilOverlay("pop_encounter");
        EXPECT_FALSE(isShown("btnOK"));
        tap("btnBribe");
        untilOverlay("");
        EXPECT_EQ(game().getCoin(), coins > 0 ? 13 : 0);
        EXPECT_EQ(rate(), 0);
        EXPECT_EQ(game().position(), "pt2");
        EXPECT_FALSE(map().isWalking());
    }
}

TEST_F(MapTest, AWonPointRestsWithItsGoShutAndItsTimeCountingDown) {
    stand("pt1");
    game().unlockMap("pt9");
    game().setPosition("pt8");
    // A visit 100 seconds ago is recent enough for the rest to be still running, so Go is shut
    // while the pass button shows.
    game().setFootmark("pt9", app().clock.epochSeconds() - 100);
    enter("scn_map");
    select("pt9");
    EXPECT_TRUE(isShown("layerBottom/btnCleared"));
    EXPECT_FALSE(isEnabled("layerBottom/btnGo"));
    const std::string before = text("lblTimeleft");
    wait(2000);
    EXPECT_NE(text("lblTimeleft"), before);
}

TEST_F(MapTest, PressingTheFocusedTavernAgainGoesIn) {
    stand("pt2");
    // The first tap moves the cursor from pt2 to the tavern; the second, on the point that now has
    // the cursor, goes in.
    select("pt1");
    select("pt1");
    untilScene("scn_tavern");
    EXPECT_EQ(game().position(), "pt1");
}

TEST_F(MapTest, APortalTakesThePartyToAnotherRegion) {
    stand("pt1");
    game().unlockMap("pt10");
    enter("scn_map");
    select("pt10");
    tap("btnPortal");
    untilScene("scn_map");
    EXPECT_EQ(game().position(), "pt11");
    // pt14 lies in the region of pt11, so its presence shows that the map drew the new region and
    // did not just move the party.
    EXPECT_TRUE(isShown("pt14"));
}

TEST_F(MapTest, ADraggedMapSpringsBack) {
    stand("pt1");
    // The map must have come to rest before its position is read, or the comparison after the drag
    // would be made with a point it was only passing through.
    wait(1000);
    const Point rest = node("layerMap")->position();
    drag({100, 300}, {300, 500}, 300);
    wait(3000);
    const Point after = node("layerMap")->position();
    EXPECT_NEAR(after.x, rest.x, 1);
    EXPECT_NEAR(after.y, rest.y, 1);
}

}  // namespace
}  // namespace gm
