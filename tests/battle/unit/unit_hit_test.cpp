/*
 * Checks what a hit leaves behind: threat, experience, coins, buffs, state icons and death. Most
 * tests call dealSkill directly on the struck unit, which applies the hit at once without the
 * caster's choice of target or any frames, then compare the unit's fields with the events sent to
 * the host. A second group of checks is about what must not happen, such as a second death, a blow
 * after the battle is over, or a change to the hero's record in the team.
 */
#include "battle/unit/hit_rules.h"
#include "unit_fixture.h"

namespace gm {
namespace {

class UnitHitTest : public UnitFixture {
protected:
    UnitHitTest() {
        addSkill(R"({"id": "t_taunt", "style": "dmg", "dmg": "abs:1", "threat": 10})");
        addSkill(R"({"id": "t_mend", "style": "heal", "dmg": "abs:5", "threat": 4})");
        addSkill(R"({"id": "t_nothing", "style": "heal", "dmg": "abs:0"})");
        addSkill(R"({"id": "t_smite", "style": "dmg", "dmg": "abs:9999"})");
        addBuff(R"({"id": "t_mark", "begin_script": "appendStateIcon:state_mark", "end_script": ""})");
    }

    // Builds a hit marked as a script's command. The blow on the rat that dies under three of them
    // shows that such a hit still earns the experience for a kill.
    Hit scripted(const char* skillId, const UnitPtr& from) {
        return {.skillId = skillId, .from = from, .isScriptCommand = true};
    }
    // Keeps the order in which the scripts were sent, so for a buff added and then removed, index
    // 0 is its begin script and index 1 its end script.
    std::vector<field_event::CallBuffScript> buffScripts(std::string_view buffId) const {
        std::vector<field_event::CallBuffScript> found;
        for (const auto& event : sent<field_event::CallBuffScript>()) {
            if (event.context.buffId == buffId) found.push_back(event);
        }
        return found;
    }
};

TEST_F(UnitHitTest, ThreatFollowsBlowsHealsAndTheEndOfATurn) {
    RoleData record = role("c_knight", 1, {"t_taunt"});
    // skill_threat is a percentage on top of the skill's own threat: 10 from t_taunt becomes 10 *
    // 1.5 = 15. The cleric's 0 leaves the 4 of t_mend as it is.
    record.stats.set("skill_threat", 50);
    record.stats.set("threat", 35);
    const UnitPtr knight = hero({1, 2}, std::move(record));
    RoleData priest = role("c_cleric", 1, {"t_mend"});
    priest.stats.set("skill_threat", 0);
    const UnitPtr cleric = hero({1, 1}, std::move(priest));
    const UnitPtr rat = enemy({4, 2}, role("m_rat", 1, {"t_taunt"}));
    const UnitPtr wolf = enemy({5, 2}, role("m_wolf", 1, {"t_taunt"}));
    // An enemy starts with the hero's threat stat as its entry for that hero, keyed by sid.
    ASSERT_EQ(rat->threatChain.at(knight->sid), 35);

    // A blow raises the threat only with the unit that was struck, so the wolf's entry stays at
    // 35.
    rat->dealSkill({.skillId = "t_taunt", .from = knight});
    EXPECT_EQ(rat->threatChain.at(knight->sid), 35 + 15);
    EXPECT_EQ(wolf->threatChain.at(knight->sid), 35);

    // A heal of a friend, who keeps no threat of its own side, draws every rival's.
    const double clericThreat = rat->threatChain.at(cleric->sid);
    knight->dealSkill({.skillId = "t_mend", .from = cleric});
    EXPECT_EQ(rat->threatChain.at(cleric->sid), clericThreat + 4);
    EXPECT_EQ(wolf->threatChain.at(cleric->sid), clericThreat + 4);
    EXPECT_FALSE(knight->threatChain.contains(cleric->sid));

    startTurn(knight);
    // Ending the turn takes a tenth off the knight's own threat stat and off its entry with each
    // enemy. Only the stat is rounded down; the wolf keeps 31.5.
    knight->castSkill(END_TURN_ACTION);
    EXPECT_EQ(knight->roleData.stats["threat"], 31);  // 31.5, rounded down
    EXPECT_DOUBLE_EQ(rat->threatChain.at(knight->sid), 50 * 0.9);
    EXPECT_DOUBLE_EQ(wolf->threatChain.at(knight->sid), 35 * 0.9);
    EXPECT_TRUE(knight->secondaryState.inState(PS_S_FINISHED));
    EXPECT_EQ(knight->ap, 0);
}

TEST_F(UnitHitTest, AHealOfNothingLeavesTheHealersExperienceAlone) {
    const UnitPtr cleric = hero({1, 1}, role("c_cleric", 1, {"t_mend"}));
    const UnitPtr wounded = hero({1, 2}, role("c_knight", 1, {"t_taunt"}));
    const UnitPtr whole = hero({1, 3}, role("c_knight", 1, {"t_taunt"}));
    wounded->setHP(10);
    // Starting from 7 instead of 0 lets the test notice a reset as well as an addition.
    cleric->expAdd = 7;
    // One target has hit points missing and the other has none. A share worked out as missing
    // points over points healed would be x / 0 for the first and 0 / 0 for the second, and either
    // would spoil the 7.
    for (const UnitPtr& target : {wounded, whole}) {
        target->dealSkill({.skillId = "t_nothing", .from = cleric});
        EXPECT_EQ(cleric->expAdd, 7);
    }
    EXPECT_EQ(wounded->hp(), 10);
}

TEST_F(UnitHitTest, AUnitDiesOnceHoweverOftenItIsStruck) {
    RoleData record = role("m_rat", 3, {"t_taunt"});
    // A range with equal ends always gives 4, which makes the award exact.
    record.coin_award = Range{4, 4};
    const UnitPtr rat = enemy({4, 2}, std::move(record));
    const UnitPtr knight = hero({1, 2}, role("c_knight", 1, {"t_taunt"}));
    field->awardItems = {{"coin", 2}};

    // The first blow kills. The other two reach a unit that is already dead and must add no hurt,
    // death, report, coins or experience.
    for (int blow = 0; blow < 3; ++blow) rat->dealSkill(scripted("t_smite", knight));
    EXPECT_FALSE(rat->isAvailabled());
    EXPECT_TRUE(rat->mainState.inState(PS_M_DEAD));
    EXPECT_EQ(count<field_event::RoleDead>(), 1);
    EXPECT_EQ(count<field_event::RoleHurt>(), 1);
    EXPECT_EQ(std::ranges::count(sent<field_event::RoleActionFinished>(), rat, &field_event::RoleActionFinished::role),
              1);
    // The 2 coins held before are kept, and the award of 4 is multiplied by the rat's level 3,
    // giving 14.
    EXPECT_EQ(field->awardItems["coin"], 2 + 4 * 3);
    EXPECT_DOUBLE_EQ(knight->expAdd, killExp(1, 3));
    EXPECT_FALSE(rat->isHpBarShown());

    // A switch from outside does not run the death again either.
    rat->mainState.switchState(PS_M_DEAD);
    EXPECT_EQ(count<field_event::RoleDead>(), 1);
}

TEST_F(UnitHitTest, ABuffThatIsThereAlreadyOnlyStartsItsCountAgain) {
    const UnitPtr knight = hero({1, 2}, role("c_knight", 1, {"t_taunt"}));
    const UnitPtr rat = enemy({4, 2}, role("m_rat", 1, {"t_taunt"}));
    // An id without a buff record is ignored, and the unit does not end up with an entry for it.
    knight->addBuff({.id = "t_no_such_buff", .from = rat, .duration = 3});
    EXPECT_FALSE(knight->isBuffed("t_no_such_buff"));

    knight->addBuff({.id = "t_mark", .from = rat, .duration = 3});
    // Moves the count on by hand, so that its return to 0 below can be told from a count that
    // never changed.
    knight->findBuff("t_mark")->count = 2;
    knight->addBuff({.id = "t_mark", .from = knight, .duration = 9});
    // This refers to an entry in the knight's buffs, so it must not be used after the fatal blow
    // below empties them.
    const Buff& mark = *knight->findBuff("t_mark");
    EXPECT_EQ(mark.count, 0);
    EXPECT_EQ(mark.duration, 3);
    EXPECT_EQ(mark.from, rat);
    // Adding the buff again keeps the first duration and the first giver, and does not run the
    // begin script a second time.
    ASSERT_EQ(buffScripts("t_mark").size(), 1u);
    EXPECT_EQ(buffScripts("t_mark")[0].script, "appendStateIcon:state_mark");

    // Death takes every buff off, each with its end script, however empty.
    knight->dealSkill(scripted("t_smite", knight));
    EXPECT_TRUE(knight->buffs.empty());
    ASSERT_EQ(buffScripts("t_mark").size(), 2u);
    EXPECT_EQ(buffScripts("t_mark")[1].script, "");
    EXPECT_EQ(buffScripts("t_mark")[1].context.from, rat);
}

TEST_F(UnitHitTest, OnceTheFightIsOverNobodyIsHurtActsOrFalls) {
    const UnitPtr knight = hero({1, 2}, role("c_knight", 1, {"t_taunt"}));
    const UnitPtr rat = enemy({2, 2}, role("m_rat", 1, {"t_taunt"}));
    startTurn(knight);
    field->endBattle();
    // Drops what the start of the turn and the end of the battle sent, so the empty list checked
    // at the end covers only the calls that follow.
    events.clear();
    const double hp = rat->hp();
    rat->dealSkill(scripted("t_smite", knight));
    knight->castSkill("t_taunt");
    knight->castSkill(END_TURN_ACTION);
    frames(30);
    EXPECT_EQ(rat->hp(), hp);
    EXPECT_TRUE(rat->isAvailabled());
    EXPECT_TRUE(knight->secondaryState.inState(PS_S_SELECTED));
    EXPECT_TRUE(events.empty());
}

/// How many nodes below the group carry that id.
int countIds(const Group& group, std::string_view id) {
    int found = 0;
    for (const NodePtr& child : group.children()) {
        // The comparison adds 1 or 0. The group's own id is not looked at, only those of its
        // children and of the groups nested in them.
        found += child->id == id;
        if (const Group* inner = child->asGroup()) found += countIds(*inner, id);
    }
    return found;
}

TEST_F(UnitHitTest, StateIconsComeFromTheIconSheetOnly) {
    const UnitPtr knight = hero({1, 2}, role("c_knight", 1, {"t_taunt"}));
    const std::vector<std::string> names = {"state_stun", "state_no_such", "http://127.0.0.1:9/state.png",
                                            "../images/shadow.png"};
    knight->appendStateIcon("");
    for (const std::string& name : names) knight->appendStateIcon(name);
    // The expected count is a comparison too: 1 for state_stun and 0 for the names that must not
    // produce a node.
    for (const std::string& name : names) EXPECT_EQ(countIds(*knight, name), name == "state_stun") << name;
    // state_stun has now been appended twice, and a single delete must leave no node with that id.
    knight->appendStateIcon("state_stun");
    knight->deleteStateIcon("state_stun");
    EXPECT_EQ(countIds(*knight, "state_stun"), 0);
}

TEST_F(UnitHitTest, WhatABattleDoesToAHeroStaysWithItsUnit) {
    RoleData record = role("c_knight", 1, {"t_taunt"});
    record.name = NameRecord{"m", 1, 1};
    const int serial = app().mgr_game.addToTeam(record);
    // A copy taken before the battle, to compare with the team's record afterwards. The unit is
    // built from another copy of it.
    const RoleData saved = app().mgr_game.getRole(serial).value();
    const UnitPtr knight = hero({1, 2}, saved);
    knight->changeAttribute("star");
    knight->addBuff({.id = "t_mark", .from = knight, .duration = 3});
    startTurn(knight);
    // Ending the turn lowers the unit's threat, which would show in the team's record if the two
    // shared their stats.
    knight->castSkill(END_TURN_ACTION);
    const RoleData after = app().mgr_game.getRole(serial).value();
    EXPECT_EQ(after.attribute, saved.attribute);
    EXPECT_EQ(after.stats["threat"], saved.stats["threat"]);
    EXPECT_EQ(after.skill.size(), saved.skill.size());
}

}  // namespace
}  // namespace gm
