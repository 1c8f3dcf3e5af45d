/*
 * Runs script commands against a small field of two heroes and two enemies and checks their
 * effects. A script is a line of commands parted by <br>, run with a HookContext that says who was
 * struck and by whom. Some effects show on the units or the field; others reach the host, which
 * records endings, spawns, pushes and offers for the test to read. The constructor sets the units
 * up anew for each test, and failures() tells whether a command went wrong.
 */
#include "base/json.h"
#include "commands_fixture.h"

namespace gm {
namespace {

using testing::ElementsAre;

// The knight is the target and the rat the striker in struck(), the context that most tests use.
// The mage joins second, which makes her squad slot 2.
class CommandsFieldTest : public CommandsTest {
protected:
    CommandsFieldTest() {
        // A skill with a fixed damage of 10, so that hits can be checked to the point without
        // regard to the fighters' values.
        const Value blow = decodeJson(R"({"id": "t_blow", "style": "dmg", "dmg": "abs:10"})");
        app().mgr_game.skillData.add(SkillRecord::parse("t_blow", Fields(blow, "skill")));
        knight = hero({3, 3});
        mage = hero({1, 5}, "c_mage", 5);
        rat = enemy({5, 3});
        wolf = enemy({6, 1}, "m_wolf", 4);
    }

    HookContext struck() const { return {.target = knight, .from = rat}; }
    std::optional<Cell> cellIn(std::string_view name) {
        // any_cast on a pointer gives null when the variable holds something other than a Cell,
        // which becomes an empty result here and not an exception.
        const Cell* cell = std::any_cast<Cell>(&host->script().get(name).object);
        return cell ? std::optional(*cell) : std::nullopt;
    }

    UnitPtr knight, mage, rat, wolf;
};

TEST_F(CommandsFieldTest, RunTheLinesThatFollowTheEndOfTheBattle) {
    run("goWin<br>setEnd<br>addChestAmount<br>addChestAmount<br>addAward:potion_1<br>addAward:potion_1<br>goFail");
    EXPECT_THAT(host->results, ElementsAre(true)) << "the first ending holds";
    EXPECT_TRUE(app().mgr_game.isEnd);
    EXPECT_EQ(field->bfd.chestAmount, 1) << "no more than the point's chests";
    EXPECT_EQ(field->awardItems["potion_1"], 2);
    EXPECT_EQ(failures(), 0);

    run("setFinishLocked:true");
    // With both heroes at 0 the battle would be lost, so the lock on finishing is what keeps it
    // open.
    knight->setHP(0), mage->setHP(0);
    EXPECT_FALSE(field->checkFinished().isFinished);
    run("setFinishLocked:false<br>lock");
    EXPECT_TRUE(field->isLock);
    run("unlock<br>battlebegin");
    EXPECT_FALSE(field->isLock);
    EXPECT_EQ(host->begun, 1);
}

TEST_F(CommandsFieldTest, FitSpawnsIntoTheRunningRoundByTheirSpeedAlone) {
    field->refreshActionList();
    // Moves on from the first unit in the order, so that there are turns already taken which a
    // spawn must not bring back.
    field->setCurrent(2);
    const UnitPtr actor = field->actingRole();
    // A copy, because the spawns change the field's list.
    const std::vector<UnitPtr> order = field->actionList;
    // The first to act has grown fast since; the round must not sort it behind the actor to act again.
    run("addProperty:speed,false,100", HookContext{.target = order.front(), .from = order.front()});
    run("createEnemy:m_rat,7,5<br>createPlayer:m_wolf,1,1,1<br>createAlly:m_boar,1,7,1", struck());

    ASSERT_EQ(host->spawns.size(), 3u);
    EXPECT_EQ(field->actingRole(), actor);
    std::vector<UnitPtr> old = field->actionList;
    // Without the newcomers the list must equal the old order exactly; where each newcomer stands
    // is left open.
    std::erase_if(old, [&](const UnitPtr& unit) { return std::ranges::count(host->spawns, unit) > 0; });
    EXPECT_EQ(old, order) << "the others keep their turns";
    for (const UnitPtr& newcomer : host->spawns) {
        const auto at = std::ranges::find(field->actionList, newcomer);
        EXPECT_NE(at, field->actionList.end());
    }
    EXPECT_EQ(host->spawns[1]->style, Side::Player);
    EXPECT_EQ(host->spawns[2]->style, Side::Player) << "an ally takes the side of the hook's target";
    EXPECT_TRUE(host->spawns[2]->isAuto);
    EXPECT_FALSE(host->spawns[1]->isAuto) << "the player commands what createPlayer makes";
}

TEST_F(CommandsFieldTest, PushAwayFromTheStrikerOntoAFreeCell) {
    // A row without a destination expects no push at all. The landing cell lies the given number
    // of cells beyond the target, in line with the striker: from {2, 3} through {3, 3}, two cells
    // end at {5, 3}.
    struct Case {
        Cell from, target;
        std::string script;
        std::optional<Cell> blocker;
        std::optional<Cell> destination;
        // The time grows with the distance between striker and target: one cell at 100 and two
        // cells at 50 both give 100, and a unit that strikes itself gives 0.
        double time = 0;
    };
    const std::vector<Case> cases = {
        {{2, 3}, {3, 3}, "pushTo:2,100", {}, Cell{5, 3}, 100},
        {{3, 1}, {3, 3}, "pushTo:2,50", {}, Cell{3, 5}, 100},
        {{2, 3}, {3, 3}, "pushTo:2,100", Cell{4, 3}, Cell{5, 3}, 100},  // over whoever stands between
        {{2, 3}, {3, 3}, "pushTo:1,100", Cell{4, 3}, {}, 0},
        {{2, 3}, {3, 3}, "pushTo:0,100", {}, {}, 0},
        {{2, 3}, {3, 3}, "pushTo:5,100", {}, {}, 0},         // off the field
        {{3, 3}, {3, 3}, "pushTo:2,80", {}, Cell{5, 3}, 0},  // a gear's hook, whose unit is struck by itself
    };
    // Clears {3, 3}, where the mage stands in these rows, and keeps the knight off the landing
    // cells.
    knight->setPos({1, 3});
    for (const Case& row : cases) {
        host->pushes.clear();
        // Without a blocker the wolf waits at {7, 5}, away from each path; otherwise it would stay
        // where the last row put it.
        wolf->setPos(row.blocker.value_or(Cell{7, 5}));
        mage->setPos(row.target);
        rat->setPos(row.from == row.target ? Cell{1, 1} : row.from);
        // When both cells are the same, the mage is her own striker and the rat stands aside.
        const UnitPtr striker = row.from == row.target ? mage : rat;
        run(row.script, HookContext{.target = mage, .from = striker});
        if (!row.destination) {
            EXPECT_TRUE(host->pushes.empty()) << row.script;
            continue;
        }
        ASSERT_EQ(host->pushes.size(), 1u) << row.script;
        EXPECT_EQ(host->pushes[0].unit, mage);
        EXPECT_EQ(host->pushes[0].cell, *row.destination) << row.script;
        EXPECT_EQ(host->pushes[0].time, row.time) << row.script;
    }
    EXPECT_EQ(failures(), 0);
}

TEST_F(CommandsFieldTest, BackAwayOneStepLessThanTheMove) {
    // A move of 2 allows one step away, so the cell may be at most 1 from the knight.
    knight->roleData.stats.set("move", 2);
    bool movedAway = false;
    // The cell is drawn at random and may be the knight's own, so one draw proves little: each of
    // the twenty must be in range, and at least one must differ.
    for (int draw = 0; draw < 20; ++draw) {
        run("getAwayPosition:c", struck());
        const std::optional<Cell> cell = cellIn("c");
        ASSERT_TRUE(cell);
        EXPECT_LE(gridDistance(*cell, knight->pos), 1);
        movedAway = movedAway || *cell != knight->pos;
    }
    EXPECT_TRUE(movedAway);

    // The mage, the rat and the wolf take three neighbours of {1, 2} and the field's edge closes
    // the fourth side, so the knight's own cell is what is left.
    mage->setPos({1, 1});
    knight->setPos({1, 2});
    rat->setPos({2, 2});
    wolf->setPos({1, 3});
    run("getAwayPosition:c", struck());
    EXPECT_EQ(cellIn("c"), knight->pos) << "nowhere to go";
}

TEST_F(CommandsFieldTest, ChangeTheUnitsThatTheyName) {
    // Punch is listed twice, to show that a reset reaches each entry of that name while t_blow
    // keeps its 3.
    knight->roleData.skill = {{.id = "punch", .cd = 2}, {.id = "t_blow", .cd = 3}, {.id = "punch", .cd = 1}};
    const double ratHp = rat->hp(), wolfHp = wolf->hp();
    // Makes room below the maximum, so that the heal of 10 is not cut short.
    knight->setHP(knight->hp() - 30);
    const double knightHp = knight->hp();
    const double threat = rat->threatChain[knight->sid];
    const bool isCleared = knight->roleData.dead_clear;
    // Puts the two units into the script variables k and w, which the later commands name as @k
    // and @w.
    const std::string sid = "getRoleBySid:k," + knight->sid + "<br>getRoleBySid:w," + wolf->sid + "<br>";
    run(sid +
            "resetSkillCD:punch<br>heal:@k,10<br>incThreat:@k,7<br>addProperty:speed,true,5<br>"
            "setAddProperty:speed,true,20<br>addProperty:speed,true,5<br>addPropertyTo:@w,phy_def,false,3<br>"
            "changeAttribute:moon<br>makeInvincible:true<br>setUnattacked:true<br>addBuff:stun,2<br>"
            "playerAddBuff:2,might,3<br>setBattleFieldEnemyWeaken:0.5<br>addSkill:wake<br>clearCorpse:@k",
        struck());
    EXPECT_THAT(knight->roleData.skill,
                ElementsAre(testing::Field(&SkillEntry::cd, 0), testing::Field(&SkillEntry::cd, 3),
                            testing::Field(&SkillEntry::cd, 0), testing::Field(&SkillEntry::id, "wake")));
    EXPECT_EQ(knight->hp(), knightHp + 10);
    EXPECT_EQ(rat->threatChain[knight->sid], threat + 7);
    // Setting replaces what was there: 5, then 20, then 5 more gives 25 and not 30.
    EXPECT_EQ(knight->propertyAdds.percent["speed"], 25);
    EXPECT_EQ(wolf->propertyAdds.value["phy_def"], 3);
    EXPECT_EQ(knight->roleData.attribute, "moon");
    EXPECT_TRUE(knight->invincible);
    EXPECT_TRUE(knight->unattackedFlag);
    ASSERT_TRUE(knight->findBuff("stun"));
    EXPECT_EQ(knight->findBuff("stun")->from, knight);
    ASSERT_TRUE(mage->findBuff("might")) << "the hero of squad slot 2";
    EXPECT_EQ(mage->findBuff("might")->from, nullptr);
    EXPECT_EQ(field->enemy_weaken, 0.5);
    EXPECT_EQ(knight->roleData.dead_clear, isCleared) << "the living leave no corpse to clear";

    run("clearCD:t_blow<br>removeBuff:stun", struck());
    EXPECT_FALSE(knight->isBuffed("stun"));

    // The earlier script made the knight invincible, which would spoil the check of the hit that
    // follows.
    knight->invincible = false;
    run(sid + "dealSkill:t_blow<br>bearSkill:t_blow<br>dealSkillTo:@w,t_blow", struck());
    // knightHp was taken before the heal. The heal brought the knight to knightHp + 10, and the 10
    // from dealSkill brings him back to it.
    EXPECT_EQ(knight->hp(), knightHp);
    EXPECT_EQ(rat->hp(), ratHp - 10) << "bearSkill: from takes the hit";
    EXPECT_EQ(wolf->hp(), wolfHp - 10) << "the given unit";
    EXPECT_EQ(failures(), 0);
}

TEST_F(CommandsFieldTest, RaiseTotemsOfKindsThatDoNotStandYet) {
    run("createTotem:0,1,7,5<br>createTotem:0,1,7,5<br>createTotem:0,2,7,5<br>createTotem:0,2,7,5", struck());
    std::vector<std::string> kinds;
    for (const UnitPtr& totem : host->spawns) {
        // The search starts at index 8, just after "t_totem_", and cuts at the next underscore, so
        // what remains is the kind. Without one, find gives npos and the whole name stays.
        kinds.push_back(totem->roleData.career.substr(0, totem->roleData.career.find("_", 8)));
        EXPECT_EQ(totem->style, knight->style);
        EXPECT_EQ(totem->roleData.level, knight->roleData.level);
    }
    ASSERT_EQ(kinds.size(), 3u) << "three at most, the fallen included";
    // The test does not fix the order in which the kinds are raised, so they are sorted before
    // comparing.
    std::ranges::sort(kinds);
    EXPECT_THAT(kinds, ElementsAre("t_totem_fire", "t_totem_heal", "t_totem_stone"));
    EXPECT_EQ(failures(), 0);
}

TEST_F(CommandsFieldTest, MakeTheWavesOfAnEndlessBattle) {
    field->bfd.id = "pt29";
    // A reference, because the offers below are compared by address with the entries of this very
    // list.
    const std::vector<EndlessWave>& waves = app().mgr_game.endlessData.at("pt29");
    struct Case {
        int wave;
        int made;
    };
    // Wave 99999 lies beyond the data and must make nothing, without counting as a failure.
    for (const Case& row : {Case{1, 1}, Case{3, 3}, Case{5, 5}, Case{7, 4}, Case{99999, 0}}) {
        host->spawns.clear();
        run(fmt::format("createEndlessEnemy:{}", row.wave));
        EXPECT_EQ(std::ssize(host->spawns), row.made) << "wave " << row.wave;
    }
    EXPECT_EQ(host->spawns.size(), 0u);

    run("showEndlessSelection:99999<br>showEndlessSelection:6");
    // A wave without an offer still reaches the host, as a null pointer, and wave 6 gets the third
    // entry.
    EXPECT_THAT(host->offered, ElementsAre(nullptr, &waves[2]));
    field->bfd.id = "pt2";
    run("showEndlessSelection:1<br>createEndlessEnemy:1");
    EXPECT_THAT(host->offered, ElementsAre(nullptr, &waves[2], nullptr)) << "a point without waves";
    EXPECT_EQ(failures(), 0);
}

TEST_F(CommandsFieldTest, ApplyTheChoiceBetweenWaves) {
    field->bfd.id = "pt29";
    run("showEndlessSelection:1");
    // The selection hands the host a function that carries a choice out; the rest of the test
    // calls it directly, so it must be there.
    ASSERT_TRUE(host->applyChoice);
    knight->addBuff({.id = "jailed", .duration = 99});
    mage->addBuff({.id = "jailed", .duration = 99});
    knight->setHP(knight->hp() - 40);
    mage->setHP(mage->hp() - 30);
    const double knightHp = knight->hp(), mageHp = mage->hp();

    host->applyChoice({"rescue", 1});
    EXPECT_FALSE(knight->isBuffed("jailed"));
    EXPECT_TRUE(mage->isBuffed("jailed")) << "one at a time";
    // Two calls for two enemies: the second must pass over the one already stunned.
    host->applyChoice({"stunOneEnemy", 1});
    host->applyChoice({"stunOneEnemy", 1});
    EXPECT_TRUE(rat->isBuffed("stun") && wolf->isBuffed("stun"));
    host->applyChoice({"freezeAllEnemies", 1});
    EXPECT_TRUE(rat->isBuffed("frozen") && wolf->isBuffed("frozen"));
    EXPECT_FALSE(knight->isBuffed("frozen"));
    host->applyChoice({"healTeammate", 1});
    // The heal of 50 goes to the weaker hero and to the knight on a tie. If the mage was weaker,
    // his points must stay as they were; if not, they stop at his maximum.
    const bool knightWasWeaker = knightHp <= mageHp;
    EXPECT_EQ(knight->hp(), std::min(knight->roleData.stats["max_hp"], knightHp + (knightWasWeaker ? 50 : 0)));
    host->applyChoice({"getBuff", "might"});
    EXPECT_TRUE(knight->isBuffed("might") && mage->isBuffed("might"));
    EXPECT_FALSE(rat->isBuffed("might"));
    host->applyChoice({"createHeart", 1});
    // An unknown name does nothing, so the heart remains the one gear on the field.
    host->applyChoice({"nothing_known", 1});
    EXPECT_EQ(field->gearList.size(), 1u);
    EXPECT_TRUE(host->results.empty());
    // The end is the one choice here that finishes the battle, and it counts as a win.
    host->applyChoice({"end", true});
    EXPECT_THAT(host->results, ElementsAre(true));
}

}  // namespace
}  // namespace gm
