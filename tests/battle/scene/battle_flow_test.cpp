// The battle flow: turns in speed order, one end a turn, pushes, the one final flag and the exits.
#include "game/quest/mgr_quest.h"
#include "game/script/mgr_script.h"
#include "scene_fixture.h"

namespace gm {
namespace {

// Most tests start from openDuel(); those that need another opening hire, fill and open the field
// themselves.
class BattleFlowTest : public SceneTest {
protected:
    /// A hero of that career at the bottom left, played by hand, against a rat at the top right.
    void openDuel(const std::string& career = "c_ranger", BattlefieldData bfd = plainField(6, 6)) {
        hireSquad(*this, {career}, 5);
        addEnemy(bfd, "m_rat", {6, 1});
        // The field is moved into the scene, so the enemy and any scripts must be in it before
        // this line.
        open(std::move(bfd));
        hero = untilHeroChooses();
        rat = field().getRoleByName("enemy1");
        // A failed assertion returns from openDuel() alone and the test goes on, so the pointer
        // may still be null there.
        ASSERT_TRUE(rat);
    }
    void run(std::string_view script) {
        scene().script().run(script);
        until("the script", [&] { return scene().script().isIdle(); });
    }
    // Gives -1 for a variable that holds no number, so an unset one cannot pass for a count of 0.
    double variable(std::string_view name) { return scene().script().get(name).value.toNumber().value_or(-1); }

    UnitPtr hero, rat;
};

TEST_F(BattleFlowTest, TurnsGoInSpeedOrderAndRoundsFollow) {
    openDuel();
    EXPECT_EQ(field().currentIdx, 1);
    EXPECT_EQ(field().round, 1);
    // The last button ends the turn, and its position equals the number of buttons because they
    // count from 1.
    tap(fmt::format("layerBottom/btnAction:{}", buttonCount()));
    until("the rat's turn", [&] { return actor() == rat; });
    EXPECT_EQ(field().currentIdx, 2);
    until("the second round", [&] { return field().round == 2 && actor() == hero; });
    EXPECT_EQ(state(), S_ROLE_ACTION_PROGRESS);
}

TEST_F(BattleFlowTest, OnlyTheActingUnitEndsItsTurnAndOnlyOnce) {
    openDuel();
    // The report is handed to the scene directly, so the test decides who reports and when.
    scene().onBattleFieldEvent(field_event::RoleActionFinished{rat});
    EXPECT_EQ(state(), S_ROLE_ACTION_PROGRESS) << "a bystander's report";
    EXPECT_EQ(actor(), hero);

    scene().onBattleFieldEvent(field_event::RoleActionFinished{hero});
    EXPECT_EQ(state(), S_ROLE_ACTION_ENDED);
    scene().onBattleFieldEvent(field_event::RoleActionFinished{hero});
    // The rat reports while the hero's turn is still ending. If the scene took this for the end of
    // the rat's own turn, the rat would be passed over.
    scene().onBattleFieldEvent(field_event::RoleActionFinished{rat});
    step(2);
    EXPECT_EQ(actor(), rat) << "the rat's turn is not lost";
    EXPECT_EQ(field().round, 1);
}

TEST_F(BattleFlowTest, TheButtonsGoWhenPoisonFellsAHeroBeforeItChooses) {
    openDuel();
    ASSERT_GT(buttonCount(), 0);
    hero->setHP(1);
    // The hit comes after the buttons are shown and before a choice is made, the moment at which
    // they could be left on screen for a fallen hero.
    hero->dealSkill({.skillId = "venom_tick", .from = rat, .isScriptCommand = true});
    until("the turn's end", [&] { return state() != S_ROLE_ACTION_PROGRESS; });
    EXPECT_EQ(buttonCount(), 0);
}

TEST_F(BattleFlowTest, AScriptThatFocusesABystanderLeavesTheMoveToTheActingUnit) {
    openDuel();
    // The second focus falls on a unit that already has it, and even then the rat must stay idle
    // and not be led into choosing a move.
    run("focus:enemy1<br>focus:enemy1");
    EXPECT_TRUE(rat->secondaryState.inState(PS_S_IDLE));
    EXPECT_TRUE(rat->isFocused);
    // The hero's own cell gives it the focus and its buttons back.
    tapCell(hero->pos);
    untilHeroChooses();
    EXPECT_TRUE(hero->isFocused);
    EXPECT_FALSE(rat->isFocused);
    const Cell goal{hero->pos.x + 1, hero->pos.y - 1};
    // The first tap only marks the cell; the second one confirms it and starts the walk.
    tapCell(goal);
    EXPECT_TRUE(hero->secondaryState.inState(PS_S_MOVE_SELECTED));
    EXPECT_TRUE(rat->secondaryState.inState(PS_S_IDLE));
    tapCell(goal);
    until("the walk", [&] { return hero->pos == goal; });
    EXPECT_TRUE(rat->secondaryState.inState(PS_S_IDLE));
}

TEST_F(BattleFlowTest, TheActingHeroTakesTheFocusBackWithItsButtons) {
    openDuel();
    field().focusObj(rat);
    ASSERT_TRUE(rat->isFocused);
    // A script that leads the hero back to its choice hands it the buttons, and with them the focus.
    hero->secondaryState.switchState(PS_S_SELECTED);
    // Leading the hero back to PS_S_SELECTED has to restore buttons and focus together, else the
    // player would command one unit while another is marked.
    EXPECT_GT(buttonCount(), 0);
    EXPECT_TRUE(hero->isFocused);
    EXPECT_FALSE(rat->isFocused);
}

TEST_F(BattleFlowTest, AJumpIsCastOnceHoweverOftenThePlayerTapsDuringTheFlight) {
    openDuel("c_berserker");
    tap("layerBottom/btnAction:1");
    ASSERT_TRUE(hero->secondaryState.inState(PS_S_ACTION_CHOOSE_TARGET));
    // Two cells to the right and two cells up, so the place of the landing tells which target was
    // used.
    const Cell first{hero->pos.x + 2, hero->pos.y}, second{hero->pos.x, hero->pos.y - 2};
    tapCell(first);
    ASSERT_TRUE(hero->isJumping());
    // The second target is tried both by a direct call and by a tap on the screen, while the hero
    // is in the air.
    field().aim(second);
    tap(cellOnScreen(*this, second));
    until("the landing", [&] { return !hero->isJumping(); });
    EXPECT_EQ(hero->pos, first);
    until("the rat's turn", [&] { return actor() == rat; });
    // Checked again once the turn has passed, since a second jump that was only put off would show
    // by then.
    EXPECT_EQ(hero->pos, first);
}

TEST_F(BattleFlowTest, APushReturnsWithoutRepeatingTheStateItInterrupted) {
    BattlefieldData bfd = plainField(6, 6);
    bfd.script.before_init_script = "set:ended,0";
    // Counts each run of the script, and the wait keeps the turn's end open long enough for a push
    // to interrupt it.
    bfd.script.role_ended = "inc:ended,1<br>wait:400";
    openDuel("c_ranger", std::move(bfd));
    scene().onBattleFieldEvent(field_event::RoleActionFinished{hero});
    ASSERT_EQ(state(), S_ROLE_ACTION_ENDED);
    step(2);
    // The push goes out while the script is still waiting. Coming back to S_ROLE_ACTION_ENDED must
    // not start that script again, which would make the count 2.
    scene().pushUnit(rat, {5, 1}, 100);
    EXPECT_EQ(state(), S_ADJUST);
    until("the push", [&] { return state() != S_ADJUST; });
    EXPECT_EQ(rat->pos, (Cell{5, 1}));
    until("the rat's turn", [&] { return actor() == rat; });
    EXPECT_EQ(variable("ended"), 1);
}

TEST_F(BattleFlowTest, ASecondPushFinishesTheFirstAndTheBattleReturnsToThePlayer) {
    openDuel();
    // The first push is far too long to finish by itself in the test, so the second one has to cut
    // it short.
    scene().pushUnit(rat, {5, 1}, 60'000);
    scene().pushUnit(rat, {5, 2}, 100);
    EXPECT_EQ(state(), S_ADJUST);
    until("the push", [&] { return state() != S_ADJUST; });
    EXPECT_EQ(rat->pos, (Cell{5, 2}));
    // The cell and the place on screen are checked apart, as the first push could still be moving
    // the unit after its cell has changed.
    EXPECT_EQ(rat->position(), field().cellCentre({5, 2}));
    EXPECT_EQ(state(), S_ROLE_ACTION_PROGRESS);
    EXPECT_FALSE(field().isLock) << "the hero's touches come back";
    EXPECT_TRUE(hero->secondaryState.inState(PS_S_SELECTED));
}

TEST_F(BattleFlowTest, TheRoundsBeginAfterAPushDuringTheOpening) {
    hireSquad(*this, {"c_ranger"}, 5);
    BattlefieldData bfd = plainField(6, 6);
    bfd.script.init = "";
    addEnemy(bfd, "m_rat", {6, 1});
    open(std::move(bfd));
    untilState(S_BATTLE_BEGAN);
    scene().pushUnit(field().getRoleByName("enemy1"), {5, 1}, 200);
    // The start of the battle is asked for while the push is still running. It must wait for the
    // push without being lost, and the first round shows that it came.
    scene().battleBegin();
    EXPECT_EQ(state(), S_ADJUST);
    untilHeroChooses();
    EXPECT_EQ(field().round, 1);
}

TEST_F(BattleFlowTest, AWinIsBookedOnceAndNothingMovesAfterIt) {
    openDuel();
    // The first line decides the battle and the two after it must change nothing. The last line
    // has nothing to do with the result, so it shows that the rest of the script is still run.
    run("goWin<br>goFail<br>goWin<br>setEnd");
    untilOverlay("pop_battle_end");
    EXPECT_EQ(state(), S_BATTLE_FINISHED_WIN);
    EXPECT_TRUE(scene().isBattleOver());
    EXPECT_TRUE(app().mgr_game.isEnd) << "queued lines still run";
    // Four late attempts to move the battle on: the end of a turn, a push, a second result and a
    // fall. The wait after them gives a delayed effect time to show.
    scene().onBattleFieldEvent(field_event::RoleActionFinished{hero});
    scene().pushUnit(rat, {5, 1}, 100);
    scene().finishBattle(false);
    rat->fallTo(*hero);
    wait(1000);
    EXPECT_EQ(state(), S_BATTLE_FINISHED_WIN);
    EXPECT_TRUE(rat->isAvailabled());
    EXPECT_EQ(app().mgr_game.getInt("summary_battle_won"), 1);
    EXPECT_EQ(app().mgr_game.getInt("summary_battle_failed"), 0);
}

TEST_F(BattleFlowTest, ARetreatBooksNothingAndLeaves) {
    openDuel();
    tap("btnRetreat");
    tap("btnOk");
    untilScene(AFTER_BATTLE);
    EXPECT_EQ(app().mgr_game.getInt("summary_battle_won"), 0);
    EXPECT_EQ(app().mgr_game.getInt("summary_battle_failed"), 0);
}

TEST_F(BattleFlowTest, ASurrenderEndsTheArenaBattleForGood) {
    hireSquad(*this, {"c_ranger"}, 5);
    BattlefieldData bfd = plainField(6, 6);
    addEnemy(bfd, "m_rat", {6, 1});
    // An arena battle has a surrender in place of the retreat, and it ends with the result overlay
    // and not with a change of scene.
    open(BattleSceneParams{.bfd = std::move(bfd), .is_arena = true});
    EXPECT_FALSE(isShown("btnRetreat"));
    tap("btnSurrender");
    tap("btnOk");
    untilOverlay("pop_battle_end");
    EXPECT_TRUE(scene().isBattleOver());
    // A win reported after the surrender must not be booked either.
    scene().finishBattle(true);
    wait(2000);
    EXPECT_EQ(app().mgr_game.getInt("summary_battle_won"), 0);
    EXPECT_EQ(app().mgr_game.getInt("summary_battle_failed"), 0);
}

TEST_F(BattleFlowTest, AnExitWhileADecidedTurnEndsBooksNothing) {
    // The rat falls, and the player leaves while the end of the turn still runs its script.
    for (const bool isArena : {true, false}) {
        hireSquad(*this, {"c_ranger"}, 5);
        BattlefieldData bfd = plainField(6, 6);
        // The long wait holds the battle in S_ROLE_ACTION_ENDED, so the player can leave after the
        // rat has fallen but before the win is declared.
        bfd.script.role_ended = "wait:3000";
        addEnemy(bfd, "m_rat", {6, 1});
        open(BattleSceneParams{.bfd = std::move(bfd), .nextScene = AFTER_BATTLE, .is_arena = isArena});
        hero = untilHeroChooses();
        rat = field().getRoleByName("enemy1");
        rat->fallTo(*hero);
        scene().onBattleFieldEvent(field_event::RoleActionFinished{hero});
        ASSERT_EQ(state(), S_ROLE_ACTION_ENDED);
        tap(isArena ? "btnSurrender" : "btnRetreat");
        tap("btnOk");
        if (isArena) {
            // A surrender leaves the scene standing, so the test waits longer than the script's
            // 3000 and checks that the decided turn no longer goes on to a win.
            wait(4000);
            EXPECT_EQ(state(), S_ROLE_ACTION_ENDED);
        } else {
            untilScene(AFTER_BATTLE);
        }
        // Both passes share one game, so a result booked in the first would show in the second as
        // well.
        EXPECT_EQ(app().mgr_game.getInt("summary_battle_won"), 0) << isArena;
        EXPECT_EQ(app().mgr_game.getInt("summary_battle_failed"), 0) << isArena;
    }
}

TEST_F(BattleFlowTest, AStoryCommandLeadsToTheBattleOfAPointThatIsOpen) {
    hireSquad(*this, {"c_ranger"}, 3);
    addStandIns(app());
    // A refused point returns false and opens nothing, so the same game can go on to pt4, whose
    // battle does start.
    EXPECT_FALSE(app().mgr_quest.goBattle("pt3", 3)) << "a locked point";
    ASSERT_TRUE(app().mgr_quest.goBattle("pt4", 3));
    untilScene("scn_battle");
    EXPECT_EQ(field().bfd.id, "pt4");
    untilHeroChooses();
}

TEST_F(BattleFlowTest, ANewBattleForgetsTheEndingOfOneThatWasLeft) {
    // Stands for a flag that an earlier battle left set; opening the duel has to clear it.
    app().mgr_game.isEnd = true;
    openDuel();
    EXPECT_FALSE(app().mgr_game.isEnd);
}

}  // namespace
}  // namespace gm
