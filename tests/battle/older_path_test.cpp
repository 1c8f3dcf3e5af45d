/*
 * Runs the older A* search and the newer one over the same random walls and checks that they agree
 * on whether a way exists and on its length. Their cells are not compared, since two shortest
 * paths may take different ways. A second test reads the one line of cost figures that the older
 * search hands to its console callback.
 */
#include "battle/rules/astar_path_backup_20201028.h"

#include <gmock/gmock.h>

#include "base/random.h"

namespace gm {
namespace {

// Neighbouring entries must lie one step apart, without diagonals; a path of one cell passes.
bool isJoined(const CellPath& path) {
    for (std::size_t i = 1; i < path.size(); ++i) {
        if (gridDistance(path[i - 1], path[i]) != 1) return false;
    }
    return true;
}

TEST(OlderPathFinder, FindsPathsAsShortAsTheNewerSearchDoes) {
    Random random(1028);
    for (int round = 0; round < 200; ++round) {
        const int w = random.rand(2, 16), h = random.rand(2, 16), density = random.rand(0, 40);
        Grid<char> walls(w, h, 0);
        for (int y = 1; y <= h; ++y) {
            for (int x = 1; x <= w; ++x) walls[{x, y}] = random.rand(1, 100) <= density;
        }
        const Cell start{random.rand(1, w), random.rand(1, h)}, goal{random.rand(1, w), random.rand(1, h)};
        // Cells outside the grid read as 1, a wall.
        const auto isWall = [&](Cell cell) { return walls.valueOr(cell, 1) != 0; };
        const std::optional<CellPath> older = astar_path_backup_20201028(start, goal, w, h, isWall);
        const std::optional<CellPath> newer = aStarPath(start, goal, w, h, isWall);
        ASSERT_EQ(older.has_value(), newer.has_value()) << "round " << round;
        // The assertion above has shown both to be empty here, so there is nothing left to
        // compare.
        if (!older) continue;
        EXPECT_EQ(older->size(), newer->size()) << "round " << round;
        // Paths run backwards, from the goal to the start.
        EXPECT_EQ(older->front(), goal);
        EXPECT_EQ(older->back(), start);
        EXPECT_TRUE(isJoined(*older));
        EXPECT_EQ(older, astar_path_backup_20201028(start, goal, w, h, isWall));
        // The start is never tested, and never entered again.
        for (std::size_t i = 0; i + 1 < older->size(); ++i) {
            EXPECT_NE((*older)[i], start);
            EXPECT_FALSE(isWall((*older)[i]));
        }
    }
}

TEST(OlderPathFinder, SaysWhatASuccessfulSearchCost) {
    std::vector<std::string> lines;
    const auto console = [&](std::string_view line) { lines.emplace_back(line); };
    const std::optional<CellPath> path = astar_path_backup_20201028({1, 1}, {6, 4}, 8, 8, {}, console);
    ASSERT_TRUE(path);
    // Five steps across and three down, plus the start cell.
    EXPECT_EQ(path->size(), 9u);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0],
                testing::MatchesRegex(R"(opened [0-9]+, closed [0-9]+, largest open list [0-9]+, passes [0-9]+, )"
                                      R"(longest pass [0-9.]+ ms, pops [0-9.]+ ms, search [0-9.]+ ms, sorts [0-9]+)"));
    // No way gives nothing, and says nothing.
    EXPECT_FALSE(astar_path_backup_20201028(
        {1, 1}, {3, 3}, 5, 5, [](Cell cell) { return cell.x == 2; }, console));
    EXPECT_FALSE(astar_path_backup_20201028({1, 1}, {9, 9}, 5, 5, {}, console));
    EXPECT_EQ(lines.size(), 1u);
    // Start and goal are one cell, so the path is found although the test blocks it.
    const std::optional<CellPath> still = astar_path_backup_20201028({2, 2}, {2, 2}, 3, 3, [](Cell) { return true; });
    EXPECT_EQ(still, (CellPath{{2, 2}}));
}

}  // namespace
}  // namespace gm
