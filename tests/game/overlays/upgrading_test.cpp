/*
 * Checks what a hero is offered for an upgrade point and what spending one changes. upgradeOffer
 * names some stat bonuses and at most one career skill; spendUpgradePoint applies a single choice,
 * either a bonus or a skill id, to the hero in the team. The fixture adds the career test_brute
 * with its skills, and brute() puts a hero of it in the team at a chosen level and point count.
 * The expected numbers start from that career's record.
 */
#include "game/overlays/upgrading.h"

#include "base/random.h"
#include "overlay_test.h"

namespace gm {
namespace {

class UpgradingTest : public OverlayTest {
protected:
    UpgradingTest() {
        for (const char* skill : {R"({"id": "test_jab", "icon": "skill_punch", "style": "dmg", "dmg": "phy:1"})",
                                  R"({"id": "test_kick", "icon": "skill_punch", "style": "dmg", "require_level": 5})",
                                  R"({"id": "test_stomp", "icon": "skill_punch", "style": "dmg", "require_level": 8,
                                      "instead_skill": "test_jab"})"}) {
            const Value record = decodeJson(skill);
            game().skillData.add(SkillRecord::parse(record["id"].asText(), Fields(record, "test skill")));
        }
        // Five bonuses are one more than an offer holds, so offers can differ. The career has no
        // agi, which lets a bonus start a stat from nothing.
        const Value career = decodeJson(R"({"id": "test_brute", "main_att": "str", "attribute": "sun",
            "max_hp": 50, "phy_dmg": 4, "phy_dmg_max": 6, "str": 5, "skill": "test_jab",
            "upgrade_skill": "test_stomp|test_kick", "upgrade": "hp:10|str:2|agi:3|phy_dmg:1|dodge_rate:1.5",
            "available_genre": "sword", "sprite": "sprite_body"})");
        game().careerData.add(CareerRecord::parse("test_brute", Fields(career, "test career")));
    }

    // Copies the career's record as the hero, so the stats are exactly those above: max_hp 50 and
    // phy_dmg 4-6. Level and points are set freely and need not match each other. Returns the
    // hero's serial.
    int brute(int level, int spent, int points = 1) {
        RoleData hero = game().careerData.at("test_brute");
        hero.career = hero.id;
        hero.name = NameRecord{"m", 1, 1};
        hero.level = level;
        hero.used_upgrade_point = spent;
        hero.upgrade_point = points;
        return game().addToTeam(std::move(hero));
    }
    UpgradeOffer offer(int sid) { return upgradeOffer(*game().getRole(sid), game(), app().random); }
    static std::vector<std::string> names(const UpgradeOffer& offer) {
        std::vector<std::string> names;
        for (const Amounts::Entry& stat : offer.stats) names.push_back(stat.name);
        return names;
    }
};

TEST_F(UpgradingTest, TheSameFourBonusesAreOfferedUntilAPointIsSpent) {
    const int sid = brute(9, 3, 2);
    const std::vector<std::string> first = names(offer(sid));
    EXPECT_EQ(first.size(), STAT_OFFERS);
    // Another seed must not change the offer, so reopening the screen cannot draw different
    // bonuses.
    app().random.seed(99);
    EXPECT_EQ(names(offer(sid)), first);

    // The set keeps distinct offers only. More than one is enough, since two counts of spent
    // points may well draw the same bonuses.
    std::set<std::vector<std::string>> offers;
    for (int spent = 0; spent < 6; ++spent) {
        edit(sid, [&](RoleData& hero) { hero.used_upgrade_point = spent; });
        offers.insert(names(offer(sid)));
    }
    EXPECT_GT(offers.size(), 1);
}

TEST_F(UpgradingTest, TheNextCareerSkillWaitsForItsLevelAndTheSpentPoints) {
    struct Case {
        int level, spent;
        std::optional<std::string> skill;
    };
    // test_kick (level 5) comes before test_stomp (level 8), whatever the order of the career's list.
    const std::vector<Case> cases = {
        {5, 3, "test_kick"},
        {5, 2, {}},
        {4, 9, {}},
        {20, 20, "test_kick"},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(offer(brute(test.level, test.spent)).skill, test.skill) << test.level << " " << test.spent;
    }
    const int learned = brute(9, 7);
    // With test_kick learned the offer moves on to test_stomp, and with both learned it holds no
    // skill.
    edit(learned, [](RoleData& hero) { hero.skill.push_back({.id = "test_kick"}); });
    EXPECT_EQ(offer(learned).skill, "test_stomp");
    edit(learned, [](RoleData& hero) { hero.skill = {{.id = "test_stomp"}, {.id = "test_kick"}}; });
    EXPECT_EQ(offer(learned).skill, std::nullopt);
}

TEST_F(UpgradingTest, EachChoiceAlsoAddsAHitPoint) {
    struct Case {
        Amounts::Entry bonus;
        std::map<std::string, double> after;
    };
    // An hp bonus goes to max_hp along with the extra point: 50 + 10 + 1 = 61. A phy_dmg bonus
    // lifts both ends of the range, 4-6 to 5-7.
    const std::vector<Case> cases = {
        {{"hp", 10}, {{"max_hp", 61}, {"phy_dmg", 4}}},
        {{"phy_dmg", 1}, {{"max_hp", 51}, {"phy_dmg", 5}, {"phy_dmg_max", 7}}},
        {{"agi", 3}, {{"max_hp", 51}, {"agi", 3}}},  // from nothing, as the career has no agility
        {{"dodge_rate", 1.5}, {{"dodge_rate", 1.5}}},
    };
    for (const Case& test : cases) {
        const int sid = brute(3, 1, 2);
        // This counter belongs to the game and not to the hero, so it grows from case to case and
        // is compared with its value just before.
        const double summary = game().getInt("summary_upgrade_point");
        ASSERT_EQ(spendUpgradePoint(game(), sid, test.bonus), UpgradeResult::Spent);
        const RoleData hero = saved(sid);
        for (const auto& [stat, value] : test.after)
            EXPECT_EQ(hero.stats[stat], value) << test.bonus.name << " " << stat;
        EXPECT_EQ(hero.upgrade_point, 1);
        EXPECT_EQ(hero.used_upgrade_point, 2);
        EXPECT_EQ(game().getInt("summary_upgrade_point"), summary + 1);
    }
}

TEST_F(UpgradingTest, ASkillCostsAnEmblemAndReplacesTheSkillItNames) {
    const int sid = brute(9, 7);
    EXPECT_EQ(spendUpgradePoint(game(), sid, std::string("test_stomp")), UpgradeResult::NoEmblem);
    // A refused choice takes no point and teaches nothing.
    EXPECT_EQ(saved(sid).upgrade_point, 1);
    EXPECT_FALSE(saved(sid).hasSkill("test_stomp"));

    // Two emblems, so that the one left at the end shows that exactly one was taken.
    give("emblem", 2);
    ASSERT_EQ(spendUpgradePoint(game(), sid, std::string("test_stomp")), UpgradeResult::Spent);
    EXPECT_TRUE(saved(sid).hasSkill("test_stomp"));
    EXPECT_FALSE(saved(sid).hasSkill("test_jab"));
    EXPECT_EQ(game().getItemAmount(ItemKey("emblem")), 1);

    // The hero's single point went into the skill. This refusal leaves the spent count at 7 + 1 =
    // 8.
    EXPECT_EQ(spendUpgradePoint(game(), sid, Amounts::Entry{"hp", 10}), UpgradeResult::NoPoint);
    EXPECT_EQ(saved(sid).used_upgrade_point, 8);
}

TEST(UpgradeCaptionTest, PercentagesAndSigns) {
    EXPECT_EQ(upgradeCaption("Health", {"hp", 16}), "Health +16");
    EXPECT_EQ(upgradeCaption("Dodge", {"dodge_rate", 1.5}), "Dodge +1.5%");
    // A negative amount brings its own sign, so no plus is put before it.
    EXPECT_EQ(upgradeCaption("Speed", {"speed", -1}), "Speed -1");
}

}  // namespace
}  // namespace gm
