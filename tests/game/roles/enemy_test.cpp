/*
 * Checks how makeEnemy turns a career id and a level into a role: growth by level, skills learned
 * and replaced, equipment drawn by genre and level, and the elite form that a leading "*" asks
 * for. The constructor fills the skill and item tables; a test then adds its career before it asks
 * for an enemy, because an unknown career gives none. Draws come from the fixture's shared random
 * member, so two of the tests reseed it, one to try many streams and one to repeat a single
 * stream.
 */
#include "roles_fixture.h"

namespace gm {
namespace {

using testing::ElementsAre;
using testing::Field;

class EnemyTest : public RolesFixture {
protected:
    EnemyTest() {
        for (const char* id : {"bite", "slash"}) {
            addSkill(R"({"id": ")" + std::string(id) + R"(", "icon": "skill", "style": "dmg", "cooldown": 2})");
        }
        addSkill(R"({"id": "claw", "icon": "skill", "style": "dmg", "require_level": 3})");
        // The required levels frame the level 25 beast below: 22 lies above the record's cap of 20
        // yet within 25, and the 26 of fury lies just out of reach.
        addSkill(
            R"({"id": "maul", "icon": "skill", "style": "dmg", "require_level": 22, "instead_skill": "bite|claw"})");
        addSkill(R"({"id": "fury", "icon": "skill", "style": "buff", "require_level": 26})");

        addItem(R"({"id": "sword", "category": "equipment", "style": "hand", "genre": "sword", "level_require": 1,
                    "properties": "phy_dmg:3", "skill": "slash"})");
        // Shares slot and genre with the sword, so for a level 1 enemy the required level is all
        // that rules it out.
        addItem(
            R"({"id": "old_sword", "category": "equipment", "style": "hand", "genre": "sword", "level_require": 9})");
        addItem(R"({"id": "plate", "category": "equipment", "style": "body", "genre": "plate", "level_require": 1,
                    "properties": "max_hp:5"})");
        addItem(R"({"id": "helm", "category": "equipment", "style": "hat", "genre": "helm", "level_require": 1})");
        addItem(R"({"id": "shield", "category": "equipment", "style": "offhand", "genre": "shield",
                    "level_require": 1})");
        addItem(R"({"id": "maul_hammer", "category": "equipment", "style": "hand", "genre": "hammer",
                    "level_require": 1, "twohand": true})");
    }

    // Makes an enemy that the test expects to exist. ADD_FAILURE marks the test as failed without
    // leaving it, which suits a function that returns a value; the default role then lets the
    // caller's checks run without reading an empty optional.
    RoleData enemy(std::string_view careerId, int level) {
        std::optional<RoleData> made = makeEnemy(careerId, level, data, items, random);
        if (!made) ADD_FAILURE() << "no enemy of " << careerId;
        return made.value_or(RoleData{});
    }
};

TEST_F(EnemyTest, UnknownCareersGiveNoEnemy) {
    // The bare "*" is an elite mark with no career id behind it; like the two unknown ids, it must
    // give an empty optional and not an error.
    for (std::string_view careerId : {"m_none", "*m_none", "*"}) {
        EXPECT_FALSE(makeEnemy(careerId, 1, data, items, random)) << careerId;
    }
}

TEST_F(EnemyTest, HighLevelsCapTheRecordButNotGrowthOrSkills) {
    addCareer(R"({"id": "m_beast", "max_hp": 10, "scale": 0.8, "skill": "bite", "upgrade_skill": "claw|maul|fury",
                  "upgrade": "hp:10"})");
    // Growth counts the level asked for, not the capped one: 10 + 24 steps × 10 = 250, where level
    // 20 would give 200.
    const RoleData beast = enemy("m_beast", 25);
    EXPECT_EQ(beast.level, 20);
    EXPECT_DOUBLE_EQ(beast.stats["max_hp"], 250);
    EXPECT_THAT(beast.skill, ElementsAre(Field(&SkillEntry::id, "maul")));  // it replaced both bite and claw
    // Claw and maul have left the list because they were learned, and fury must not wait there
    // although level 25 is too low for it.
    EXPECT_TRUE(beast.upgrade_skill.empty());
    EXPECT_DOUBLE_EQ(beast.scale, 0.8);
    EXPECT_FALSE(beast.sid);
    EXPECT_FALSE(beast.name);
}

TEST_F(EnemyTest, GrowthRaisesTheStepsField) {
    struct Case {
        std::string upgrade;
        int level;
        double maxHp, phyDmg, phyDmgMax, splDmg;
        bool hasSplDmgMax;
    };
    // Growth is the step times (level - 1). For "phy_dmg:2" at level 4 that is 3 × 2 = 6, added to
    // both ends of the range: 1 becomes 7 and 2 becomes 8. For "spl_dmg:2" at level 3 it is 4, and
    // no spl_dmg_max appears because the career has none.
    for (const Case& c : std::vector<Case>{{"hp:10", 4, 40, 1, 2, 0, false},
                                           {"phy_dmg:2", 4, 10, 7, 8, 0, false},
                                           {"spl_dmg:2", 3, 10, 1, 2, 4, false},
                                           {"", 10, 10, 1, 2, 0, false}}) {
        addCareer(R"({"id": "m_grow", "max_hp": 10, "phy_dmg": 1, "phy_dmg_max": 2, "upgrade": ")" + c.upgrade +
                  R"("})");
        const RoleData grown = enemy("m_grow", c.level);
        EXPECT_DOUBLE_EQ(grown.stats["max_hp"], c.maxHp) << c.upgrade;
        EXPECT_DOUBLE_EQ(grown.stats["phy_dmg"], c.phyDmg) << c.upgrade;
        EXPECT_DOUBLE_EQ(grown.stats["phy_dmg_max"], c.phyDmgMax) << c.upgrade;
        EXPECT_DOUBLE_EQ(grown.stats["spl_dmg"], c.splDmg) << c.upgrade;
        EXPECT_EQ(grown.stats.contains("spl_dmg_max"), c.hasSplDmgMax) << c.upgrade;
    }
}

TEST_F(EnemyTest, EquipmentFitsTheLevelAndTheGenres) {
    addCareer(R"({"id": "m_guard", "max_hp": 10, "available_genre": "sword|plate|helm|shield"})");
    // Equipment is drawn at random, so one stream could pass by luck; twenty seeds must all give
    // the same fitting items.
    for (int seed = 1; seed <= 20; ++seed) {
        random.seed(seed);
        const RoleData guard = enemy("m_guard", 1);
        EXPECT_EQ(guard.equipment["hand"], ItemKey("sword")) << seed;
        EXPECT_EQ(guard.equipment["body"], ItemKey("plate")) << seed;
        EXPECT_TRUE(guard.equipment["shoes"].empty()) << seed;
        // The career's 10 and the plate's 5: the properties of drawn equipment count in the
        // enemy's stats.
        EXPECT_DOUBLE_EQ(guard.stats["max_hp"], 15) << seed;

        const RoleData elite = enemy("*m_guard", 1);
        EXPECT_TRUE(elite.isElite);
        EXPECT_EQ(elite.equipment["hat"], ItemKey("helm")) << seed;  // no effect tier: the keys stay bare
        EXPECT_EQ(elite.equipment["offhand"], ItemKey("shield")) << seed;
    }
}

TEST_F(EnemyTest, ATwoHandedItemEmptiesTheOffhandUnlessTheCareerIgnoresIt) {
    for (const bool ignores : {false, true}) {
        // The second round adds the same id again and relies on the new record taking the place of
        // the first.
        addCareer(R"({"id": "m_brute", "available_genre": "hammer|shield", "ignore_two_hand_equipment": )" +
                  std::string(ignores ? "true" : "false") + "}");
        const RoleData brute = enemy("*m_brute", 1);
        EXPECT_EQ(brute.equipment["hand"], ItemKey("maul_hammer"));
        EXPECT_EQ(brute.equipment["offhand"].empty(), !ignores) << ignores;
    }
}

TEST_F(EnemyTest, EquipmentSkillsOnlyWhenTheCareerAllowsThem) {
    for (const bool allows : {false, true}) {
        addCareer(R"({"id": "m_fencer", "skill": "bite", "equipment": "hand:sword", "allow_equipment_skill": )" +
                  std::string(allows ? "true" : "false") + "}");
        const RoleData fencer = enemy("m_fencer", 1);
        // The sword's phy_dmg counts in both rounds; the flag decides about its skill alone.
        EXPECT_DOUBLE_EQ(fencer.stats["phy_dmg"], 3) << allows;
        // Asserted, not expected, because the checks below read skill[1].
        ASSERT_EQ(fencer.skill.size(), allows ? 2u : 1u) << allows;
        if (allows) {
            EXPECT_EQ(fencer.skill[1].id, "slash");
            EXPECT_EQ(fencer.skill[1].cd, 2);
            EXPECT_EQ(fencer.skill[1].equipment, ItemKey("sword"));
        }
    }
}

TEST_F(EnemyTest, TheSameSeedGivesTheSameEnemy) {
    addCareer(R"({"id": "m_mixed", "max_hp": 10, "phy_dmg": 1, "upgrade": "hp:3|phy_dmg:1|speed:1",
                  "available_genre": "sword|plate|helm|shield"})");
    // Seeds inside the lambda, so both calls start from the same point of the stream; seeding once
    // outside would let the second enemy continue where the first stopped. Comparing the written
    // values covers the drawn equipment and the growth together.
    const auto make = [&] {
        random.seed(42);
        return enemy("m_mixed", 12).toValue();
    };
    EXPECT_EQ(make(), make());
}

}  // namespace
}  // namespace gm
