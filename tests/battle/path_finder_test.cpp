/*
 * Checks the A* search, the step map and the grid arithmetic they rest on, with small fields
 * worked out by hand and with random ones. Cells count from 1, and a path lists its cells from the
 * goal back to the start. Besides being shortest, a path must be repeatable, so one test folds the
 * results of 300 seeded searches into a single number that a change of route or of drawing order
 * would almost surely alter.
 */
#include "battle/rules/path_finder.h"

#include "base/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace gm {
namespace {

bool isJoined(const CellPath& path) {
    for (std::size_t i = 1; i < path.size(); ++i) {
        if (gridDistance(path[i - 1], path[i]) != 1) return false;
    }
    return true;
}

TEST(PathFinder, WithoutWallsEveryPathIsShortestAndTheSameEachTime) {
    constexpr int W = 9, H = 7;
    for (int sx = 1; sx <= W; sx += 2) {
        for (int gy = 1; gy <= H; gy += 3) {
            // The goal column mirrors the start column, so sx 1 leads to 9, 5 stays at 5 and 9
            // leads to 1.
            const Cell start{sx, 2}, goal{W + 1 - sx, gy};
            const std::optional<CellPath> path = aStarPath(start, goal, W, H);
            ASSERT_TRUE(path);
            EXPECT_EQ(path->front(), goal);
            EXPECT_EQ(path->back(), start);
            EXPECT_EQ(static_cast<int>(path->size()) - 1, gridDistance(start, goal));
            EXPECT_TRUE(isJoined(*path));
            EXPECT_EQ(path, aStarPath(start, goal, W, H));
        }
    }
}

TEST(PathFinder, GoesAroundWallsAndNeverThroughItsStart) {
    // A wall across the middle with one gap at the right end.
    const auto isWall = [](Cell cell) { return cell.y == 3 && cell.x < 5; };
    const std::optional<CellPath> path = aStarPath({1, 1}, {1, 5}, 5, 5, isWall);
    ASSERT_TRUE(path);
    EXPECT_EQ(path->size(), 13u);  // four across, four down, four back
    EXPECT_TRUE(isJoined(*path));
    // A set drops duplicates, so equal sizes mean that no cell is entered twice.
    EXPECT_EQ(std::set<Cell>(path->begin(), path->end()).size(), path->size());
    for (const Cell cell : *path) EXPECT_FALSE(isWall(cell));
}

TEST(PathFinder, NoWayGivesNothing) {
    const auto isBlocked = [](Cell cell) { return cell == Cell{3, 3}; };
    const auto walled = [](Cell cell) { return cell.x == 3; };
    struct Case {
        const char* name;
        Cell goal;
        BlockTest test;
    };
    for (const Case& c : {Case{"blocked goal", {3, 3}, isBlocked}, Case{"goal outside", {7, 1}, {}},
                          Case{"behind a wall", {5, 1}, walled}}) {
        EXPECT_FALSE(aStarPath({1, 1}, c.goal, 5, 5, c.test)) << c.name;
    }
}

TEST(PathFinder, TheStartIsItsOwnPathWhateverTheTestSays) {
    const std::optional<CellPath> path = aStarPath({2, 2}, {2, 2}, 3, 3, [](Cell) { return true; });
    ASSERT_TRUE(path);
    EXPECT_EQ(*path, (CellPath{{2, 2}}));
}

TEST(PathFinder, OfEqualPathsTheSameOneIsChosenAsEver) {
    // A digest of the paths of searches over random walls, as the first version of the search found them. Which way a
    // unit walks, and so whole battles, depend on it.
    constexpr std::uint64_t FIRST_VERSION = 13123388547114923477u;
    Random random(2024);
    std::uint64_t digest = 1469598103934665603u;
    // Order counts, as each value is folded into the product so far, which wraps around as
    // unsigned numbers do. Adding 1000 keeps the -1 for no path from turning into a huge number:
    // it becomes 999.
    const auto mix = [&](int value) { digest = (digest ^ static_cast<std::uint64_t>(value + 1000)) * 1099511628211u; };
    for (int round = 0; round < 300; ++round) {
        const int w = random.rand(2, 24), h = random.rand(2, 24), density = random.rand(0, 45);
        Grid<char> walls(w, h, 0);
        for (int y = 1; y <= h; ++y) {
            for (int x = 1; x <= w; ++x) walls[{x, y}] = random.rand(1, 100) <= density;
        }
        // The draws must stay in this order, walls before start and goal, or the same seed builds
        // other searches.
        const int sx = random.rand(1, w), sy = random.rand(1, h), gx = random.rand(1, w), gy = random.rand(1, h);
        const auto isWall = [&](Cell cell) { return walls.valueOr(cell, 1) != 0; };
        const std::optional<CellPath> path = aStarPath({sx, sy}, {gx, gy}, w, h, isWall);
        // Passing the grid itself must find the same path as passing a test on it.
        EXPECT_EQ(path, aStarPath({sx, sy}, {gx, gy}, walls));
        mix(path ? static_cast<int>(path->size()) : -1);
        for (const Cell cell : path.value_or(CellPath{})) {
            mix(cell.x);
            mix(cell.y);
        }
    }
    EXPECT_EQ(digest, FIRST_VERSION);
}

TEST(StepMap, CountsStepsAroundWallsNearestFirst) {
    const auto isWall = [](Cell cell) { return cell.y == 2 && cell.x < 3; };
    const StepMap steps({1, 1}, 3, 3, isWall);
    EXPECT_EQ(steps.stepsTo({1, 1}), 0);
    EXPECT_EQ(steps.stepsTo({3, 3}), 4);
    // The wall leaves a gap at column 3 alone: two steps right, two down, two back.
    EXPECT_EQ(steps.stepsTo({1, 3}), 6);
    EXPECT_FALSE(steps.reaches({1, 2}));
    EXPECT_TRUE(steps.reaches({3, 3}, 4));
    // The limit may be a fraction, and 4 steps are more than 3.9.
    EXPECT_FALSE(steps.reaches({3, 3}, 3.9));
    // Nine cells less the two of the wall.
    EXPECT_EQ(steps.cells().size(), 7u);
    EXPECT_TRUE(std::ranges::is_sorted(steps.cells(), {}, [&](Cell cell) { return *steps.stepsTo(cell); }));
}

TEST(Grid, TurnsOffsetsAndMeasures) {
    // Quarter turns lead from x towards y: 90 degrees map (x, y) to (-y, x), so 1,0 becomes 0,1.
    EXPECT_EQ(turned({1, 0}, 90), (Cell{0, 1}));
    EXPECT_EQ(turned({1, 0}, 180), (Cell{-1, 0}));
    EXPECT_EQ(turned({2, 1}, 270), (Cell{1, -2}));
    EXPECT_DOUBLE_EQ(angleBetween({1, 1}, {1, 3}), 90);
    EXPECT_DOUBLE_EQ(angleBetween({1, 1}, {0, 1}), 180);
    EXPECT_EQ(gridDistance({1, 1}, {4, 3}), 5);
    EXPECT_THROW((Grid<int>(2, 2)[Cell{3, 1}]), std::exception);
}

}  // namespace
}  // namespace gm
