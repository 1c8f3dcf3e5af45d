/*
 * Works out by hand the numbers that a combatant derives from its role data: stats with script
 * bonuses, turn order, experience, health share, buffs and cooldowns.
 */
#include "battle/rules/combatant.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/constants.h"

namespace gm {
namespace {

TEST(CombatantTest, ScriptsAddToStatsBeforeTheyMultiply) {
    Combatant unit;
    unit.roleData.stats.set("speed", 10);
    unit.roleData.level = 3;
    EXPECT_DOUBLE_EQ(unit.getRoleValue("speed"), 10);
    EXPECT_DOUBLE_EQ(unit.getRoleValue("level"), 3);
    EXPECT_DOUBLE_EQ(unit.getRoleValue("parry_rate"), 0);
    unit.propertyAdds.value.set("speed", 2);
    unit.propertyAdds.percent.set("speed", 50);
    unit.propertyAdds.percent.set("move", 10);
    unit.speed_offset = 0.004;
    // (10 + 2) x 1.5 = 18; multiplying first would give 17.
    EXPECT_DOUBLE_EQ(unit.getRoleValue("speed"), 18);
    EXPECT_DOUBLE_EQ(unit.turnKey(), 18.004);
    // There is no move stat, and 10 percent on top of 0 stays 0.
    EXPECT_DOUBLE_EQ(unit.getRoleValue("move"), 0);
}

TEST(CombatantTest, ExperienceStaysANumberAndNothingIsKeptAtTheTopLevel) {
    Combatant unit;
    unit.addExpAdd(5);
    unit.addExpAdd(2.5);
    EXPECT_DOUBLE_EQ(unit.expAdd, 7.5);
    unit.addExpAdd(NAN);
    // A sum that is not a number would spoil whatever is added later, so it falls back to 0.
    EXPECT_DOUBLE_EQ(unit.expAdd, 0);
    unit.addExpAdd(3);
    unit.roleData.level = MAX_LEVEL;
    unit.addExpAdd(4);
    // The 3 gathered earlier is gone; just the new 4 stands.
    EXPECT_DOUBLE_EQ(unit.expAdd, 4);
}

TEST(CombatantTest, HealthBuffsAndCooldowns) {
    Combatant unit;
    unit.roleData.stats.set("hp", 30);
    EXPECT_DOUBLE_EQ(unit.hpPercent(), 0);  // no maximum to measure by
    unit.roleData.stats.set("max_hp", 120);
    EXPECT_DOUBLE_EQ(unit.hpPercent(), 25);

    unit.buffs = {{.id = "stun"}, {.id = "jailed"}};
    EXPECT_TRUE(unit.isBuffed("jailed"));
    EXPECT_FALSE(unit.isBuffed("frozen"));
    unit.findBuff("stun")->count = 2;
    EXPECT_EQ(unit.buffs[0].count, 2);
    EXPECT_EQ(unit.findBuff("frozen"), nullptr);

    unit.roleData.skill = {{.id = "a", .cd = 2}, {.id = "b", .cd = 0}};
    unit.decCooldown();
    unit.decCooldown();
    // The third call finds the first cooldown already at 0 and must not take it below.
    unit.decCooldown();
    EXPECT_EQ(unit.roleData.skill[0].cd, 0);
    EXPECT_EQ(unit.roleData.skill[1].cd, 0);
    EXPECT_EQ(sideName(Side::Enemy), "enemy");
}

}  // namespace
}  // namespace gm
