/*
 * Checks which careers can be hired, what a hire costs and what it changes in the coins, team,
 * recruit list and graveyard. A test draws a candidate from the recruit list, sets its price and
 * level where needed and passes it to hireCandidate, then reads the game back. The hire() helper
 * adds a hero directly with no payment, so tests use it to prepare a team.
 */
#include "game/overlays/recruiting.h"

#include "overlay_test.h"

namespace gm {
namespace {

class RecruitingTest : public OverlayTest {
protected:
    // Works on a copy, so the price and level set here reach hireCandidate only through the
    // returned hero and not through the recruit list.
    RoleData candidate(double price, int level) {
        game().genRecruitList("c_ranger");
        RoleData hero = game().recruitList().front();
        hero.price = price;
        hero.level = level;
        return hero;
    }
    void setCoins(double coins) { game().set("coin", coins); }
};

TEST_F(RecruitingTest, ACareerOpensByUnlockOrCardAndClosesOnceHired) {
    EXPECT_EQ(careerChoice(game(), "c_ranger"), CareerChoice::Open);
    EXPECT_EQ(careerChoice(game(), "c_rogue"), CareerChoice::Locked);
    give("*card_rogue");
    EXPECT_EQ(careerChoice(game(), "c_rogue"), CareerChoice::Locked);  // a bound card opens nothing
    // The bound card has to go first, so that the Open below can come only from the unbound one.
    ASSERT_TRUE(game().removeExactItem(ItemKey("*card_rogue")));
    give("card_rogue");
    EXPECT_EQ(careerChoice(game(), "c_rogue"), CareerChoice::Open);
    hire("c_rogue");
    EXPECT_EQ(careerChoice(game(), "c_rogue"), CareerChoice::Recruited);
}

TEST_F(RecruitingTest, AHireTakesThePriceOfTheLevelsUpToTheHighest) {
    struct Case {
        double price;
        int level;
        double coins;
        HireResult result;
        int coinsAfter;
    };
    // The cost is price times level, counting no level above 20: 10 at level 25 costs 200, not
    // 250. 549.9 coins do not pay for 550, and getCoin shows them as 549.
    const std::vector<Case> cases = {
        {100 * 1.1, 5, 550, HireResult::Hired, 0},  // just over 550 in binary, and 550 it costs
        {100 * 1.1, 5, 1000, HireResult::Hired, 450}, {100 * 1.1, 5, 549.9, HireResult::TooPoor, 549},
        {10, 25, 200, HireResult::Hired, 0},          {0, 3, 0, HireResult::Hired, 0},
    };
    for (const Case& test : cases) {
        setCoins(test.coins);
        const RoleData hero = candidate(test.price, test.level);
        // Heroes hired by earlier cases stay in the team, so the size is compared with the one
        // just before.
        const std::size_t before = game().getSavedTeam().size();
        EXPECT_EQ(hireCandidate(game(), hero), test.result) << test.price << " x " << test.level;
        EXPECT_EQ(game().getCoin(), test.coinsAfter) << test.price << " x " << test.level;
        if (test.result != HireResult::Hired) continue;
        EXPECT_EQ(game().getSavedTeam().size(), before + 1);
        EXPECT_EQ(game().getSavedTeam().back().level, test.level);
        EXPECT_TRUE(game().recruitList().empty());
    }
}

TEST_F(RecruitingTest, AKnightSignsOnFreeOnlyWhileTheTeamHasNoHero) {
    const auto knight = [&] {
        // Clears the list first so that front() is a knight and not a ranger drawn by candidate().
        game().clearRecruitList();
        game().genRecruitList("c_knight");
        return game().recruitList().front();
    };
    setCoins(0);
    EXPECT_EQ(hireCost(game(), candidate(30, 1)), 30) << "a ranger pays, first or not";
    EXPECT_EQ(hireCost(game(), knight()), 0);
    ASSERT_EQ(hireCandidate(game(), knight()), HireResult::Hired);
    EXPECT_EQ(hireCost(game(), knight()), 30);
    EXPECT_EQ(hireCandidate(game(), knight()), HireResult::TooPoor);
    EXPECT_EQ(game().getSavedTeam().size(), 1U);
}

TEST_F(RecruitingTest, AFullTeamTakesNoOneWhateverTheCoins) {
    while (game().getSavedTeam().size() < static_cast<std::size_t>(Roster::getTeamMax())) hire("c_knight");
    setCoins(100000);
    // A price of 0 and plenty of coins leave the full team as the only ground for refusal.
    EXPECT_EQ(hireCandidate(game(), candidate(0, 1)), HireResult::TeamFull);
    EXPECT_EQ(game().getCoin(), 100000);
    EXPECT_EQ(game().getSavedTeam().size(), Roster::getTeamMax());
}

TEST_F(RecruitingTest, TheFallenKeepTheirSerialAndLeaveTheGraveyard) {
    const int fallen = hire("c_ranger", 4);
    game().removeRole(fallen, true);
    ASSERT_EQ(game().graveyard().size(), 1);
    game().clearRecruitList();
    game().genRecruitList("c_ranger");
    // The fallen hero comes back as a candidate under the old serial.
    const RoleData again = game().recruitList().front();
    ASSERT_EQ(again.sid, fallen);

    setCoins(10000);
    ASSERT_EQ(hireCandidate(game(), again), HireResult::Hired);
    EXPECT_TRUE(game().graveyard().empty());
    EXPECT_EQ(game().getSavedTeam().back().sid, fallen);

    // Read after the rehire. The graveyard is empty by now, so the next ranger is a new hero and
    // takes the following serial.
    const int serial = static_cast<int>(game().getInt("role_serial"));
    ASSERT_EQ(hireCandidate(game(), candidate(1, 1)), HireResult::Hired);
    EXPECT_EQ(game().getSavedTeam().back().sid, serial + 1);
}

}  // namespace
}  // namespace gm
