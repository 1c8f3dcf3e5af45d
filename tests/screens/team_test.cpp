// The hero roster: its order, its rows and what it lets the player do with them.
#include "hub_test.h"
#include "screens/team/roster_order.h"
#include "screens/team/scn_team.h"

namespace gm {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

// Both lists hold serials: who is in the squad, and the whole team as it should come out.
struct OrderCase {
    std::vector<int> squad, order;
};

TEST(RosterOrder, BringsTheSquadForwardOnItsOwnCopy) {
    std::vector<RoleData> team(5);
    // Serials follow the positions, so an expected order reads directly as the places the heroes
    // came from.
    for (int sid = 1; sid <= 5; ++sid) team[sid - 1].sid = sid;
    const OrderCase cases[] = {
        {{}, {1, 2, 3, 4, 5}},
        {{4}, {4, 2, 3, 1, 5}},
        {{2, 5}, {2, 5, 3, 4, 1}},
        {{1, 2}, {2, 1, 3, 4, 5}},  // The swaps, not a sort: each member met later changes places again.
        {{1, 2, 3, 4, 5}, {2, 4, 1, 5, 3}},
    };
    for (const auto& [squad, order] : cases) {
        const auto isInSquad = [&](int sid) { return std::ranges::count(squad, sid) > 0; };
        EXPECT_THAT(sidsOf(squadFirst(team, isInSquad)), ElementsAreArray(order));
    }
    // Checked after all the cases have run on the same team, so a reorder that touched the
    // original would show here.
    EXPECT_THAT(sidsOf(team), ElementsAre(1, 2, 3, 4, 5));
}

class TeamTest : public HubTest {
protected:
    // By default this is the roster with recruiting allowed. Tests of the roster on the road pass
    // their own params, which leave canRecruit at its default.
    void enterRoster(TeamParams params = {.canRecruit = true}) { enter("scn_team", std::move(params)); }
    std::size_t rows(std::string_view id) { return findAll(id).size(); }
};

TEST_F(TeamTest, ListsTheSquadFirstAndLeavesTheSharedTeamAlone) {
    const std::vector<int> sids = hireMany(4);
    game().setSquad({sids[2]});
    enterRoster({.nextScene = "scn_map", .inAdventure = true});
    // The list is built a second time on purpose: the squad hero must lead it again, while the
    // game's team keeps the order of hiring.
    scene().updateList();
    EXPECT_THAT(sidsOf(game().getTeam()), ElementsAreArray(sids));
    EXPECT_EQ(text("lblName"), game().getRoleName(saved(sids[2])));
}

TEST_F(TeamTest, OffersTheRecruitRowWhileThereIsRoom) {
    hireMany(13);
    // One place is left at 13 of 14, so the recruit row shows. The last hire goes straight to the
    // game, past the screen, which is why the list has to be updated before the row can vanish.
    enterRoster();
    EXPECT_EQ(rows("btnRecruit"), 1);
    EXPECT_EQ(text("lblCount"), "13/14");
    hire();
    scene().updateList();
    EXPECT_EQ(rows("btnRecruit"), 0);
    EXPECT_EQ(text("lblCount"), "14/14");
}

TEST_F(TeamTest, AHireShowsAtOnceInTheList) {
    enterRoster();
    tap("btnRecruit");
    untilOverlay("pop_recruit");
    tap("layer_c_knight/btnCareer");
    wait(1500);
    tap("layerHero1/btnSelect");
    // Unlike a hire made through the game, this one needs no updateList call from the test: the
    // count and name are right once the overlay has closed.
    untilOverlay("");
    EXPECT_EQ(text("lblCount"), "1/14");
    EXPECT_EQ(text("lblName"), game().getRoleName(game().getTeam().front()));
}

TEST_F(TeamTest, OffersDismissalOnlyOnceTheTutorialIsDoneAndNeverForAllies) {
    hire();
    const int ally = hire();
    // With one ally among two heroes, a single dismiss button is the most that may appear, and it
    // belongs to the other hero.
    edit(ally, [](RoleData& hero) { hero.isAlly = true; });
    enterRoster();
    EXPECT_EQ(rows("btnDismiss"), 0);
    finishQuest(TUTORIAL_QUEST);
    // The roster is entered anew after each change, since the finished quest and the adventure
    // flag decide which buttons its rows get.
    enterRoster();
    EXPECT_EQ(rows("btnDismiss"), 1);
    enterRoster({.nextScene = "scn_map", .inAdventure = true});
    EXPECT_EQ(rows("btnDismiss"), 0);
}

TEST_F(TeamTest, DismissalTakesTheHeroOut) {
    const int sid = hire();
    finishQuest(TUTORIAL_QUEST);
    enterRoster();
    tap("btnDismiss");
    tap("btnOk");
    EXPECT_FALSE(game().getSavedRole(sid));
    EXPECT_EQ(text("lblCount"), "0/14");
}

TEST_F(TeamTest, RespecCostsAThousandCoins) {
    const int sid = hire("c_knight", 5);
    edit(sid, [](RoleData& hero) { hero.used_upgrade_point = 4; });
    // The refused case runs first, because a paid respec gives back the four used points and would
    // leave nothing for a second one. At 999 coins purse and points stay as they were; at 1000 the
    // purse is emptied and the 4 points return.
    for (const double coins : {999.0, 1000.0}) {
        setCoins(coins);
        enterRoster();
        tap("btnRespec");
        tap("btnOk");
        wait(100);
        const bool isPaid = coins >= 1000;
        EXPECT_EQ(game().getCoin(), isPaid ? 0 : 999);
        EXPECT_EQ(saved(sid).upgrade_point, isPaid ? 4 : 0);
    }
}

TEST_F(TeamTest, ShowsUpgradeInsteadOfRespecWhilePointsAreLeftAndNoBarAtTheTop) {
    const int sid = hire();
    edit(sid, [](RoleData& hero) {
        // The two fields drive separate parts of the row: points left replace the respec button
        // with +2, and the top level replaces the experience bar with pnlMax.
        hero.upgrade_point = 2;
        hero.level = MAX_LEVEL;
    });
    enterRoster();
    EXPECT_EQ(text("lblUpgradePoint"), "+2");
    EXPECT_FALSE(isShown("btnRespec"));
    EXPECT_FALSE(isShown("pbExp"));
    EXPECT_TRUE(isShown("pnlMax"));
}

TEST_F(TeamTest, GreysOutAndShutsTheHeroesOutsideTheSquad) {
    const std::vector<int> sids = hireMany(2);
    game().setSquad({sids[1]});
    enterRoster({.nextScene = "scn_map", .inAdventure = true});
    EXPECT_EQ(rows("btnRecruit"), 0);
    const auto buttons = findAll("btnInfo");
    ASSERT_EQ(buttons.size(), 2);
    // The squad holds the second hire, but the roster brings the squad forward, so that hero is
    // row 1 and the one left behind is row 2.
    EXPECT_TRUE(isEnabled("btnInfo:1"));
    EXPECT_FALSE(isEnabled("btnInfo:2"));
}

}  // namespace
}  // namespace gm
