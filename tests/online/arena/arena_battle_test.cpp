// The arena battle: the heroes that the server sends, and the battle that a challenge or a resume builds.
#include "online/arena/arena_battle.h"

#include "base/fields.h"
#include "online/arena/arena_test.h"

namespace gm {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Checks how heroes sent by the server become fighters, and how a fight becomes the parameters of
// a battle scene. The fixture puts a parsed field into the game and builds opponents by altering
// the record of a hired knight. The tests begin with single heroes, go on to the battle that
// arenaBattle builds for a challenge or a resume, and end with startArenaBattle, which must leave
// the player in place when something it needs is missing.
class ArenaBattleTest : public ArenaTest {
protected:
    ArenaBattleTest() {
        const Value field = decodeJson(ARENA_FIELD);
        game().arena_info = MapPoint::parse("", Fields(field, "arena field"));
    }

    /// A knight as another player's save holds one, with what a doctored save could add.
    Value doctoredKnight() {
        // Starts from a real hero's record, so that only the changes below set it apart. They are
        // of three kinds: fields that must be ignored, lists that mix a known id with an unknown
        // one, and stats, where max_hp is a fraction and phy_dmg is absent.
        Value record = heroRecord(hire("c_knight", 4));
        Record& fields = record.editRecord();
        fields.set("killed_script", "removeRole:1");
        fields.set("sprite", "../../settings");
        fields.set("coin_award", "min:9999|max:9999");
        fields.set("item_award", "moor_gem:100");
        fields.set("skill", "shield_bash|no_such_skill");
        fields.set("equipment", "hand:sword_2|offhand:no_such_shield");
        fields.set("max_hp", 70.4);
        fields.erase("phy_dmg");
        return record;
    }
    Value withCareer(Value record, std::string_view career) {
        // Both fields are set, so that neither still names the knight.
        record.editRecord().set("id", career);
        record.editRecord().set("career", career);
        return record;
    }
    ArenaFight fightAgainst(List opponents) {
        // The tests look for this seed and name again in the battle's seed and title. The
        // attackers' team stays empty unless a test fills it.
        return {.seed = 77, .opponentName = "Meredith", .opponentTeam = std::move(opponents)};
    }
};

TEST_F(ArenaBattleTest, ADefenderTakesItsCareerFromTheLocalTableAndItsGearAddsToItWithoutRounding) {
    const CareerRecord& knight = *game().careerData.find("c_knight");
    const std::optional<RoleData> defender = arenaDefender(doctoredKnight(), game(), game());
    ASSERT_TRUE(defender);
    // Nothing that runs, names a file or mints goods comes from the wire.
    EXPECT_EQ(defender->killed_script, knight.killed_script);
    EXPECT_EQ(defender->sprite, knight.sprite);
    EXPECT_EQ(defender->coin_award.has_value(), knight.coin_award.has_value());
    EXPECT_EQ(defender->item_award.size(), knight.item_award.size());

    std::vector<std::string> skills;
    for (const SkillEntry& skill : defender->skill) skills.push_back(skill.id + "@" + skill.equipment.text());
    // The unknown skill and the unknown shield drop out without costing the hero the rest. Nothing
    // follows the first @ because that skill is the hero's own, while slash comes with sword_2.
    EXPECT_THAT(skills, ElementsAre("shield_bash@", "slash@sword_2"));
    const ItemPtr sword = game().getItemData(ItemKey("sword_2"));
    // A stat that the hero lacks starts from the career's; the attributes add nothing; fractions stay.
    EXPECT_EQ(defender->stats["phy_dmg"], knight.stats["phy_dmg"] + sword->properties["phy_dmg"]);
    // The knight's own 70.4 wins over the career's value and is not cut to 70.
    EXPECT_EQ(defender->stats["max_hp"], 70.4);
}

TEST_F(ArenaBattleTest, HeroesOfCareersThatThisBuildLacksStayOut) {
    const Value knight = doctoredKnight();
    const struct {
        const char* career;
        bool isKept;
    } cases[] = {{"c_knight", true}, {"c_dragon", false}, {"", false}};
    // The plain knight is among the cases so that a check which refused everybody would fail too.
    for (const auto& each : cases) {
        EXPECT_EQ(arenaHero(withCareer(knight, each.career), game()).has_value(), each.isKept) << each.career;
        EXPECT_EQ(arenaDefender(withCareer(knight, each.career), game(), game()).has_value(), each.isKept)
            << each.career;
    }
}

TEST_F(ArenaBattleTest, AChallengeIsFoughtAtFullStrengthForABadgeWithTheDefendersAtTheFarEnd) {
    const Value knight = doctoredKnight();
    const std::optional<BattleSceneParams> params =
        arenaBattle(app(), fightAgainst({knight, withCareer(knight, "c_dragon"), knight}), false);
    ASSERT_TRUE(params);
    const BattlefieldData& bfd = params->bfd;
    EXPECT_TRUE(params->is_arena);
    EXPECT_EQ(params->title, std::string(PLAYER) + " VS Meredith");
    // The last argument of arenaBattle was false, a new challenge, so no attacker is placed in
    // advance.
    EXPECT_THAT(params->team, IsEmpty());
    EXPECT_EQ(bfd.level, FULL_STRENGTH_LEVEL);
    EXPECT_EQ(bfd.levelOrg, FULL_STRENGTH_LEVEL);
    EXPECT_EQ(bfd.playerPositions, bfd.startPos);
    EXPECT_EQ(bfd.seed, 77);
    ASSERT_FALSE(bfd.award.empty());
    // The badge is looked for at the end of the list, so awards that stand before it do not matter
    // here.
    EXPECT_EQ(bfd.award.back(), (ItemAmount{.id = ItemKey("arena_badge"), .amount = 1}));
    // Three opponents were sent, but the c_dragon between the knights is left out, and the battle
    // goes on with two.
    ASSERT_EQ(bfd.enemies.size(), 2u);
    for (const StageEnemy& enemy : bfd.enemies) EXPECT_EQ(enemy.pos, bfd.finishPos);
}

TEST_F(ArenaBattleTest, AResumeLeavesOutTheAttackersThatTheSquadPlacesAlready) {
    const std::vector<int> sids = hireCompany(3);
    game().setSquad({sids[0], sids[2]});
    ArenaFight fight = fightAgainst({doctoredKnight()});
    // The fight lists all three attackers, while the squad holds the first and the third. Only the
    // second, sids[1], is left for the resume to place; the other two would otherwise stand on the
    // field twice.
    for (int sid : sids) fight.team.push_back(heroRecord(sid));
    const std::optional<BattleSceneParams> resumed = arenaBattle(app(), fight, true);
    ASSERT_TRUE(resumed);
    ASSERT_EQ(resumed->team.size(), 1u);
    EXPECT_EQ(resumed->team[0].sid, sids[1]);
    // The same seed gives the same field, so the fight starts again as it began.
    const std::optional<BattleSceneParams> again = arenaBattle(app(), fight, false);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->bfd.startPos, resumed->bfd.startPos);
    EXPECT_EQ(again->bfd.finishPos, resumed->bfd.finishPos);
    // The same fight as a new challenge ignores its list of attackers.
    EXPECT_THAT(again->team, IsEmpty());
}

TEST_F(ArenaBattleTest, WithoutAFieldASeedOrADefenderThePlayerIsToldAndStays) {
    const Value knight = doctoredKnight();
    Value malformed = knight;
    // Text in place of a number makes the record malformed. That refuses the whole fight, even
    // with a good knight beside it, whereas an unknown career only drops its own hero.
    malformed.editRecord().set("level", "high");
    // A copy, because the loop below overwrites the game's field for each case.
    const MapPoint field = *game().arena_info;
    MapPoint manual = field;
    manual.auto_gen = false;
    const struct {
        const char* name;
        std::optional<MapPoint> field;
        ArenaFight fight;
    } cases[] = {
        {"no field", std::nullopt, fightAgainst({knight})},
        {"a field that is not generated", manual, fightAgainst({knight})},
        {"no seed", field, {.opponentName = "Meredith", .opponentTeam = {knight}}},
        {"no defender", field, fightAgainst({})},
        {"only unknown careers", field, fightAgainst({withCareer(knight, "c_dragon")})},
        {"a malformed defender", field, fightAgainst({knight, malformed})},
    };
    emptyScene();
    const std::string scene = app().scenes.sceneName();
    for (const auto& each : cases) {
        game().arena_info = each.field;
        EXPECT_FALSE(startArenaBattle(app(), each.fight, true)) << each.name;
        EXPECT_TRUE(isToastShown("tip.server_failed")) << each.name;
        // Longer than a toast's 2400 ms, so that the next case cannot pass on the toast of this
        // one.
        wait(3000);
    }
    // Checked after all the cases: a refusal neither changes the scene nor starts a battle.
    EXPECT_EQ(app().scenes.sceneName(), scene);
    EXPECT_THAT(battles, IsEmpty());
}

}  // namespace
}  // namespace gm
