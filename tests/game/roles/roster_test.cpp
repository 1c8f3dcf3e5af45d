/*
 * Checks the roster, which keeps the team, the squad, the graveyard and the recruit list in the
 * save and computes complete roles from them. Heroes enter through hire() and get a serial, by
 * which later calls find them; editRole changes the saved form, and getTeam gives the computed
 * one. Several tests read both sides, since a change to one must show in the other. Recruits draw
 * on the graveyard, the levels last reached and the careers that are open.
 */
#include "game/roles/roster.h"

#include "roles_fixture.h"

namespace gm {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::UnorderedElementsAre;

class RosterTest : public RolesFixture {
protected:
    RosterTest() {
        for (const char* id : {"bash", "guard", "leap", "smash"}) {
            addSkill(R"({"id": ")" + std::string(id) + R"(", "icon": "skill", "style": "dmg", "cooldown": 1})");
        }
        // Replaces smash, so a hero who knows crush must not be offered smash any more.
        addSkill(R"({"id": "crush", "icon": "skill", "style": "dmg", "require_level": 9, "instead_skill": "smash"})");
        addSkill(R"({"id": "roar", "icon": "skill", "style": "buff", "require_level": 5})");
        addSkill(R"({"id": "stomp", "icon": "skill", "style": "dmg", "require_level": 2})");
        // Roar needs level 5 and stomp level 2, so the career lists them out of level order, and
        // sorting has something to change.
        addCareer(R"({"id": "c_brute", "main_att": "str", "str": 10, "max_hp": 60, "phy_def": 5, "price": 30,
                      "skill": "bash|guard", "upgrade_skill": "roar|stomp", "upgrade": "hp:10|str:4|phy_def:1.5"})");
        addCareer(R"({"id": "c_sneak", "main_att": "agi", "agi": 10, "max_hp": 40, "price": 40, "skill": "leap"})");
    }

    // Reduces roles to their serials for short comparisons; -1 stands for a role without one,
    // which is no serial that the roster hands out here.
    std::vector<int> sids(const std::vector<RoleData>& roles) {
        std::vector<int> found;
        for (const RoleData& role : roles) found.push_back(role.sid.value_or(-1));
        return found;
    }
};

TEST_F(RosterTest, AnAbsentHelmetFlagCountsAsShown) {
    struct Case {
        std::optional<bool> saved;
        bool shown;
    };
    for (const Case& c : std::vector<Case>{{{}, true}, {true, true}, {false, false}}) {
        RoleData hero = data.careerData.at("c_brute");
        hero.sid = 1;
        Record record = hero.toValue().asRecord();
        // Setting an absent Value leaves the record without the field, which makes the first case
        // differ from a saved false.
        record.set("helmet_visible", c.saved ? Value(*c.saved) : Value());
        save.set("team", List{record});
        EXPECT_EQ(roster.getSavedTeam().at(0).helmet_visible, c.shown);
        EXPECT_EQ(roster.getTeam().at(0).helmet_visible, c.shown);
    }
}

TEST_F(RosterTest, ASavedListMayBeARecordOfItsElements) {
    RoleData hero = data.careerData.at("c_brute");
    hero.sid = 4;
    const Value first = hero.toValue();
    hero.sid = 9;
    // The list arrives as a record with the keys "1" and "2"; its elements must be read in that
    // order.
    save.set("team", Record{{"1", first}, {"2", hero.toValue()}});
    EXPECT_EQ(sids(roster.getSavedTeam()), (std::vector<int>{4, 9}));

    EXPECT_TRUE(roster.editRole(9, [](RoleData& role) { role.level = 3; }));
    // Editing one role writes the whole team back, and from then on it is a real list.
    EXPECT_TRUE(save.get("team").isList());
    EXPECT_EQ(roster.getSavedRole(9)->level, 3);
}

TEST_F(RosterTest, HiringGivesSerialsAndVersion) {
    EXPECT_TRUE(roster.getSavedTeam().empty());
    EXPECT_EQ(hire("c_brute"), 1);
    EXPECT_EQ(hire("c_sneak"), 2);
    // The counter holds the last serial given, not the next one, so the first hero gets 1.
    EXPECT_EQ(save.getInt("role_serial"), 2);
    const std::vector<RoleData> team = roster.getSavedTeam();
    EXPECT_EQ(sids(team), (std::vector<int>{1, 2}));
    EXPECT_EQ(team[1].ver, Value("2.1"));
}

TEST_F(RosterTest, RespecRestoresTheCareersStartingSkillsAndStats) {
    // Level 6 is there to show that a respec neither lowers the level nor applies the career's
    // growth: max_hp goes back to 60 exactly.
    const int sid = hire("c_brute", 6);
    roster.editRole(sid, [](RoleData& hero) {
        hero.skill.push_back({.id = "stomp"});
        hero.stats.add("max_hp", 30);
        hero.stats.set("dodge_rate", 4);
        hero.upgrade_point = 1;
        hero.used_upgrade_point = 4;
        hero.elixir_count = 3;
        hero.upgrade_skill = {"roar"};
        hero.ver = "1.0";
    });
    roster.respecRole(sid);

    const RoleData hero = *roster.getSavedRole(sid);
    EXPECT_THAT(hero.skill, ElementsAre(Field(&SkillEntry::id, "bash"), Field(&SkillEntry::id, "guard")));
    EXPECT_EQ(hero.upgrade_skill, (Names{"roar", "stomp"}));
    // The unspent point and the four spent ones come back together, 1 + 4 = 5.
    EXPECT_EQ(hero.upgrade_point, 5);
    EXPECT_EQ(hero.used_upgrade_point, 0);
    EXPECT_EQ(hero.elixir_count, 0);
    EXPECT_DOUBLE_EQ(hero.stats["max_hp"], 60);
    // The career has no dodge_rate, so the hero's entry must vanish and not merely fall to a
    // default.
    EXPECT_FALSE(hero.stats.contains("dodge_rate"));
    EXPECT_EQ(hero.ver, Value("2.1"));
    EXPECT_EQ(hero.level, 6);
}

TEST_F(RosterTest, LevelUpsSetTheLevelOfNewRecruits) {
    const int first = hire("c_brute"), second = hire("c_brute");
    struct Step {
        int sid;
        double exp;
        int gained, recruitLevel;
    };
    // The entry is the level last reached, so it can fall.
    for (const Step& step : std::vector<Step>{{first, 1400, 4, 5}, {second, 500, 2, 3}, {first, 0, 0, 3}}) {
        EXPECT_EQ(roster.gainExperience(step.sid, step.exp), step.gained) << step.sid << " + " << step.exp;
        EXPECT_EQ(save.recruitLevel("c_brute"), step.recruitLevel) << step.sid << " + " << step.exp;
    }
    EXPECT_EQ(roster.getSavedRole(first)->upgrade_point, 4);

    roster.genRecruitList("c_brute");
    const std::vector<RoleData> candidates = roster.recruitList();
    ASSERT_EQ(candidates.size(), 3u);
    for (const RoleData& candidate : candidates) {
        EXPECT_EQ(candidate.level, 3);
        // A recruit above level 1 brings the points of the levels it skipped: 3 - 1 = 2.
        EXPECT_EQ(candidate.upgrade_point, 2);
        EXPECT_EQ(candidate.career, "c_brute");
        // A serial is given on hiring, so a fresh candidate has none.
        EXPECT_FALSE(candidate.sid);
    }
}

TEST_F(RosterTest, CompletionSortsAndOffersTheCareersNewSkills) {
    const int sid = hire("c_brute");
    // Sets up a hero whose saved skill lists are older than the career record that is added below.
    roster.editRole(sid, [](RoleData& hero) {
        hero.upgrade_skill = {"roar", "stomp"};
        hero.skill = {{.id = "crush"}};
    });
    addSkill(R"({"id": "smash_2", "icon": "skill", "style": "dmg", "require_level": 1})");
    addCareer(R"({"id": "c_brute", "main_att": "str", "str": 10, "max_hp": 60, "price": 30, "skill": "bash",
                  "upgrade_skill": "crush|smash|stomp|roar|smash_2"})");

    // Completing the team also writes the new skill list to the save. The second call must find
    // nothing left to do: no repeated smash_2 and no new order, although smash_2 needs only level
    // 1 and would sort to the front.
    roster.getTeam();
    roster.getTeam();
    const RoleData saved = *roster.getSavedRole(sid);
    // Sorted by the level that each needs, then what is new: crush is known and replaces smash.
    EXPECT_EQ(saved.upgrade_skill, (Names{"stomp", "roar", "smash_2"}));
    EXPECT_TRUE(saved.skillSorted);
}

TEST_F(RosterTest, TheComputedTeamFollowsEveryChangeOfTheSavedOne) {
    const int brute = hire("c_brute"), sneak = hire("c_sneak");
    // No hero has the serial 99. The save keeps it, but getSquad passes over it.
    save.setSquad({brute, sneak, 99});
    // Computes the team once before the changes, so that a result kept from here would show as
    // stale further down.
    EXPECT_EQ(roster.getTeam().size(), 2u);

    roster.editRole(brute, [](RoleData& hero) { hero.level = 4; });
    EXPECT_EQ(roster.getRole(brute)->level, 4);
    EXPECT_THAT(sids(roster.getSquad()), UnorderedElementsAre(brute, sneak));

    roster.removeFromTeam("c_brute");
    EXPECT_EQ(sids(roster.getTeam()), (std::vector<int>{sneak}));
    // Leaving the team takes the hero's own serial out of the squad; the unknown 99 stays where it
    // was.
    EXPECT_EQ(save.squadSids(), (std::vector<int>{sneak, 99}));
    EXPECT_FALSE(roster.isInSquad(brute));
}

TEST_F(RosterTest, TheFallenFillTheGraveyardAndTheirPriceRises) {
    std::vector<int> fallen;
    // One more than the graveyard holds, so the first hero to fall is pushed out and the front is
    // fallen[1].
    for (int i = 0; i < 11; ++i) fallen.push_back(hire("c_brute"));
    RoleData waiting = data.careerData.at("c_sneak");
    // Two candidates without serials. Each of the fallen joins the recruit list at the end while
    // its length stays two, so after eleven deaths the last two heroes remain.
    save.set("recruit_list", List{waiting.toValue(), waiting.toValue()});
    for (int sid : fallen) roster.removeRole(sid, true);

    const std::vector<RoleData> graves = roster.graveyard();
    EXPECT_EQ(graves.size(), 10u);
    EXPECT_EQ(graves.front().sid, fallen[1]);
    EXPECT_EQ(graves.back().sid, fallen.back());
    EXPECT_EQ(hirePrice(graves.back()), 33);
    EXPECT_EQ(sids(roster.recruitList()), (std::vector<int>{fallen[9], fallen[10]}));
    EXPECT_TRUE(roster.getSavedTeam().empty());

    RoleData again = graves.back();
    roster.removeFromGraveyard(*again.sid);
    // A role that already has a serial keeps it on return and is not given a new one.
    EXPECT_EQ(roster.addToTeam(again), fallen.back());
    roster.removeRole(fallen.back(), true);
    EXPECT_EQ(roster.graveyard().back().dead_count, 2);
    // Each death adds a tenth of the career's price: 30, then 33, then 36. Raising the raised
    // price again would give 36.3.
    EXPECT_DOUBLE_EQ(hirePrice(roster.graveyard().back()), 36);

    roster.removeRole(fallen.back());  // gone already: nothing happens
    EXPECT_EQ(roster.graveyard().size(), 10u);
}

TEST_F(RosterTest, DismissingBuriesNobody) {
    const int sid = hire("c_brute");
    // Without the second argument the hero just leaves; burial has to be asked for.
    roster.removeRole(sid);
    EXPECT_TRUE(roster.getSavedTeam().empty());
    EXPECT_TRUE(roster.graveyard().empty());
}

TEST_F(RosterTest, CardsOpenCareersUnlessBound) {
    addCareer(R"({"id": "c_bound", "max_hp": 1})");
    save.set("unlocked_career", "c_brute");
    // The id "card_sneak" opens c_sneak. The leading "*" keeps the second card from opening
    // c_bound, and the sword is no card at all. c_brute is open through the saved text.
    save.set("bag", List{Record{{"id", "card_sneak"}, {"amount", 1}}, Record{{"id", "*card_bound"}, {"amount", 1}},
                         Record{{"id", "sword"}, {"amount", 1}}});
    EXPECT_EQ(roster.recruitableCareers(), (Names{"c_brute", "c_sneak"}));

    roster.genRecruitList();
    const std::vector<RoleData> candidates = roster.recruitList();
    ASSERT_EQ(candidates.size(), 3u);
    for (const RoleData& candidate : candidates) {
        EXPECT_TRUE(candidate.career == "c_brute" || candidate.career == "c_sneak") << candidate.career;
        EXPECT_TRUE(candidate.sexual == "male" || candidate.sexual == "female") << candidate.sexual;
        ASSERT_TRUE(candidate.name);
        // The name holds one letter, "m" or "f", which must agree with the candidate's sex,
        // because the two sexes draw from first names of different number.
        EXPECT_EQ(candidate.name->sexual, candidate.sexual.substr(0, 1));
    }
}

TEST_F(RosterTest, FallenHeroesOfTheCareerComeFirst) {
    const int brute = hire("c_brute"), sneak = hire("c_sneak");
    roster.removeRole(brute, true);
    roster.removeRole(sneak, true);
    // Falling also puts heroes on the recruit list, so it is emptied first; what follows then
    // comes from genRecruitList alone.
    roster.clearRecruitList();
    roster.genRecruitList("c_brute");
    const std::vector<RoleData> candidates = roster.recruitList();
    ASSERT_EQ(candidates.size(), 3u);
    EXPECT_EQ(candidates[0].sid, brute);
    // The fallen sneak is of another career and must not fill a place, so after the one fallen
    // brute come fresh candidates.
    EXPECT_FALSE(candidates[1].sid);
    EXPECT_EQ(candidates[2].career, "c_brute");
}

TEST_F(RosterTest, NamesSpanTheTextsOfTheirSex) {
    struct Case {
        std::string sex, letter;
        int firstNames;
    };
    for (const Case& c : std::vector<Case>{{"male", "m", 77}, {"female", "f", 64}}) {
        // The starting values lie outside the possible numbers, so the first draw replaces them.
        int lowestFirst = 100, highestFirst = 0, lowestLast = 100, highestLast = 0;
        // Far more draws than there are names, so that both ends of each range turn up. The
        // numbers start at 1 and include the last name.
        for (int draw = 0; draw < 3000; ++draw) {
            const NameRecord name = roster.genRandomName(c.sex);
            EXPECT_EQ(name.sexual, c.letter);
            lowestFirst = std::min(lowestFirst, name.first);
            highestFirst = std::max(highestFirst, name.first);
            lowestLast = std::min(lowestLast, name.last);
            highestLast = std::max(highestLast, name.last);
        }
        EXPECT_EQ(lowestFirst, 1) << c.sex;
        EXPECT_EQ(highestFirst, c.firstNames) << c.sex;
        EXPECT_EQ(lowestLast, 1) << c.sex;
        EXPECT_EQ(highestLast, 78) << c.sex;
    }
}

}  // namespace
}  // namespace gm
