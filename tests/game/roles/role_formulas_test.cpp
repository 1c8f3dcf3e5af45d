/*
 * Checks the arithmetic behind roles: rounding, hire price, experience, the stats that come from
 * attributes, and completeRole, which joins a saved hero with its career and equipment. The number
 * tests need no data and use plain roles; the others build careers, skills and items through the
 * fixture. fixRoleData and addExperience change the role they are given, while completeRole
 * returns a new one, and the results are read from there.
 */
#include "game/roles/role_formulas.h"

#include "roles_fixture.h"

namespace gm {
namespace {

using testing::ElementsAre;

// Adds nothing but a suite name of its own. GoogleTest does not let TEST and TEST_F share a suite,
// so the tests without a fixture are called RoleNumbers.
class RoleFormulasTest : public RolesFixture {};

TEST(RoleNumbers, FloorsForgiveBinaryNoise) {
    struct Case {
        double number, floored;
    };
    // In binary, 0.29 × 100 comes out just below 29, so a plain floor would give 0.28. The
    // tolerance must stay small all the same: 12.349 still falls to 12.34.
    for (const Case& c : std::vector<Case>{{1 + 0.1 * 13, 2.3}, {12.349, 12.34}, {0.29, 0.29}, {-0.5, -0.5}}) {
        EXPECT_DOUBLE_EQ(floorToHundredths(c.number), c.floored) << c.number;
    }
}

TEST(RoleNumbers, HirePriceCountsLevelsUpToTheHighest) {
    struct Case {
        double price;
        int level;
        double total;
    };
    // The price is multiplied by the level, which counts up to 20: 30 at level 25 costs 30 × 20 =
    // 600. The product 100 * 1.1 is slightly more than 110 in binary, yet five levels must cost
    // 550 to the coin.
    for (const Case& c : std::vector<Case>{{100 * 1.1, 5, 550}, {30, 25, 600}, {30 * 1.1, 1, 33}, {0, 3, 0}}) {
        RoleData role;
        role.price = c.price;
        role.level = c.level;
        EXPECT_EQ(hirePrice(role), c.total) << c.price << " x " << c.level;  // exactly: coins are compared with it
    }
}

TEST(RoleNumbers, ExperienceTakesEveryLevelThatItPaysFor) {
    struct Case {
        int level;
        double exp, added;
        int levelAfter;
        double expAfter;
        int gained;
    };
    // The first level costs 220 and the second 268, so 100 + 400 pays for both and leaves 500 -
    // 220 - 268 = 12. Adding 0 at level 3 still spends what was stored: 400 - 326 = 74. At level
    // 20 nothing more is collected, and a role already above it keeps its level and experience as
    // they are.
    for (const Case& c : std::vector<Case>{{1, 0, 219, 1, 219, 0},
                                           {1, 0, 220, 2, 0, 1},
                                           {1, 100, 400, 3, 12, 2},
                                           {3, 400, 0, 4, 74, 1},
                                           {19, 4800, 100, 20, 0, 1},
                                           {20, 0, 500, 20, 0, 0},
                                           {25, 7, 500, 25, 7, 0}}) {
        RoleData role;
        role.level = c.level;
        role.exp = c.exp;
        // Starts at 1, so that points which are set instead of added would show.
        role.upgrade_point = 1;
        EXPECT_EQ(addExperience(role, c.added), c.gained) << c.level << " + " << c.added;
        EXPECT_EQ(role.level, c.levelAfter) << c.level << " + " << c.added;
        EXPECT_DOUBLE_EQ(role.exp, c.expAfter) << c.level << " + " << c.added;
        EXPECT_EQ(role.upgrade_point, 1 + c.gained) << c.level << " + " << c.added;
    }
}

TEST_F(RoleFormulasTest, AttributesAddByTheMainAttribute) {
    struct Case {
        std::string mainAttribute;
        double phyDmg, splDmg, critical;
    };
    // Critical rate is a tenth of the main attribute: 10, 4 and 6 give 1, 0.4 and 0.6. Without a
    // main attribute there is neither damage nor critical rate, while speed and the defences below
    // stay the same in all four cases.
    for (const Case& c :
         std::vector<Case>{{"str", 5, 1, 1}, {"int", 2.5, 2, 0.4}, {"agi", 5.5, 1, 0.6}, {"", 0, 0, 0}}) {
        RoleData role = addCareer(R"({"id": "c_)" + c.mainAttribute + R"(", "main_att": ")" + c.mainAttribute +
                                  R"(", "str": 10, "int": 4, "agi": 6, "speed": 1})");
        // Works on the role in place. The stats checked here, apart from speed, are not in the
        // career, so they start from nothing.
        fixRoleData(role, data);
        EXPECT_DOUBLE_EQ(role.stats["phy_dmg"], c.phyDmg) << c.mainAttribute;
        EXPECT_DOUBLE_EQ(role.stats["phy_dmg_max"], c.phyDmg) << c.mainAttribute;
        EXPECT_DOUBLE_EQ(role.stats["spl_dmg"], c.splDmg) << c.mainAttribute;
        EXPECT_DOUBLE_EQ(role.stats["critical_rate"], c.critical) << c.mainAttribute;
        // The base speed of 1 and a fifth of the 6 agi.
        EXPECT_DOUBLE_EQ(role.stats["speed"], 2.2) << c.mainAttribute;
        EXPECT_DOUBLE_EQ(role.stats["phy_def"], 1.25) << c.mainAttribute;
        EXPECT_DOUBLE_EQ(role.stats["spl_def"], 0.5) << c.mainAttribute;
        EXPECT_DOUBLE_EQ(role.stats["dodge_rate"], 0.6) << c.mainAttribute;
        EXPECT_DOUBLE_EQ(role.stats["parry_rate"], 0) << c.mainAttribute;
    }
}

TEST_F(RoleFormulasTest, CompletionAddsEquipmentAttributesAndRounds) {
    addSkill(R"({"id": "bash", "icon": "skill_bash", "style": "dmg", "cooldown": 3})");
    addSkill(R"({"id": "slash", "icon": "skill_slash", "style": "dmg", "cooldown": 2})");
    addItem(R"({"id": "test_sword", "category": "equipment", "style": "hand", "genre": "sword", "level_require": 1,
                "properties": "max_hp:4|parry_rate:2", "skill": "slash"})");
    const CareerRecord& career = addCareer(R"({"id": "c_test", "main_att": "str", "str": 10, "agi": 13, "int": 0,
        "max_hp": 40.4, "speed": 4.9, "dodge_rate": 1, "phy_def": 11.099, "parry_rate": 5, "scale": 0.8, "price": 30,
        "skill": "bash", "equipment": "hand:test_sword"})");
    // A copy, so that the changes below touch the hero and not the record in the career table.
    RoleData hero = career;
    // A price that differs from the career's 30 shows which one wins: for a known career the
    // computed role takes the career's.
    hero.price = 99;
    // With the hero's own value gone, the 5 in the result must come from the career.
    hero.stats.erase("parry_rate");

    const RoleData computed = completeRole(hero, data, items);
    EXPECT_DOUBLE_EQ(computed.stats["max_hp"], 44);       // 44.4 rounded
    EXPECT_DOUBLE_EQ(computed.stats["speed"], 8);         // 7.5 rounded up
    EXPECT_DOUBLE_EQ(computed.stats["phy_def"], 12.34);   // 12.349 floored
    EXPECT_DOUBLE_EQ(computed.stats["dodge_rate"], 2.3);  // 1 + 0.1 × 13, not 2.29
    EXPECT_DOUBLE_EQ(computed.stats["parry_rate"], 7);    // the career's 5 and the sword's 2
    EXPECT_DOUBLE_EQ(computed.stats["phy_dmg"], 5);
    EXPECT_DOUBLE_EQ(computed.scale, 0.8);
    EXPECT_DOUBLE_EQ(computed.price, 30);
    // The career's skill comes first, then the one that the sword lends. A lent skill carries the
    // key of its item, and an own skill has an empty key.
    ASSERT_EQ(computed.skill.size(), 2u);
    EXPECT_EQ(computed.skill[0].id, "bash");
    EXPECT_EQ(computed.skill[0].cd, 3);
    EXPECT_TRUE(computed.skill[0].equipment.empty());
    EXPECT_EQ(computed.skill[1].id, "slash");
    EXPECT_EQ(computed.skill[1].cd, 2);
    EXPECT_EQ(computed.skill[1].equipment, ItemKey("test_sword"));
}

TEST_F(RoleFormulasTest, AHeroWithoutSkillsPunches) {
    const RoleData computed = completeRole(addCareer(R"({"id": "c_bare", "max_hp": 10})"), data, items);
    ASSERT_EQ(computed.skill.size(), 1u);
    // The fallback id must exist in the skill table; the fixture's constructor adds it.
    EXPECT_EQ(computed.skill[0].id, "punch");
    EXPECT_EQ(computed.skill[0].cd, 0);
}

TEST_F(RoleFormulasTest, AHeroOfAnUnknownCareerKeepsItsOwnTraits) {
    RoleData hero = addCareer(R"({"id": "c_gone", "main_att": "agi", "agi": 10, "price": 12, "race": "elf"})");
    // The career table has "c_gone" but not "c_newer", so there is no record to take race, price
    // or main attribute from, and the hero's own must serve. Half of its 10 agi gives the 5
    // phy_dmg.
    hero.id = hero.career = "c_newer";
    const RoleData computed = completeRole(hero, data, items);
    EXPECT_EQ(computed.race, "elf");
    EXPECT_DOUBLE_EQ(computed.price, 12);
    EXPECT_DOUBLE_EQ(computed.stats["phy_dmg"], 5);
    EXPECT_THAT(computed.skill, ElementsAre(testing::Field(&SkillEntry::id, "punch")));
}

}  // namespace
}  // namespace gm
