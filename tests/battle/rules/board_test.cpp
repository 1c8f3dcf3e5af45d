/*
 * Builds boards from small drawn fields and units, then asks which cells are blocked, how far a
 * unit may walk and where a newcomer can be put. In the drawings # is a wall and . is free, and
 * the first row is y 1. A board is handed pointers to its units, so the units are listed before it
 * is built. The first of them decides which part of the field counts as joined; with no units it
 * is the largest part.
 */
#include "battle/rules/board.h"

#include <gmock/gmock.h>

#include "base/random.h"
#include "rules_fixture.h"

namespace gm {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

TEST(BoardTest, WallsUnitsAndNpcsBlock) {
    const BattlefieldData bfd = openField(3, 2,
                                          ". # ."
                                          ". . .");
    const std::vector<Combatant> units = {standing(Side::Enemy, {3, 2})};
    const Board board(bfd, pointersTo(units), {{1, 2}});
    struct Case {
        Cell cell;
        bool isBlock, isBlockIgnoringUnits;
    };
    // Ignoring units lifts the block of 3,2 and of the NPC at 1,2, but not that of a wall or a
    // cell outside the grid.
    for (const Case& test : {Case{{1, 1}, false, false}, Case{{2, 1}, true, true}, Case{{3, 2}, true, false},
                             Case{{1, 2}, true, false}, Case{{0, 1}, true, true}, Case{{4, 2}, true, true}}) {
        EXPECT_EQ(board.isBlock(test.cell), test.isBlock) << test.cell.x << "," << test.cell.y;
        EXPECT_EQ(board.isBlock(test.cell, true), test.isBlockIgnoringUnits) << test.cell.x << "," << test.cell.y;
    }
    EXPECT_EQ(board.unitAt({3, 2}), &units[0]);
    EXPECT_TRUE(board.hasNpc({1, 2}));
    EXPECT_FALSE(board.hasNpc({3, 2}));
}

TEST(BoardTest, TheFirstUnitOnACellIsTheOneFoundThere) {
    const BattlefieldData bfd = openField(2, 2);
    std::vector<Combatant> units = {standing(Side::Enemy, {1, 1}, "m_0"), standing(Side::Player, {1, 1}, "p_1")};
    // Death does not hide the unit: it still comes before the living one behind it in the list.
    units[0].isDead = true;
    EXPECT_EQ(Board(bfd, pointersTo(units)).unitAt({1, 1})->sid, "m_0");
}

TEST(BoardTest, PathsGoAroundUnitsUnlessTheyAreIgnored) {
    const BattlefieldData bfd = openField(3, 3,
                                          ". . ."
                                          "# . #"
                                          ". . .");
    const std::vector<Combatant> units = {standing(Side::Player, {2, 1}), standing(Side::Enemy, {2, 2})};
    const Board board(bfd, pointersTo(units));
    // The one gap between the walls, 2,2, is held by the enemy.
    EXPECT_FALSE(board.createPath({2, 1}, {2, 3}));
    EXPECT_THAT(board.createPath({2, 1}, {2, 3}, true),
                testing::Optional(ElementsAre(Cell{2, 3}, Cell{2, 2}, Cell{2, 1})));
    EXPECT_FALSE(board.stepsFrom({2, 1}).reaches({1, 3}));
    EXPECT_EQ(board.stepsFrom({2, 1}, true).stepsTo({1, 3}), 3);
}

TEST(BoardTest, AUnitWalksToFreeCellsWithinItsMove) {
    // A wall with a gap at the bottom, and an enemy beside the walker.
    const BattlefieldData bfd = openField(4, 3,
                                          ". # . ."
                                          ". # . ."
                                          ". . . .");
    const std::vector<Combatant> units = {standing(Side::Player, {1, 1}), standing(Side::Enemy, {1, 2})};
    const Board board(bfd, pointersTo(units));
    EXPECT_TRUE(board.moveTargets({1, 1}, 0.9).empty());
    // Around the enemy there is no way within two steps; 2.5 counts as 2.
    EXPECT_TRUE(board.moveTargets({1, 1}, 2.5).empty());
    const BattlefieldData open = openField(4, 3);
    const Board openBoard(open, pointersTo(units));
    // 1,2 is taken, and 1,3 lies two steps off in a straight line but four by the way around the
    // enemy.
    EXPECT_THAT(openBoard.moveTargets({1, 1}, 2), UnorderedElementsAre(Cell{2, 1}, Cell{3, 1}, Cell{2, 2}));
    // 2.7 counts as 2, which gives 4 offsets at distance 1 and 8 at distance 2; the unit's own
    // cell is left out.
    EXPECT_EQ(openBoard.moveOffsets(2.7).size(), 12u);
    EXPECT_EQ(openBoard.moveOffsets(1e9).size(), openBoard.moveOffsets(7).size());  // no offset reaches farther
}

TEST(BoardTest, FreeCellsMustBeJoinedToTheFirstUnit) {
    const BattlefieldData bfd = openField(5, 3,
                                          ". . # . ."
                                          ". . # . ."
                                          ". . # . .");
    const std::vector<Combatant> units = {standing(Side::Enemy, {5, 2}), standing(Side::Enemy, {4, 2})};
    const Board board(bfd, pointersTo(units));
    EXPECT_TRUE(board.isAvailabledPos({5, 1}));
    EXPECT_FALSE(board.isAvailabledPos({4, 2}));  // taken
    EXPECT_FALSE(board.isAvailabledPos({3, 2}));  // a wall
    EXPECT_FALSE(board.isAvailabledPos({1, 1}));  // beyond the wall
    Random random(1);
    for (const Cell wanted : {Cell{1, 1}, Cell{2, 3}, Cell{3, 2}, Cell{0, 4}}) {
        const std::optional<Cell> cell = board.getAvailabledPos(wanted, {}, random);
        ASSERT_TRUE(cell) << wanted.x << "," << wanted.y;
        // The wall fills column 3, so a cell joined to the first unit at 5,2 has x 4 or more,
        // wherever the search began.
        EXPECT_GE(cell->x, 4);
        EXPECT_TRUE(board.isAvailabledPos(*cell));
    }
    EXPECT_FALSE(board.getAvailabledPos({-1, 5}, {}, random));  // no neighbour in the grid to search from
}

TEST(BoardTest, OnAnEmptyFieldTheFirstUnitGoesToItsLargestPart) {
    // A walled pocket of one cell at the top right.
    const BattlefieldData bfd = openField(4, 3,
                                          ". . # ."
                                          ". . . #"
                                          ". . . .");
    const Board board(bfd, {});
    // 4,1 is free but joined to nothing: its side neighbours are walls, and joining takes no
    // diagonal steps.
    EXPECT_FALSE(board.isAvailabledPos({4, 1}));
    Random random(2);
    // The search itself does step diagonally, from 4,1 to 3,2.
    EXPECT_EQ(board.getAvailabledPos({4, 1}, {}, random), (Cell{3, 2}));  // the only neighbour in the main part
}

TEST(BoardTest, TheSearchAvoidsGearsAndSeedsDecideItsChoice) {
    const BattlefieldData bfd = openField(5, 5);
    const std::vector<Combatant> units = {standing(Side::Player, {1, 1})};
    const Board board(bfd, pointersTo(units));
    Random random(5);
    const std::optional<Cell> beside = board.getAvailabledPos({3, 3}, {{3, 3}}, random);
    ASSERT_TRUE(beside);
    // The larger of the two differences is 1 for the eight cells around 3,3.
    EXPECT_EQ(std::max(std::abs(beside->x - 3), std::abs(beside->y - 3)), 1);

    std::vector<Cell> chosen[2];
    for (auto& cells : chosen) {
        // Both rounds begin a generator with the same seed and draw ten times from it, so the
        // whole series must match, not just the first choice.
        Random same(9);
        for (int i = 0; i < 10; ++i) cells.push_back(*board.getAvailabledPos({3, 3}, {{3, 3}}, same));
    }
    EXPECT_EQ(chosen[0], chosen[1]);
}

TEST(BoardTest, TheSearchReachesAcrossALargeFullField) {
    // Every cell but the far corner is taken; the search must not run out of stack on the way.
    BattlefieldData bfd = openField(100, 100);
    std::vector<Combatant> units;
    units.reserve(100 * 100);
    for (int y = 1; y <= 100; ++y) {
        for (int x = 1; x <= 100; ++x) {
            if (Cell{x, y} != Cell{100, 100}) units.push_back(standing(Side::Enemy, {x, y}));
        }
    }
    const Board board(bfd, pointersTo(units));
    Random random(3);
    EXPECT_EQ(board.getAvailabledPos({1, 1}, {}, random), (Cell{100, 100}));
    // With the last free cell to be avoided, the search runs out of cells and gives nothing.
    EXPECT_FALSE(board.getAvailabledPos({1, 1}, {{100, 100}}, random));
}

TEST(BoardTest, TheLastResortIsTheNearestFreeCellJoinedOrNot) {
    const BattlefieldData bfd = openField(4, 2,
                                          ". # . ."
                                          "# # . .");
    const std::vector<Combatant> units = {standing(Side::Enemy, {4, 2}), standing(Side::Enemy, {3, 1})};
    const Board board(bfd, pointersTo(units));
    Random random(1);
    // 1,1 is cut off by walls, so the search goes past them to the part of the first unit, where
    // 3,2 and 4,1 are free and 3,2 is nearer.
    EXPECT_EQ(board.getAvailabledPos({1, 1}, {}, random), (Cell{3, 2}));
    // This lookup does not ask for a joined cell, so 1,1 itself will do.
    EXPECT_EQ(board.nearestFreeCell({1, 1}), (Cell{1, 1}));
    EXPECT_EQ(board.nearestFreeCell({4, 1}), (Cell{4, 1}));
    const BattlefieldData walls = openField(2, 1, "# #");
    EXPECT_FALSE(Board(walls, {}).nearestFreeCell({1, 1}));
}

}  // namespace
}  // namespace gm
