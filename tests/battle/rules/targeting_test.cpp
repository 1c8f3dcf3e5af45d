/*
 * Checks the rules that turn an aim into struck cells and permitted targets, and the search for
 * squad formations. The targeting tests call the rule functions directly with small skill records.
 * The formation tests share a fixture that holds two formations and a squad; each search builds a
 * board from the units as they are then, so a test can alter one unit and search again.
 */
#include "battle/rules/targeting.h"

#include <gmock/gmock.h>

#include "battle/rules/formation.h"
#include "rules_fixture.h"

namespace gm {
namespace {

using testing::ElementsAre;

TEST(TargetingTest, OffsetsTurnWithTheDirectionOfTheAimWhenAsked) {
    const std::vector<Cell> line = {{1, 0}, {2, 0}};
    // Aimed downward, a line to the right points down.
    EXPECT_THAT(cellsInRange({3, 3}, {3, 5}, line, true), ElementsAre(Cell{3, 6}, Cell{3, 7}));
    EXPECT_THAT(cellsInRange({3, 3}, {3, 5}, line, false), ElementsAre(Cell{4, 5}, Cell{5, 5}));
    // Cells beyond the edge of the field are returned as well, so leaving them out is not this
    // function's work.
    EXPECT_THAT(cellsInRange({3, 3}, {1, 3}, line, true), ElementsAre(Cell{0, 3}, Cell{-1, 3}));
    EXPECT_THAT(cellsInRange({3, 3}, {3, 3}, line, true), ElementsAre(Cell{4, 3}, Cell{5, 3}));  // no direction
}

TEST(TargetingTest, BlankCellsAreTheStruckOffsetsUnturned) {
    GameData data;
    const SkillRecord& lob =
        addSkill(data, R"({"id": "lob", "target_style": "enemy|blank", "target_range": "0#0|1#0"})");
    const SkillRecord& jab = addSkill(data, R"({"id": "jab", "target_style": "enemy", "target_range": "0#0"})");
    EXPECT_THAT(blankCells(lob, {4, 4}), ElementsAre(Cell{4, 4}, Cell{5, 4}));
    EXPECT_TRUE(blankCells(jab, {4, 4}).empty());
}

// "friend" rejects rivals and "enemy" rejects friends. Both together reject everybody, as each
// part applies its own ban, while "blank" alone bans nobody.
TEST(TargetingTest, TheTargetRuleSparesTheSideThatTheSkillIsNotFor) {
    GameData data;
    struct Case {
        const char* style;
        bool friendPasses, rivalPasses;
    };
    for (const Case& test : {Case{"friend", true, false}, Case{"enemy", false, true}, Case{"blank", true, true},
                             Case{"friend|enemy", false, false}}) {
        const SkillRecord& skill = addSkill(data, fmt::format(R"({{"id": "s", "target_style": "{}"}})", test.style));
        EXPECT_EQ(passesTargetRule(skill, Side::Enemy, Side::Enemy), test.friendPasses) << test.style;
        EXPECT_EQ(passesTargetRule(skill, Side::Enemy, Side::Player), test.rivalPasses) << test.style;
    }
}

// The limit itself passes: health of 40 meets less#40 but not less#39. Of several conditions each
// must hold, so less#30 fails the pair although less#90 is met. A "more" condition is ignored.
TEST(TargetingTest, OnlyLessConditionsOnHealthCount) {
    GameData data;
    Combatant unit = standing(Side::Player, {1, 1});
    unit.roleData.stats.set("hp", 40);
    struct Case {
        const char* condition;
        bool passes;
    };
    for (const Case& test : {Case{"", true}, Case{"less#40", true}, Case{"less#39", false},
                             Case{"less#90|less#30", false}, Case{"more#10", true}}) {
        const SkillRecord& skill =
            addSkill(data, fmt::format(R"({{"id": "s", "target_hp_condition": "{}"}})", test.condition));
        EXPECT_EQ(passesHpCondition(skill, unit), test.passes) << test.condition;
    }
}

class FormationTest : public ::testing::Test {
protected:
    // The positions b, c and d are offsets from the anchor, which is the first member.
    FormationTest() {
        addFormation(R"({"id": "line", "book": "book_line", "pos_b": "1,0", "pos_c": "2,0", "pos_d": "3,0"})");
        addFormation(R"({"id": "square", "book": "book_square", "pos_b": "1,0", "pos_c": "0,1", "pos_d": "1,1"})");
    }
    void addFormation(std::string_view json) {
        const Value record = decodeJson(json);
        formations.add(BattleArrayRecord::parse(record["id"].asText(), Fields(record, "formation")));
    }
    /// Heroes in squad slots 1 to 4 at those cells.
    void placeSquad(const std::vector<Cell>& cells) {
        for (std::size_t slot = 0; slot < cells.size(); ++slot) {
            units.push_back(standing(Side::Player, cells[slot]));
            // Slots count from 1, and the team of a found formation lists these numbers.
            units.back().idx = static_cast<int>(slot) + 1;
        }
    }
    // Only formations whose book is in the list are open to the squad; by default it holds both.
    std::optional<BattleArray> find(const std::vector<std::string>& books = {"book_line", "book_square"}) {
        const Board board(bfd, pointersTo(units));
        return findBattleArray(board, formations, [&](const std::string& book) { return contains(books, book); });
    }

    BattlefieldData bfd = openField(8, 8);
    Table<BattleArrayRecord> formations{"formation"};
    std::vector<Combatant> units;
};

TEST_F(FormationTest, TheFirstHeldFormationWithAnAnchorFoundInAnyOrientationStands) {
    // Slot 3 anchors a column, which is the line turned by 90 degrees.
    placeSquad({{2, 3}, {2, 5}, {2, 2}, {2, 4}});
    const std::optional<BattleArray> found = find();
    ASSERT_TRUE(found);
    EXPECT_EQ(found->record->id, "line");
    // The team runs anchor, b, c, d: down the column from (2, 2), the slots are 3, 1, 4 and 2.
    // Without the book of the line nothing is found, as these cells form no square.
    EXPECT_THAT(found->team, ElementsAre(3, 1, 4, 2));
    EXPECT_FALSE(find({"book_square"}));
}

TEST_F(FormationTest, AlliesCorpsesAndEnemiesBreakAFormation) {
    placeSquad({{1, 1}, {2, 1}, {1, 2}, {2, 2}});
    ASSERT_TRUE(find());
    EXPECT_EQ(find()->record->id, "square");
    struct Case {
        const char* name;
        std::function<void(Combatant&)> change;
        std::optional<int> anchor;  ///< Of the square that still stands.
    };
    const std::vector<Case> cases = {
        // Only an anchor's own life goes unasked, so only the corpse itself can still anchor the square.
        {"a corpse", [](Combatant& u) { u.isDead = true; }, 2},
        {"an ally", [](Combatant& u) { u.isAlly = true; }, {}},
        {"an enemy", [](Combatant& u) { u.style = Side::Enemy; }, {}},
    };
    // Each case starts from this untouched copy, so changes do not add up.
    const std::vector<Combatant> squad = units;
    for (const Case& test : cases) {
        units = squad;
        // The change hits slot 2 at (2, 1). As a corpse it can still anchor the square turned by
        // 90 degrees, with slot 4 below it, slot 1 to its left and slot 3 diagonally. Any other
        // anchor would need it as a living member.
        test.change(units[1]);
        const std::optional<BattleArray> found = find();
        EXPECT_EQ(found ? std::optional(found->team[0]) : std::nullopt, test.anchor) << test.name;
    }
}

}  // namespace
}  // namespace gm
