/*
 * Checks the texts on a hero's sheet: property values, the list of skills and the description of
 * each skill. sheetValue formats one property from a role, an optional career and a set of
 * additions; sheetSkills lists the skills, and skillInfo builds name, description and warning from
 * the skill's record and what the role wears. The roles are built by hand and never join the team,
 * while the skills and weapons they refer to are added to the game's tables by the fixture.
 */
#include "game/overlays/role_sheet.h"

#include "common/mgr_lang.h"
#include "overlay_test.h"

namespace gm {
namespace {

class RoleSheetTest : public OverlayTest {
protected:
    RoleSheetTest() {
        for (const char* skill :
             {R"({"id": "test_cut", "icon": "skill_punch", "style": "dmg", "dmg": "spl:0.5|phy:1.5", "cooldown": 2,
                 "hand_require": "sword|axe", "attribute": "moon"})",
              R"({"id": "test_guard", "icon": "skill_punch", "style": "buff", "is_passive": true})",
              R"({"id": "test_wall", "icon": "skill_punch", "style": "buff", "dmg": "abs:12", "link": "test_cut",
                  "offhand_require": "shield"})",
              R"({"id": "test_rush", "icon": "skill_punch", "style": "dmg", "instead_skill": "test_cut"})"}) {
            const Value record = decodeJson(skill);
            game().skillData.add(SkillRecord::parse(record["id"].asText(), Fields(record, "test skill")));
        }
        addItem(R"({"id": "test_sword", "category": "equipment", "style": "hand", "genre": "sword"})");
        addItem(R"({"id": "test_bow", "category": "equipment", "style": "hand", "genre": "bow"})");
    }

    // Passes no career, so a stat that the role lacks has nothing to fall back on and shows as 0,
    // as speed does below.
    std::string value(const RoleData& role, std::string_view property, const PropertyAdds& adds = {}) {
        return sheetValue(role, nullptr, adds, property);
    }
};

TEST_F(RoleSheetTest, PropertiesShowAsTheirKindAsks) {
    RoleData role;
    role.level = 20;
    role.exp = 35.7;
    // The fractions are there to show that values are cut and not rounded: 72.6 gives 72 and 5.9
    // gives 5.
    role.stats = {{"max_hp", 72.6}, {"phy_dmg", 5.9},  {"phy_dmg_max", 9.2},
                  {"spl_dmg", 3.8}, {"move", 3},       {"dodge_rate", 1 + 0.1 * 13},  // 2.3, a little under in binary
                  {"phy_def", 10},  {"parry_rate", -2}};
    struct Case {
        std::string property;
        PropertyAdds adds;
        std::string shown;
    };
    // Flat additions come before the percentage: (10 + 2.25) * 1.1 = 13.475, cut to 13.4%.
    // Additions to the same stat add up, so 5.9 + 1 + 1 = 7.9 shows as 7, and the upper end 9.2 +
    // 2 as 11. A negative parry_rate shows as 0%. dodge_rate must still read 2.3% although its
    // binary value lies just below.
    const std::vector<Case> cases = {
        {"hp", {}, "72/72"},  // a hero outside battle has all its health
        {"exp", {}, "35/0"},  // the highest level takes no more experience
        {"phy_dmg", {}, "5-9"},
        {"spl_dmg", {}, "3"},
        {"move", {}, "3"},
        {"dodge_rate", {}, "2.3%"},
        {"parry_rate", {}, "0%"},
        {"phy_def", {.percent = {{"phy_def", 10}}}, "11%"},
        {"phy_def", {.value = {{"phy_def", 2.25}}, .percent = {{"phy_def", 10}}}, "13.4%"},
        {"phy_dmg", {.value = {{"phy_dmg", 1}, {"phy_dmg_max", 2}, {"phy_dmg", 1}}}, "7-11"},
        {"speed", {}, "0"},
    };
    for (const Case& test : cases) EXPECT_EQ(value(role, test.property, test.adds), test.shown) << test.property;

    // Once hp is set it replaces full health as the first number, cut like the others.
    role.stats.set("hp", 30.5);
    // One above the highest level, where experience shows as a dash; at 20 it was still 35/0.
    role.level = 21;
    EXPECT_EQ(value(role, "hp"), "30/72");
    EXPECT_EQ(value(role, "exp"), "-");
    const CareerRecord& career = game().careerData.at("c_knight");
    // The role has no speed of its own, so the value must come from the career, which is passed as
    // the role on the right-hand side.
    EXPECT_EQ(sheetValue(role, &career, {}, "speed"), sheetValue(career, nullptr, {}, "speed"));
}

TEST_F(RoleSheetTest, CareerSkillsStillToLearnFollowTheRolesOwn) {
    const CareerRecord& knight = game().careerData.at("c_knight");
    RoleData role = knight;
    // Replaces the skills copied from the career. The role's own come first in this order, then
    // those still to learn.
    role.skill = {{.id = "shield_bash"}, {.id = "taunt"}, {.id = "sun_cleave"}};
    std::vector<std::pair<std::string, bool>> shown;
    for (const SheetSkill& skill : sheetSkills(role, &knight, game())) shown.emplace_back(skill.id, skill.isLearned);
    // cleave was replaced by sun_cleave; shield_slam replaces another skill and is never listed to learn.
    const std::vector<std::pair<std::string, bool>> expected = {
        {"shield_bash", true}, {"taunt", true}, {"sun_cleave", true}, {"riposte", false}, {"rally", false}};
    EXPECT_EQ(shown, expected);
}

TEST_F(RoleSheetTest, ASkillWarnsOfTheWeaponsItNeeds) {
    const Language& language = app().mgr_lang;
    RoleData role;
    role.equipment.set("hand", ItemKey("test_bow"));
    const SkillInfo withBow = skillInfo(app(), role, {.id = "test_cut"});
    // A bow is neither of the two kinds that test_cut accepts, and the warning names both, joined
    // by a comma.
    EXPECT_EQ(withBow.warn, language.getString("caption.hand_require", {language.getString("caption.sword") + "," +
                                                                        language.getString("caption.axe")}));
    EXPECT_EQ(withBow.attribute, "moon");
    // The last kind of damage counts: 150% physical.
    EXPECT_EQ(withBow.desc, language.getString("skill.test_cut.desc", {2, 150, language.getString("caption.phy"),
                                                                       language.getString("caption.dmg")}));
    // One of the listed kinds is enough to clear the warning.
    role.equipment.set("hand", ItemKey("test_sword"));
    EXPECT_EQ(skillInfo(app(), role, {.id = "test_cut"}).warn, "");

    // A skill that comes with an item shows the item's name in brackets. The role still holds the
    // sword, but this skill asks for a shield in the other hand, so it warns.
    const SkillInfo wall = skillInfo(app(), role, {.id = "test_wall", .equipment = ItemKey("test_sword")});
    EXPECT_EQ(wall.name,
              language.getString("skill.test_wall.name") + "[" + game().getItemName(ItemKey("test_sword")) + "]");
    EXPECT_EQ(wall.warn, language.getString("caption.offhand_require", {language.getString("caption.shield")}));
    // A linked skill lends its damage and kind.
    EXPECT_EQ(wall.desc, language.getString("skill.test_wall.desc", {0, 150, language.getString("caption.phy"),
                                                                     language.getString("caption.dmg")}));
}

TEST_F(RoleSheetTest, ASkillWithoutDamageStillHasItsNameAndText) {
    const Language& language = app().mgr_lang;
    const SkillInfo guard = skillInfo(app(), RoleData{}, {.id = "test_guard"});
    EXPECT_EQ(guard.name, language.getString("skill.test_guard.name"));
    // Without damage the amount is 0 and its kind empty, while the style caption remains. A
    // passive skill gets a line of its own above the text.
    EXPECT_EQ(guard.desc,
              language.getString("caption.passive_skill") + "\n" +
                  language.getString("skill.test_guard.desc", {0, 0, "", language.getString("caption.buff")}));
    EXPECT_EQ(guard.warn, "");
}

}  // namespace
}  // namespace gm
