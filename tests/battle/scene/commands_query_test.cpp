/*
 * Runs battle commands as script text against a field of four units and checks what they leave
 * behind: variables, marked blocks, failure counts and the state of the field. Most scripts run
 * with a hook context that makes the knight the acting unit and the rat the one who struck him.
 * Questions are checked through variables, branches through the order of the marks, and refusals
 * through exactly one more reported failure each. The expected numbers rest on where the
 * constructor places the units, so moving one changes many rows.
 */
#include <set>

#include "commands_fixture.h"
#include "common/mgr_lang.h"
#include "game/script/script_check.h"

namespace gm {
namespace {

/// A knight beside a mage, a rat on its right and a wolf above it; the knight's hook is struck by the rat.
class CommandsQueryTest : public CommandsTest {
protected:
    // Cells count from 1 and y grows downwards, so the wolf at 3,2 stands above the knight at 3,3.
    // Three of his four sides are taken, two of them by enemies, and the cell below him is free.
    CommandsQueryTest() {
        knight = hero({3, 3});
        mage = hero({2, 3}, "c_mage", 5);
        rat = enemy({4, 3});
        wolf = enemy({3, 2}, "m_wolf", 4);
    }

    // Commands about "self" speak for the target: getSelfLevel answers 3, the knight's level, not
    // the rat's 2.
    HookContext struck() const { return {.target = knight, .from = rat}; }

    UnitPtr knight, mage, rat, wolf;
};

TEST(BattleCommandSetTest, HoldsTheNamesAndParametersThatScriptsAreCheckedAgainst) {
    // Sets compare the two lists whatever their order. A set also swallows an entry listed twice,
    // which is why the size of the list and the size of the set are both held to 107.
    std::set<std::pair<std::string_view, std::vector<Arg>>> installed, checked;
    for (const auto& command : battleCommandSet()) installed.insert({command.name, command.params});
    for (const CommandSignature& command : battleCommandSignatures()) checked.insert({command.name, command.params});
    EXPECT_EQ(battleCommandSet().size(), 107u);
    EXPECT_EQ(installed.size(), 107u) << "every name once";
    EXPECT_EQ(installed, checked);
}

TEST_F(CommandsQueryTest, AnswerQuestionsIntoVariables) {
    struct Case {
        std::string script;
        std::string variable;
        Value expected;
    };
    // Rows that set v to 9 first tell two kinds of "nothing found" apart: getRoleByPos overwrites
    // the variable with an empty value, while getSkillCD, getPetRole and getRoleBySid leave the 9
    // alone. Equal bounds make getRandom certain.
    const std::vector<Case> cases = {
        {"getSelfLevel:v", "v", 3},
        {"getRoleStyle:v", "v", "player"},
        {"getWidth:v", "v", W},
        {"getHeight:v", "v", H},
        {"getHPPercent:v", "v", 100},
        {"getAttribute:v", "v", knight->roleData.attribute},
        {"getProperty:v,level", "v", 3},
        {"getLastMoveStepCount:v", "v", 0},
        {"getSurroundingRoleCount:v", "v", 3},
        {"getSurroundingEnemyCount:v", "v", 2},
        {"getEnemyCount:v", "v", 2},
        {"getSelfPosition:x,y", "x", 3},
        {"getSelfPosition:x,y", "y", 3},
        {"getRandom:v,4,4", "v", 4},
        {"getLang:v,career.c_knight", "v", app().mgr_lang.getString("career.c_knight")},
        {fmt::format("getRoleBySid:u,{}<br>getRolePosition:@u,x,y", wolf->sid), "y", 2},
        {"getRoleByPos:u,4,3,enemy<br>getRoleLevel:@u,v", "v", rat->roleData.level},
        {"set:v,9<br>getRoleByPos:v,4,3,player", "v", Value()},
        {"set:v,9<br>getRoleByPos:v,6,5", "v", Value()},
        {"set:v,9<br>getSkillCD:v,99", "v", 9},
        {"set:v,9<br>getPetRole:v", "v", 9},
        {"set:v,9<br>getRoleBySid:v,nobody", "v", 9},
    };
    for (const Case& row : cases) {
        // Clears what an earlier row left. Two rows in succession expect 2 in v, and without this
        // the second would pass even if its command did nothing.
        run("set:" + row.variable + ",false");
        run(row.script, struck());
        EXPECT_EQ(variable(row.variable), row.expected) << row.script;
    }
    // Finding nothing is an answer and not a failure, so even the rows that leave the 9 report no
    // error.
    EXPECT_EQ(failures(), 0);
}

TEST_F(CommandsQueryTest, BranchToTheirBlocks) {
    // A block runs only when a command branches to it; findCorpse finds nobody and so marks
    // nothing. In the last block, anchor.sid names the unit that the block is being run for.
    const std::string blocks =
        "anchor:yes<br>mark:yes<br>anchor_end<br>anchor:no<br>mark:no<br>anchor_end<br>"
        "anchor:found<br>mark:@anchor.sid<br>anchor_end<br>";
    struct Case {
        std::string script;
        std::string marked;
    };
    const std::vector<Case> cases = {
        {"canAddChest:yes,no", "no "},  // before the first won battle
        {"isAvailabledPos:3,3,yes,no", "no "},
        {"isAvailabledPos:6,5,yes,no", "yes "},
        {"isEnemyLive:m_wolf,yes,no", "yes "},
        {"isEnemyLive:m_boar,yes,no", "no "},
        {"gotoByDistance:1,yes,no", "yes "},
        {"gotoByDistance:0.5,yes,no", "no "},
        {"gotoBySide:true,yes,no", "yes "},
        {"gotoBySide:false,yes,no", "no "},
        {"gotoByActionState:PS_S_NOTHING,yes,no", "no "},
        {"gotoBySkillStyle:phy,yes", ""},
        {"dwarf_dungeon_check:yes,no", "yes "},
        // One block for each side, the last side's first: below, above (the wolf), right (the rat), left (the mage).
        {"isTeammateBeside:yes,no", "no no no yes "},
        {fmt::format("getRoleBySid:u,{}<br>findBeside:found,@u", knight->sid),
         fmt::format("{} {} {} ", wolf->sid, rat->sid, mage->sid)},
        {"findCorpse:found", ""},
    };
    // The whole string is compared, so a block that runs twice, or in another order, fails the row
    // too.
    for (const Case& row : cases) EXPECT_EQ(run(blocks + row.script, struck()), row.marked) << row.script;

    // Three conditions in turn: no battle won gave "no" above, one won battle with no chest gives
    // "yes", and one chest reaches the fixture's chestAmountMax of 1 and gives "no" again.
    field->bfd.chestAmount = 0;
    app().mgr_game.countBattle("", true);
    EXPECT_EQ(run(blocks + "canAddChest:yes,no"), "yes ");
    field->bfd.chestAmount = 1;
    EXPECT_EQ(run(blocks + "canAddChest:yes,no"), "no ") << "at the most chests";
    EXPECT_EQ(failures(), 0);
}

TEST_F(CommandsQueryTest, RefuseWhatLeavesTheFieldOrHoldsNoUnitWithATipAndChangeNothing) {
    struct Case {
        std::string script;
        bool hasContext = true;
    };
    // Each script must add exactly one failure, even where two of its lines misuse the same number
    // as a unit. The field is 7 by 5 and counts from 1, so column 8 and row 0 both lie outside it.
    const std::vector<Case> cases = {
        {"getSelfLevel:v", false},
        {"addBuff:stun,2", false},
        {"getRolePosition:@nobody,x,y"},
        {"set:n,5<br>getRoleLevel:@n,v"},
        {"getSelfPosition:x,y<br>heal:@x,10<br>dealSkillTo:@x,punch"},
        {"getAwayPosition:c<br>incThreat:@c,10"},
        {fmt::format("getRoleBySid:u,{}<br>moveTo:@u", rat->sid)},
        {"blinkTo:8,3"},
        {"jumpTo:3,0"},
        {"blinkTo:here,there"},
        {"dealSkill:no_such_skill,true,true"},
        {"castSkill:to,no_such_skill"},
        {"addSkill:no_such_skill"},
        {"createEnemy:no_such_career,6,5"},
        {"createPlayer:no_such_career,1,6,5"},
        {"createTotem:0,3,6,5"},
        {"createObstcal:3,6,5,1"},
        {"createObstcal:2,9,9,1"},
        {"addGear:heart"},
        {"addGear:no_such_gear,6,5"},
        {"skipState:PS_S_NOTHING,PS_S_IDLE"},
        {"playSound:../sounds/click"},
        {"playSound:/etc/passwd"},
        {"playSound:sub\\click"},
    };
    // Holds one entry per unit, so a unit that was added shows as well as one that moved.
    const std::vector<std::string> before = [&] {
        std::vector<std::string> cells;
        for (const UnitPtr& unit : field->roles) cells.push_back(fmt::format("{},{}", unit->pos.x, unit->pos.y));
        return cells;
    }();
    int failed = failures();
    for (const Case& row : cases) {
        run(row.script, row.hasContext ? std::optional(struck()) : std::nullopt);
        EXPECT_EQ(failures(), failed + 1) << row.script;
        // Counts afresh, so that one row with a wrong number of failures does not spoil the rows
        // after it.
        failed = failures();
    }
    std::vector<std::string> after;
    for (const UnitPtr& unit : field->roles) after.push_back(fmt::format("{},{}", unit->pos.x, unit->pos.y));
    EXPECT_EQ(after, before) << "nobody was made or moved";
    EXPECT_TRUE(field->gearList.empty());
    EXPECT_TRUE(field->awardItems.empty());
    // A freshly built record of the same career and level shows how many skills the knight started
    // with.
    EXPECT_EQ(knight->roleData.skill.size(), app().mgr_game.getEnemyData("c_knight", 3)->skill.size());
}

TEST_F(CommandsQueryTest, KeepUnitsInVariablesSafeOnceTheirCorpsesHaveLeft) {
    run(fmt::format("getRoleBySid:u,{}", rat->sid));
    rat->setHP(0);
    field->removeRole(rat);
    const int failed = failures();
    run("getRoleLevel:@u,v<br>clearCorpse:@u");
    EXPECT_EQ(variable("v"), rat->roleData.level) << "reading one is harmless";
    run("dealSkillTo:@u,punch,true,true", struck());
    // The removed rat is the target here, so it is the unit that blinkTo would move, though no
    // variable names it.
    run("blinkTo:5,5", HookContext{.target = rat, .from = rat});
    // The count was taken before all three scripts, so the reading script, with its clearCorpse on
    // a unit already gone, must add nothing.
    EXPECT_EQ(failures(), failed + 2) << "striking or moving one is refused";
}

}  // namespace
}  // namespace gm
