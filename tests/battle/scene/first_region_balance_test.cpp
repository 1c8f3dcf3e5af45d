// The Fell as a new player meets it, on auto battle over a few seeds: the two lessons are won with ease, ordinary
// points at the squad's level mostly, with a loss now and then, and the boss only by a levelled, equipped squad of
// four. A player who has lost every hero can hire again for nothing and go on.
#include "balance_fixture.h"

namespace gm {
namespace {

struct BalanceCase {
    std::string what;
    std::string mapId;
    int level = 1;  ///< The field's, as the map gives it.
    SquadPlan squad;
    int seeds = 3;
    int fewestWins = 0, mostWins = 0;
    std::optional<int> mostFallen;  ///< Heroes lost over all the seeds.
};

struct Tally {
    int wins = 0, fallen = 0;
};

Tally playCase(const BalanceCase& row) {
    Tally tally;
    for (int seed = 1; seed <= row.seeds; ++seed) {
        Driver driver;
        Campaign campaign(driver);
        campaign.hire(row.squad.careers);
        campaign.raise(row.squad);
        const BattleOutcome outcome = campaign.play(row.mapId, row.level, seed);
        tally.wins += outcome.isWon ? 1 : 0;
        tally.fallen += outcome.fallen;
    }
    return tally;
}

void expectWithin(const BalanceCase& row, const Tally& tally) {
    EXPECT_GE(tally.wins, row.fewestWins) << row.what;
    EXPECT_LE(tally.wins, row.mostWins) << row.what;
    if (row.mostFallen) {
        EXPECT_LE(tally.fallen, *row.mostFallen) << row.what;
    }
}

TEST(FirstRegionBalanceTest, TheLessonsAreWonWithEaseByAFreshSquad) {
    const std::vector<BalanceCase> table = {
        {.what = "the rats of the first lesson",
         .mapId = "pt2",
         .seeds = 1,
         .fewestWins = 1,
         .mostWins = 1,
         .mostFallen = 0},
        {.what = "the wolves, with the lesson's books unread",
         .mapId = "pt3",
         .level = 2,
         .seeds = 2,
         .fewestWins = 2,
         .mostWins = 2,
         .mostFallen = 1},
    };
    for (const BalanceCase& row : table) expectWithin(row, playCase(row));
}

TEST(FirstRegionBalanceTest, OrdinaryPointsAtTheSquadsLevelAreWonMostOfTheTime) {
    const std::vector<BalanceCase> table = {
        {.what = "the boars", .mapId = "pt4", .level = 2, .squad = {.level = 2}},
        {.what = "the fairy ring", .mapId = "pt6", .level = 3, .squad = {.level = 3}},
        {.what = "the crows", .mapId = "pt7", .level = 3, .squad = {.level = 3}},
        {.what = "the bandits", .mapId = "pt8", .level = 4, .squad = {.level = 4}},
    };
    Tally all;
    for (const BalanceCase& row : table) {
        const Tally tally = playCase(row);
        EXPECT_GE(tally.wins, 2) << row.what;
        all.wins += tally.wins;
        all.fallen += tally.fallen;
    }
    // Nine in ten are won, but not as a walk-over: now and then a hero falls.
    EXPECT_GE(all.wins, 9);
    EXPECT_GE(all.fallen, 4);
}

TEST(FirstRegionBalanceTest, TheBossWantsALevelledEquippedSquadOfFour) {
    const std::vector<BalanceCase> table = {
        {.what = "levelled and equipped",
         .mapId = "pt9",
         .level = 5,
         .squad = {.level = 5, .isEquipped = true},
         .fewestWins = 1,
         .mostWins = 3},
        {.what = "levelled, in worn gear",
         .mapId = "pt9",
         .level = 5,
         .squad = {.level = 5},
         .seeds = 2,
         .mostWins = 1},
        {.what = "levelled and equipped, three heroes",
         .mapId = "pt9",
         .level = 5,
         .squad = {.level = 5, .isEquipped = true, .careers = {"c_knight", "c_ranger", "c_mage"}},
         .seeds = 2,
         .mostWins = 1},
    };
    for (const BalanceCase& row : table) expectWithin(row, playCase(row));
}

TEST(FirstRegionBalanceTest, APlayerWhoHasLostEveryHeroHiresAgainForNothingAndGoesOn) {
    Driver driver;
    Campaign campaign(driver);
    campaign.hire();
    // Levelled heroes that never spent a point fall to the boss, to the last.
    campaign.raise({.level = 5, .spendsPoints = false});
    ASSERT_FALSE(campaign.play("pt9", 5, 1).isWon);
    GameManager& game = campaign.game();
    ASSERT_TRUE(game.getSavedTeam().empty());
    EXPECT_EQ(game.graveyard().size(), FIRST_CAREERS.size());

    // Whatever coins are left, the knight comes back for nothing, and wins the rats' field alone.
    game.addCoin(-game.getCoin());
    campaign.hire({"c_knight"});
    ASSERT_EQ(game.getSavedTeam().size(), 1U);
    EXPECT_EQ(game.getSavedTeam().front().level, 5);
    const BattleOutcome rats = campaign.play("pt2", 5, 1);
    EXPECT_TRUE(rats.isWon);
    EXPECT_GT(game.getCoin(), 0);
}

}  // namespace
}  // namespace gm
