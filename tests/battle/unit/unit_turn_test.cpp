/*
 * Covers a unit's preparation on being placed and the course of its turn: usable skills, weakened
 * enemies, walking, spending points, animations and falling. Placement settles skills and stats,
 * so equipment and the field's factor have to be set before it. After that the tests switch the
 * secondary state machine directly and step frames until it moves on. The host's reply can cut a
 * walk short, and a running script can hold back the end of a turn.
 */
#include <gmock/gmock.h>

#include "unit_fixture.h"

namespace gm {
namespace {

using testing::ElementsAre;

class UnitTurnTest : public UnitFixture {
protected:
    UnitTurnTest() {
        addSkill(R"({"id": "t_sword_cut", "style": "dmg", "dmg": "abs:1", "hand_require": "sword", "initial_cd": 2})");
        // Asks for something in both hands, to show which of the two requirements counts.
        addSkill(R"({"id": "t_shield_cut", "style": "dmg", "dmg": "abs:1", "hand_require": "sword",
                     "offhand_require": "shield"})");
        addSkill(R"({"id": "t_smite", "style": "dmg", "dmg": "abs:9999"})");
    }
};

TEST_F(UnitTurnTest, WeaponSkillsNeedTheirGenreAndPunchFillsInOnlyWhenNoneIsLeft) {
    struct Case {
        const char* name;
        const char *hand, *offhand;
        bool sword, shield, punch;
    };
    const std::vector<Case> cases = {
        {"empty hands", "", "", false, false, true},
        {"a sword", "sword_1", "", true, false, false},
        // With both lists given, the offhand alone decides.
        {"a shield", "", "shield_1", false, true, false},
        {"both", "sword_1", "shield_1", true, true, false},
    };
    int row = 1;
    for (const Case& c : cases) {
        // Each case gets a new knight in its own column, because the units of earlier cases stay
        // on the field.
        RoleData knight = role("c_knight", 1, {"t_sword_cut", "t_shield_cut"});
        knight.equipment.set("hand", ItemKey(c.hand));
        knight.equipment.set("offhand", ItemKey(c.offhand));
        const UnitPtr unit = hero({row, 1}, std::move(knight));
        ++row;
        const std::vector<SkillEntry>& skills = unit->roleData.skill;
        // Skills that cannot be used stay in the list and are only flagged, so it keeps its 2
        // entries. Punch is appended as a third when both are flagged off; with just the shield,
        // t_shield_cut is usable and nothing is added.
        ASSERT_EQ(skills.size(), c.punch ? 3u : 2u) << c.name;
        EXPECT_EQ(skills[0].availabled, c.sword) << c.name;
        // The initial cooldown is set on placement, whether or not the skill can be used.
        EXPECT_EQ(skills[0].cd, 2) << c.name;
        EXPECT_EQ(skills[1].availabled, c.shield) << c.name;
        if (c.punch) {
            EXPECT_EQ(skills[2].id, "punch") << c.name;
        }
    }
}

TEST_F(UnitTurnTest, EnemiesAreWeakenedByTheFieldsFactorAndHeroesAreNot) {
    const RoleData record = role("m_boar", 4, {"t_smite"});
    // Must come before the enemy is created, since the factor is applied then. The fixture sets it
    // to 1, which leaves enemies in the other tests at full strength.
    field->enemy_weaken = 0.65;
    const UnitPtr boar = enemy({5, 2}, record);
    // The same record placed as a hero keeps its stats, so the side decides and not the career.
    const UnitPtr tamed = hero({1, 2}, record);
    for (const char* stat : {"max_hp", "phy_dmg"}) {
        // The result is rounded down: a stat of 50 would become 32, not 32.5.
        EXPECT_EQ(boar->roleData.stats[stat], std::floor(record.stats[stat] * 0.65)) << stat;
        EXPECT_EQ(tamed->roleData.stats[stat], record.stats[stat]) << stat;
    }
    EXPECT_EQ(boar->hp(), boar->roleData.stats["max_hp"]);
}

TEST_F(UnitTurnTest, AWalkGoesFromCellToCellAndReportsEachButTheFirst) {
    const UnitPtr walker = hero({1, 2}, role("c_ranger", 1, {"t_smite"}));
    startTurn(walker);
    // The path must exist before the switch to PS_S_MOVE, which takes its length at once: four
    // cells make 3 steps.
    field->createMovePath({1, 2}, {4, 2});
    walker->secondaryState.switchState(PS_S_MOVE);
    EXPECT_EQ(walker->lastMoveStepCount, 3);
    untilState(walker, PS_S_ACTION_SELECT);
    EXPECT_EQ(walker->pos, (Cell{4, 2}));
    EXPECT_EQ(walker->displayPos(), field->cellCentre({4, 2}));
    EXPECT_TRUE(walker->isMoved);

    std::vector<std::pair<Cell, bool>> steps;
    for (const auto& moved : sent<field_event::RoleMoved>()) steps.emplace_back(moved.cell, moved.isEnd);
    EXPECT_THAT(steps,
                ElementsAre(std::pair{Cell{2, 2}, false}, std::pair{Cell{3, 2}, false}, std::pair{Cell{4, 2}, true}));
}

TEST_F(UnitTurnTest, AFalseReplyStopsTheWalkOnTheCellJustReached) {
    const UnitPtr walker = hero({1, 2}, role("c_ranger", 1, {"t_smite"}));
    reply = [](const BattleFieldEvent& event) {
        const auto* moved = std::get_if<field_event::RoleMoved>(&event);
        // Events other than RoleMoved must still get true; only the arrival on {2, 2} is refused.
        return !moved || moved->cell != Cell{2, 2};
    };
    startTurn(walker);
    field->createMovePath({1, 2}, {5, 2});
    walker->secondaryState.switchState(PS_S_MOVE);
    untilState(walker, PS_S_ACTION_SELECT);
    // The unit stops on the cell it has reached and does not go back. Even this one step uses up
    // its move, as isMoved shows.
    EXPECT_EQ(walker->pos, (Cell{2, 2}));
    EXPECT_EQ(count<field_event::RoleMoved>(), 1);
    EXPECT_TRUE(walker->isMoved);
}

TEST_F(UnitTurnTest, FinishingSpendsItsPointsAndHandsBackWhileSomeAreLeft) {
    RoleData record = role("c_knight", 1, {"t_smite"});
    record.stats.set("max_ap", 2);
    const UnitPtr knight = hero({1, 2}, std::move(record));
    startTurn(knight);
    // The point is spent on entering the state, before any frame has run: 2 - 1 leaves 1.
    knight->secondaryState.switchState(PS_S_FINISHED, {.ap = 1});
    EXPECT_EQ(knight->ap, 1);
    frames(5);
    EXPECT_TRUE(knight->secondaryState.inState(PS_S_FINISHED));  // The finish wait holds it for 300 ms.
    untilState(knight, PS_S_SELECTED);
    EXPECT_EQ(knight->ap, 1);
    // Handing back to the choice is not the end of a turn, so there is no report yet.
    EXPECT_EQ(count<field_event::RoleActionFinished>(), 0);

    // Without points given, all that is left goes, and the turn ends once a script that runs is done.
    knight->secondaryState.switchState(PS_S_FINISHED);
    EXPECT_EQ(knight->ap, 0);
    // With no points left, only the script now keeps the turn open; once it is done the unit must
    // end within 60 frames.
    isScriptRunning = true;
    frames(30);
    EXPECT_TRUE(knight->secondaryState.inState(PS_S_FINISHED));
    isScriptRunning = false;
    for (int frame = 0; frame < 60 && !knight->mainState.inState(PS_M_ENDED); ++frame) frames(1);
    EXPECT_TRUE(knight->mainState.inState(PS_M_ENDED));
    ASSERT_EQ(count<field_event::RoleActionFinished>(), 1);
    EXPECT_EQ(sent<field_event::RoleActionFinished>()[0].role, knight);
}

TEST_F(UnitTurnTest, ABuffMayStandInForAnAnimationWhileItLasts) {
    addBuff(R"({"id": "t_dazed", "role_ani": "stand:stun"})");
    const UnitPtr knight = hero({1, 2}, role("c_knight", 1, {"t_smite"}));
    const AnimatedSprite& body = *knight->role->sprite;
    // The buff's role_ani puts stun in place of stand, so the animation is read after the turn's
    // start has put the unit in a new state.
    knight->addBuff({.id = "t_dazed", .duration = 2});
    startTurn(knight);
    EXPECT_EQ(body.currentAniName(), "stun");
    knight->removeBuff("t_dazed");
    // The test enters another state before reading the name again, so it does not show that
    // removing the buff alone would change the animation.
    knight->secondaryState.switchState(PS_S_IDLE);
    EXPECT_EQ(body.currentAniName(), "stand");
}

TEST_F(UnitTurnTest, AHeroWhoFallsWhileChoosingTakesItsButtonsAlong) {
    const UnitPtr victim = hero({1, 2}, role("c_mage", 1, {"t_smite"}));
    const UnitPtr traitor = hero({2, 2}, role("c_knight", 1, {"t_smite"}));
    startTurn(victim);
    ASSERT_EQ(count<field_event::RevealActionButton>(), 1);
    // Cleared after the buttons were shown, so the counts below cover only the fall.
    events.clear();
    victim->dealSkill({.skillId = "t_smite", .from = traitor, .isScriptCommand = true});
    EXPECT_FALSE(victim->isAvailabled());
    // The fall itself must have the buttons hidden, because the unit never leaves its choice in
    // the usual way.
    EXPECT_EQ(count<field_event::HideActionButton>(), 1);
    EXPECT_EQ(count<field_event::RoleDead>(), 1);
}

}  // namespace
}  // namespace gm
