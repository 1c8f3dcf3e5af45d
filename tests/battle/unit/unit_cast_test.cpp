/*
 * Follows a cast from the request through the choice of a target, the blow and the answer to the
 * end of the caster's turn, checking experience, cooldown, action points and reports. castSkill
 * asks for a skill by id and may stop to wait for a target, while beginCast makes the cast with
 * its targets already chosen. The rest takes frames, so the tests step the field until a state is
 * reached, then read the unit and the events noted by the host. Those events pile up until a test
 * clears them.
 */
#include "battle/unit/hit_rules.h"
#include "game/constants.h"
#include "unit_fixture.h"

namespace gm {
namespace {

class UnitCastTest : public UnitFixture {
protected:
    UnitCastTest() {
        // Only this skill sets choose_target, so castSkill stops at the choice and a test must
        // call beginCast itself. The other skills cast through castSkill go on without that call.
        addSkill(R"({"id": "t_aimed", "style": "dmg", "dmg": "abs:5", "ap": 1, "cooldown": 2, "choose_target": true,
                     "range": "1#0|0#1", "target_range": "0#0", "aim_target_style": "enemy", "target_style": "enemy"})");
        addSkill(R"({"id": "t_jab", "style": "dmg", "dmg": "abs:5", "ap": 1, "target_range": "1#0",
                     "target_style": "enemy"})");
        addSkill(R"({"id": "t_self_mend", "style": "heal", "dmg": "abs:20", "ap": 1, "target_range": "0#0",
                     "target_style": "friend"})");
        addSkill(R"({"id": "t_smite", "style": "dmg", "dmg": "abs:9999"})");
    }

    // Returns a reference because beginCast is given the address of the record.
    const SkillRecord& skill(std::string_view id) { return app().mgr_game.skillData.at(id); }

    /// Until the unit's turn has ended, which it reports once.
    void untilEnded(const UnitPtr& unit) {
        // The limit of 600 frames turns a unit that hangs into a failed assertion instead of an
        // endless loop.
        for (int frame = 0; frame < 600 && !unit->mainState.inState(PS_M_ENDED); ++frame) frames(1);
        ASSERT_TRUE(unit->mainState.inState(PS_M_ENDED));
        // This looks at everything sent since events was last cleared, so use it for one turn of a
        // unit between clears. Reports about other units are not counted.
        const auto reports = sent<field_event::RoleActionFinished>();
        EXPECT_EQ(std::ranges::count(reports, unit, &field_event::RoleActionFinished::role), 1);
    }
};

TEST_F(UnitCastTest, OnlyACastThatIsMadeEarnsExperienceAndOneThatAScriptMakesEarnsNone) {
    const UnitPtr knight = hero({2, 2}, role("c_knight", 1, {"t_aimed"}));
    const UnitPtr rat = enemy({3, 2}, role("m_rat", 1, {"t_jab"}));
    startTurn(knight);
    // Each round opens the choice and backs out of it, so three rounds send three
    // ChooseSkillTarget events and must still earn nothing.
    for (int attempt = 0; attempt < 3; ++attempt) {
        knight->castSkill("t_aimed");
        ASSERT_TRUE(knight->secondaryState.inState(PS_S_ACTION_CHOOSE_TARGET));
        knight->focused();  // the player touches the knight again: back to the choice
        ASSERT_TRUE(knight->secondaryState.inState(PS_S_SELECTED));
    }
    EXPECT_EQ(knight->expAdd, 0);
    ASSERT_EQ(count<field_event::ChooseSkillTarget>(), 3);
    EXPECT_EQ(sent<field_event::ChooseSkillTarget>()[0].maxRange, 1);

    knight->castSkill("t_aimed");
    knight->beginCast({.skillData = &skill("t_aimed"), .to = {rat}, .aimPos = rat->pos});
    EXPECT_EQ(knight->expAdd, EXPADD_SKILL);
    EXPECT_EQ(knight->roleData.skill[0].cd, 3);  // cooldown 2, and the round of the cast

    // The rat's turn was never started. A scripted cast goes ahead without that and leaves expAdd
    // at 0.
    rat->beginCast({.skillData = &skill("t_jab"), .to = {knight}, .aimPos = knight->pos, .isScripted = true});
    EXPECT_EQ(rat->expAdd, 0);
}

// Caster and target are the same unit here, so a caster that waited for its target without
// answering for itself would never reach the end of its turn.
TEST_F(UnitCastTest, ACasterThatHealsItselfAnswersItsOwnCastAndEndsItsTurn) {
    const UnitPtr cleric = hero({2, 2}, role("c_cleric", 1, {"t_self_mend"}));
    cleric->setHP(10);
    startTurn(cleric);
    cleric->castSkill("t_self_mend");
    untilEnded(cleric);
    EXPECT_EQ(cleric->hp(), 30);
    EXPECT_EQ(count<field_event::CastSkill>(), 1);
    // Cast, answered, and the heal worth 2 for each point missing from the 20 healed.
    const double missing = cleric->roleData.stats["max_hp"] - 10;
    // The last term grows with the hit points missing before the heal: with a max_hp of 50,
    // missing is 40 and the term is 2 * EXPADD_HEAL.
    EXPECT_DOUBLE_EQ(cleric->expAdd, EXPADD_SKILL + assaultExp(1, 1) + EXPADD_HEAL * missing / 20);
}

TEST_F(UnitCastTest, ACastThatFindsNobodyEndsTheTurn) {
    RoleData record = role("c_knight", 1, {"t_jab"});
    // Three points are more than t_jab takes even when paid twice, so the turn ends because no
    // target was found and not because the points ran out.
    record.stats.set("max_ap", 3);
    const UnitPtr knight = hero({2, 2}, std::move(record));
    startTurn(knight);
    knight->castSkill("t_jab");
    untilEnded(knight);
    EXPECT_EQ(count<field_event::CastSkill>(), 0);
}

TEST_F(UnitCastTest, ACastWithTargetsCostsItsPointsTwice) {
    struct Case {
        int maxAp;
        bool endsTurn;
    };
    // t_jab has ap 1 and is paid twice: 2 - 2 leaves 0 and the turn ends, 3 - 2 leaves 1 and the
    // knight may choose again.
    for (const Case c : {Case{2, true}, Case{3, false}}) {
        events.clear();
        RoleData record = role("c_knight", 1, {"t_jab"});
        record.stats.set("max_ap", c.maxAp);
        // maxAp doubles as the row, which keeps the units of the second case off the cells still
        // held by those of the first.
        const UnitPtr knight = hero({2, c.maxAp}, std::move(record));
        enemy({3, c.maxAp}, role("m_boar", 5, {"t_jab"}));
        startTurn(knight);
        knight->castSkill("t_jab");
        if (c.endsTurn) {
            untilEnded(knight);
        } else {
            // The knight starts out in PS_S_SELECTED, so waiting for PS_S_FINISHED first makes
            // sure that the next wait sees it come back after the cast.
            untilState(knight, PS_S_FINISHED);
            untilState(knight, PS_S_SELECTED);
            EXPECT_EQ(knight->ap, 1);
        }
    }
}

TEST_F(UnitCastTest, ACastOutsideItsTurnWhoseLastTargetFallsEndsWithAReport) {
    const UnitPtr knight = hero({2, 2}, role("c_knight", 1, {"t_smite"}));
    const UnitPtr rat = enemy({3, 2}, role("m_rat", 1, {"t_jab"}));
    // No turn was started for the knight, yet the cast must still end with one report and bring it
    // back to idle, although its only target dies and cannot answer.
    knight->beginCast({.skillData = &skill("t_smite"), .to = {rat}, .aimPos = rat->pos, .isScripted = true});
    untilEnded(knight);
    EXPECT_FALSE(rat->isAvailabled());
    untilState(knight, PS_S_IDLE);
}

TEST_F(UnitCastTest, AStruckUnitThatAScriptTakesAwayOrKillsCountsAsHavingAnswered) {
    for (const bool isKilled : {false, true}) {
        events.clear();
        const UnitPtr knight = hero({2, isKilled ? 1 : 3}, role("c_knight", 1, {"t_jab"}));
        const UnitPtr rat = enemy({3, isKilled ? 1 : 3}, role("m_rat", 1, {"t_smite"}));
        startTurn(knight);
        isScriptRunning = true;  // a buff's script holds the rat before its answer
        knight->castSkill("t_jab");
        untilState(rat, PS_S_BEFORE_RESPONSE);
        // Ten more frames show that the rat is held in this state and not merely passing through
        // it.
        frames(10);
        ASSERT_TRUE(rat->secondaryState.inState(PS_S_BEFORE_RESPONSE));
        if (isKilled) {
            rat->dealSkill({.skillId = "t_smite", .from = knight, .isScriptCommand = true});
            ASSERT_FALSE(rat->isAvailabled());
        } else {
            rat->secondaryState.switchState(PS_S_IDLE);
        }
        isScriptRunning = false;
        // The knight can end only if the rat no longer counts as owing an answer, whichever way it
        // was taken out.
        untilEnded(knight);
    }
}

TEST_F(UnitCastTest, NothingIsCastWhileTheCasterIsInTheAir) {
    const UnitPtr knight = hero({1, 2}, role("c_knight", 1, {"t_aimed"}));
    const UnitPtr rat = enemy({6, 2}, role("m_rat", 1, {"t_jab"}));
    startTurn(knight);
    knight->castSkill("t_aimed");
    int landings = 0;
    // The cast inside the callback has to work, so the jump must already count as over when the
    // callback runs.
    knight->jumpTo({5, 2}, [&] {
        ++landings;
        knight->beginCast({.skillData = &skill("t_aimed"), .to = {rat}, .aimPos = rat->pos});
    });
    frames(10);
    ASSERT_TRUE(knight->isJumping());
    // All four calls come in mid-jump and must change nothing: the choice opened before the jump
    // stays open and no experience is added.
    knight->castSkill("t_aimed");
    knight->beginCast({.skillData = &skill("t_aimed"), .to = {rat}, .aimPos = rat->pos});
    knight->castSkill(END_TURN_ACTION);
    knight->focused();
    EXPECT_TRUE(knight->secondaryState.inState(PS_S_ACTION_CHOOSE_TARGET));
    EXPECT_EQ(knight->expAdd, 0);

    wait(800);
    frames(1);
    EXPECT_FALSE(knight->isJumping());
    EXPECT_EQ(landings, 1);
    EXPECT_EQ(knight->pos, (Cell{5, 2}));
    // One share of experience and one CastSkill event show that only the cast from the landing
    // callback was made.
    EXPECT_EQ(knight->expAdd, EXPADD_SKILL);
    EXPECT_EQ(count<field_event::CastSkill>(), 1);
    ASSERT_EQ(count<field_event::RoleMoved>(), 1);
    EXPECT_TRUE(sent<field_event::RoleMoved>()[0].isEnd);
}

}  // namespace
}  // namespace gm
