/*
 * Checks the lookup functions that answer by level, by state and by name. The experience curve and
 * the move range are rebuilt here by a plain rule and compared with the functions' answers; the
 * other tables are pinned by sample values at their edges. Inputs outside a table mostly have a
 * defined answer, such as 0, 1, nothing or empty text, and those answers are pinned too.
 */
#include "game/constants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "base/error.h"

namespace gm {
namespace {

TEST(ConstantsTest, ExperienceFollowsItsCurve) {
    // From level 2 on, the smaller of 2000 + 150 level and 1.22 times the level before.
    for (int level = 2; level < MAX_LEVEL; ++level) {
        // The cast drops the fraction before the smaller value is chosen. At level 2, 220 * 1.22 =
        // 268.4 becomes 268, far below 2300.
        const int expected = std::min(2000 + 150 * level, static_cast<int>(upgradeExp(level - 1) * 1.22));
        EXPECT_EQ(upgradeExp(level), expected) << level;
    }
    // Levels 16 and 17 sit on either side of the switch: 4293 is still below 4400, while 4293 *
    // 1.22 gives 5237 and so loses to 4550.
    for (const auto& [level, exp] :
         std::vector<std::pair<int, int>>{{1, 220}, {16, 4293}, {17, 4550}, {20, 0}, {0, 0}}) {
        EXPECT_EQ(upgradeExp(level), exp) << level;
    }
}

TEST(ConstantsTest, TablesByLevelEndWhereTheyShould) {
    // Levels 0 and 22 lie outside the table and give the neutral factor 1.
    for (const auto& [level, factor] :
         std::vector<std::pair<int, double>>{{1, 0.65}, {FULL_STRENGTH_LEVEL, 1}, {21, 1.175}, {22, 1}, {0, 1}}) {
        EXPECT_EQ(monsterWeakenConst(level), factor) << level;
    }
    for (const auto& [level, tier] :
         std::vector<std::pair<int, std::optional<int>>>{{0, {}}, {1, 1}, {5, 1}, {6, 2}, {20, 4}, {21, {}}}) {
        EXPECT_EQ(itemEffLevel(level), tier) << level;
    }
}

TEST(ConstantsTest, MoveRangeHoldsEveryReachableCellFarthestLast) {
    for (int move = 1; move <= 8; ++move) {
        const std::vector<Cell> cells = moveRange(move);
        // Scans the whole square and keeps the cells within `move` steps, without the origin: 4
        // cells for 1, 12 for 2.
        std::set<Cell> expected;
        for (int x = -move; x <= move; ++x) {
            for (int y = -move; y <= move; ++y) {
                if ((x != 0 || y != 0) && std::abs(x) + std::abs(y) <= move) expected.insert({x, y});
            }
        }
        EXPECT_EQ(std::set<Cell>(cells.begin(), cells.end()), expected) << move;
        // The set hides repeated cells, so the sizes are compared as well.
        EXPECT_EQ(cells.size(), expected.size()) << move;
        const auto distance = [](Cell cell) { return std::abs(cell.x) + std::abs(cell.y); };
        // Only the distance is ordered; cells equally far away may come in any order.
        EXPECT_TRUE(std::ranges::is_sorted(cells, {}, distance)) << move;
    }
}

TEST(ConstantsTest, StatesAnswerByNumberAndName) {
    EXPECT_EQ(stateName(PS_S_ACTION), "PS_S_ACTION");
    EXPECT_EQ(secondaryStateNamed("PS_S_ACTION"), PS_S_ACTION);
    EXPECT_EQ(secondaryStateNamed("PS_S_NONE"), std::nullopt);
    EXPECT_EQ(stateName(PS_M_DEAD), "PS_M_DEAD");
    EXPECT_EQ(stateName(S_BATTLE_FINISHED_WIN), "S_BATTLE_FINISHED_WIN");
    EXPECT_EQ(stateName(static_cast<BattleState>(13)), "");
    // The round trip starts at PS_S_IDLE because PS_S_NONE is not found by its name.
    for (int state = PS_S_IDLE; state <= PS_S_FINISHED; ++state) {
        EXPECT_EQ(secondaryStateNamed(stateName(static_cast<SecondaryState>(state))), state);
    }
}

TEST(ConstantsTest, PresentationTables) {
    for (int count = 1; count <= MAX_SKILL_BUTTONS; ++count) EXPECT_EQ(skillButtonPositions(count).size(), count);
    EXPECT_EQ(skillButtonPositions(7)[3], (Point{-90, -42}));
    EXPECT_THROW(skillButtonPositions(11), Error);
    EXPECT_EQ(itemQualityColor(9), itemQualityColor(MAX_QUALITY));
    EXPECT_TRUE(propertyStyle("dodge_rate").percent);
    EXPECT_EQ(propertyStyle("speed").sort, propertyStyle("str").sort);
    // A property without a style of its own gets an empty icon instead of an error.
    EXPECT_EQ(propertyStyle("from_the_server").icon, "");
    for (const std::string_view row : PROPERTIES_SORT) EXPECT_TRUE(propertyStyle(row).role_detail) << row;
}

}  // namespace
}  // namespace gm
