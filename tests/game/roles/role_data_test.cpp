/*
 * Checks how RoleData is read from a saved record or from a career record, and how it is written
 * back. Saved heroes go through parse and toValue, and the result is compared with the source, so
 * that fields this build does not know survive a load and a save. Career records use the other
 * parse, which also takes the id and reads the compact "a:1|b:2" texts. The last test looks a role
 * up by its serial in a plain vector.
 */
#include "game/roles/role_data.h"

#include <gtest/gtest.h>

#include "base/error.h"
#include "base/json.h"

namespace gm {
namespace {

RoleData parsed(const Value& record) {
    return RoleData::parse(Fields(record, "save: team[1]"));
}

/// A hero as a newer build might have saved it.
const Value SAVED_HERO = decodeJson(R"({
    "id": "c_knight", "career": "c_knight", "sid": 3, "ver": "1.4", "sexual": "female",
    "name": {"sexual": "f", "first": 12, "last": 40},
    "model": {"head": "head_tan", "hair": "hair_crop_black"},
    "equipment": {"hand": "*sword_1;keen_1", "hat": "worn_helm"},
    "skill": ["shield_bash", {"id": "taunt", "cd": 2, "equipment": "worn_helm"}],
    "upgrade_skill": "1:riposte|2:cleave", "skillSorted": true,
    "level": 4, "exp": 35.5, "upgrade_point": 1, "used_upgrade_point": 2,
    "max_hp": 90, "str": "12", "price": 30, "main_att": "str", "ani_stand": "stand|stand_2",
    "pet": "crow", "wings": {"span": 3, "colour": "grey"}, "favourite": 7, "isHero": true
})");

TEST(RoleDataTest, ASavedHeroComesBackWithFieldsThisBuildDoesNotKnow) {
    const RoleData hero = parsed(SAVED_HERO);
    EXPECT_EQ(hero.sid, 3);
    EXPECT_EQ(hero.name->first, 12);
    EXPECT_EQ(hero.equipment["hand"], ItemKey("*sword_1;keen_1"));
    ASSERT_EQ(hero.skill.size(), 2u);
    EXPECT_EQ(hero.skill[1].cd, 2);
    EXPECT_EQ(hero.skill[1].equipment, ItemKey("worn_helm"));
    // The saved text carries numbered keys, "1:riposte|2:cleave"; reading drops the numbers and
    // keeps the order.
    EXPECT_EQ(hero.upgrade_skill, (Names{"riposte", "cleave"}));
    // Saved as the text "12" but read as a number.
    EXPECT_EQ(hero.stats["str"], 12);
    EXPECT_EQ(hero.ani.at("stand"), (Names{"stand", "stand_2"}));
    // Fields without a member of their own stay reachable by name through field().
    EXPECT_EQ(hero.field("pet"), Value("crow"));
    EXPECT_EQ(hero.field("favourite"), Value(7));

    // The whole record must come back, whatever shape its parts had: the skill list that mixes a
    // bare id with a record, the numbered upgrade_skill text and the unknown fields.
    EXPECT_EQ(hero.toValue(), SAVED_HERO);
}

TEST(RoleDataTest, ChangesAreWrittenAndAbsentFieldsStayAbsent) {
    // An ally has no upgrade points and an enemy no name; writing them must not give them any.
    const Value ally = Record{{"id", "c_smith"}, {"isAlly", true}, {"max_hp", 40}, {"note", "kept"}};
    EXPECT_EQ(parsed(ally).toValue(), ally);

    RoleData hero = parsed(SAVED_HERO);
    // addToField reaches plain members such as exp as well as entries of stats such as max_hp. An
    // entry that is absent counts as 0, so dodge_rate starts at 1.5.
    hero.addToField("exp", 10);
    hero.addToField("max_hp", 5);
    hero.addToField("dodge_rate", 1.5);
    hero.stats.erase("str");
    // Setting an empty key takes the slot out, so the written equipment has no "hat" left, not
    // even an empty one.
    hero.equipment.set("hat", {});
    hero.skill.pop_back();
    hero.name.reset();
    const Value written = hero.toValue();
    EXPECT_EQ(written["exp"], Value(45.5));
    EXPECT_EQ(written["max_hp"], Value(95));
    EXPECT_EQ(written["dodge_rate"], Value(1.5));
    EXPECT_TRUE(written["str"].isAbsent());
    EXPECT_TRUE(written["name"].isAbsent());
    EXPECT_EQ(written["equipment"], Value(Record{{"hand", "*sword_1;keen_1"}}));
    // A skill with nothing but an id is written as bare text, the form in which it was read.
    EXPECT_EQ(written["skill"], Value(List{"shield_bash"}));
    EXPECT_EQ(written["wings"], SAVED_HERO["wings"]);
    // What was written must read and write to itself again, or a save would drift with each load.
    EXPECT_EQ(parsed(written).toValue(), written);
}

TEST(RoleDataTest, ACareerRecordParsesItsTexts) {
    const Value career = decodeJson(R"({
        "id": "c_ranger", "skill": "aimed_shot|volley", "equipment": "hand:worn_bow|body:worn_leather",
        "model": "", "upgrade": "hp:10|agi:4", "asprite_rect": "w:120|h:140", "coin_award": "min:4|max:8",
        "allow_equipment_skill": true, "max_hp": 60
    })");
    // The id given must match the one inside the record; the call with "c_other" at the end throws
    // for that reason.
    const RoleData ranger = RoleData::parse("c_ranger", Fields(career, "dat/career.jsn: c_ranger"));
    EXPECT_EQ(ranger.career, "c_ranger");
    EXPECT_EQ(ranger.skill.size(), 2u);
    EXPECT_TRUE(ranger.hasSkill("volley"));
    EXPECT_FALSE(ranger.hasSkill("punch"));
    EXPECT_EQ(ranger.equipment["body"], ItemKey("worn_leather"));
    // An empty text reads as an empty model and is no error.
    EXPECT_TRUE(ranger.model.empty());
    EXPECT_EQ(ranger.upgrade, (Amounts{{"hp", 10}, {"agi", 4}}));
    EXPECT_EQ(ranger.asprite_rect, (Size{120, 140}));
    EXPECT_EQ(ranger.coin_award->max, 8);
    // The record does not mention the helmet, and an absent flag means shown.
    EXPECT_TRUE(ranger.helmet_visible);

    EXPECT_THROW(RoleData::parse("c_other", Fields(career, "dat/career.jsn: c_other")), Error);
}

TEST(RoleDataTest, FindsRolesBySerial) {
    std::vector<RoleData> roles(3);
    roles[1].sid = 5;
    roles[2].sid = 7;
    // The first role has no serial and must be passed over. The result points into the vector, so
    // it holds no longer than the vector's elements stay in place.
    EXPECT_EQ(findRole(roles, 7), &roles[2]);
    EXPECT_EQ(findRole(roles, 6), nullptr);
}

}  // namespace
}  // namespace gm
