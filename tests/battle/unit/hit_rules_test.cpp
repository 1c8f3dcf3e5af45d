/*
 * Checks the arithmetic of single blows, threat, experience and drops on combatants built by hand,
 * with no field or scene. Chance is taken out by rates that are either impossible or certain, so
 * the expected amounts can be worked out on paper. The number of random draws is tested as well,
 * because every later roll from the same generator depends on it. Amounts come out as whole
 * numbers, so several expectations are rounded values.
 */
#include "battle/unit/hit_rules.h"

#include <gtest/gtest.h>

#include "base/random.h"

namespace gm {
namespace {

// Rates of 0 never come up and rates above 100 always do, so that every roll's outcome is known.
constexpr double ALWAYS = 200;

// Sets only the side, the level and the given stats. The sides matter as much as the numbers,
// since invincibility, god mode and the limit on an enemy's blow all depend on them.
Combatant fighter(Side side, int level, Amounts stats) {
    Combatant unit;
    unit.style = side;
    unit.roleData.level = level;
    unit.roleData.stats = std::move(stats);
    return unit;
}

// All three permissions are on, so the rates of the two fighters alone decide about parry, dodge
// and critical hit. The id is what a target's immune_skill is matched against.
SkillRecord blow(Amounts dmg, std::string style = "dmg") {
    SkillRecord skill;
    skill.id = "blow";
    skill.style = std::move(style);
    skill.dmg = std::move(dmg);
    skill.can_parry = skill.can_dodge = skill.can_critical = true;
    return skill;
}

// The rows fill this by position, so a new member belongs at the end; one put in the middle would
// shift the flags of the longer rows.
struct HitCase {
    const char* name;
    SkillRecord skill;
    Combatant striker, target;
    double amount;
    bool parry = false, dodge = false, critical = false, immune = false, weakness = false;
    bool canDodge = true, godMode = false;
};

TEST(HitRules, DamageOfEachKindWithTheDefencesAndEdgesThatApply) {
    // Hero and wolf share a level, which keeps the level gap out of the amounts. Defences are
    // percentages: 50 x (1 - 0.20) = 40 physical, and 20 x 1.5 x (1 - 0.10) = 27 magic.
    const Combatant hero = fighter(Side::Player, 5, {{"phy_dmg", 50}, {"spl_dmg", 20}, {"max_hp", 100}});
    const Combatant wolf = fighter(Side::Enemy, 5, {{"phy_def", 20}, {"spl_def", 10}, {"max_hp", 100}});
    Combatant cursed = wolf;
    // Raises the magic that the target takes by half: 27 x 1.5 = 40.5, which rounds up to 41.
    cursed.roleData.stats.set("passive_spl_dmg_per", 50);
    Combatant parrier = wolf;
    parrier.roleData.stats.set("parry_rate", ALWAYS);
    Combatant dodger = wolf;
    dodger.roleData.stats.set("dodge_rate", ALWAYS);
    Combatant sharp = hero;
    sharp.roleData.stats.set("critical_rate", ALWAYS);
    // Copied from the parrier, so it would parry every blow. Against a skill that its race is weak
    // to, the parry fails and the 40 becomes 60.
    Combatant beast = parrier;
    beast.roleData.race = "beast";
    Combatant warded = wolf;
    warded.roleData.immune_skill = {"blow"};
    // On the hero's own side, so its invincibility does not stop his blow of 9.
    Combatant shieldedFriend = fighter(Side::Player, 5, {{"max_hp", 100}});
    shieldedFriend.invincible = true;
    Combatant moonWolf = wolf;
    moonWolf.roleData.attribute = "moon";
    moonWolf.roleData.race = "beast";
    // Critical hit, element and race all apply to this one: 10 becomes 25, which is 10 x (1 + 3 x
    // 0.5). Three factors of 1.5 multiplied together would give 34 after rounding.
    SkillRecord sunBlow = blow({{"abs", 10}});
    sunBlow.attribute = "sun";
    sunBlow.natural_enemy_race = {"beast"};
    SkillRecord beastBane = blow({{"phy", 1}});
    beastBane.natural_enemy_race = {"beast"};
    const Combatant sharpHero = sharp;

    // The order of a skill's amounts matters: a fixed 7 followed by a physical 40 makes 47, but a
    // fixed amount that comes last replaces what was there and leaves 7. In god mode a hero's blow
    // of 9 becomes 900 even against a certain parry, while a blow against a hero counts as immune.
    const std::vector<HitCase> cases = {
        {"physical, less its defence", blow({{"phy", 1}}), hero, wolf, 40},
        {"magic with a factor", blow({{"spl", 1.5}}), hero, wolf, 27},
        {"magic on a unit that takes more of it", blow({{"spl", 1.5}}), hero, cursed, 41},
        {"a fixed amount ignores defences", blow({{"abs", 7}}), hero, wolf, 7},
        {"a fixed amount and then a kind add up", blow({{"abs", 7}, {"phy", 1}}), hero, wolf, 47},
        {"a kind and then a fixed amount: the last wins", blow({{"phy", 1}, {"abs", 7}}), hero, wolf, 7},
        {"halves round up", blow({{"abs", 2.5}}), hero, wolf, 3},
        {"never below nothing", blow({{"abs", -4}}), hero, wolf, 0},
        {"parried", blow({{"phy", 1}}), hero, parrier, 0, true},
        {"dodged", blow({{"phy", 1}}), hero, dodger, 0, false, true},
        {"a blow that may not be dodged", blow({{"phy", 1}}), hero, dodger, 40, false, false, false, false, false,
         false},
        {"critical", blow({{"phy", 1}}), sharp, wolf, 60, false, false, true},
        {"a weak race cannot parry", beastBane, hero, beast, 60, false, false, false, false, true},
        {"immune to the skill", blow({{"phy", 1}}), hero, warded, 0, false, false, false, true},
        {"invincibility only holds against the other side", blow({{"abs", 9}}), hero, shieldedFriend, 9},
        {"element, critical hit and weakness", sunBlow, sharpHero, moonWolf, 25, false, false, true, false, true},
        {"god mode spares heroes", blow({{"abs", 9}}), wolf, hero, 0, false, false, false, true, false, true, true},
        {"god mode strikes enemies a hundredfold past their parry", blow({{"abs", 9}}), hero, parrier, 900, false,
         false, false, false, false, true, true},
    };
    for (const HitCase& c : cases) {
        // A new generator for each row, so no result depends on the rows before it.
        Random random(3);
        const HitOutcome hit = resolveHit(c.skill, c.striker, c.target, random, c.canDodge, c.godMode);
        // Every flag is compared in every row, so an effect that should not have come up fails as
        // well.
        EXPECT_DOUBLE_EQ(hit.amount, c.amount) << c.name;
        EXPECT_EQ(hit.parry, c.parry) << c.name;
        EXPECT_EQ(hit.dodge, c.dodge) << c.name;
        EXPECT_EQ(hit.critical, c.critical) << c.name;
        EXPECT_EQ(hit.immune, c.immune) << c.name;
        EXPECT_EQ(hit.weakness, c.weakness) << c.name;
    }
}

// The target is both immune and certain to parry, which would invite an early return. If such a
// blow drew fewer numbers, every later roll would change with its outcome.
TEST(HitRules, EveryBlowDrawsItsThreeRollsWhateverComesOfThem) {
    Combatant parrier = fighter(Side::Enemy, 1, {{"parry_rate", ALWAYS}});
    parrier.roleData.immune_skill = {"blow"};
    const Combatant hero = fighter(Side::Player, 1, {});
    Random used(9), expected(9);
    resolveHit(blow({{"abs", 1}}), hero, parrier, used, true, false);
    for (int roll = 0; roll < 3; ++roll) expected.rand(0, 1000);
    // Both generators must now stand at the same place, which their next draw shows. The wide
    // range makes a match by luck very unlikely.
    EXPECT_EQ(used.rand(1, 1000000), expected.rand(1, 1000000));
}

TEST(HitRules, TheLevelGapTiltsDefencesAndDamageWithinLimits) {
    // Each level of difference counts 0.02: 19 x 0.02 = 0.38. Downwards the limit is -0.75, where
    // 39 levels would give -0.78; upwards 100 levels still count in full as 2.
    EXPECT_DOUBLE_EQ(levelSuppression(20, 1), 0.38);
    EXPECT_DOUBLE_EQ(levelSuppression(1, 40), -0.75);
    EXPECT_DOUBLE_EQ(levelSuppression(101, 1), 2);

    // Defences count 0.62 and the result grows by 38 %: 100 x (1 - 0.5 x 0.62) x 1.38.
    const Combatant veteran = fighter(Side::Player, 20, {{"phy_dmg", 100}});
    const Combatant rat = fighter(Side::Enemy, 1, {{"phy_def", 50}, {"max_hp", 500}});
    Random random(1);
    // The product is 95.22, rounded to 95.
    EXPECT_DOUBLE_EQ(resolveHit(blow({{"phy", 1}}), veteran, rat, random, true, false).amount, 95);
    const Combatant novice = fighter(Side::Player, 1, {{"phy_dmg", 100}});
    const Combatant lord = fighter(Side::Enemy, 60, {{"max_hp", 500}});
    // A gap of 59 levels would be -1.18 and leave no damage at all. Held at -0.75, a quarter of
    // the 100 still gets through.
    EXPECT_DOUBLE_EQ(resolveHit(blow({{"phy", 1}}), novice, lord, random, true, false).amount, 25);
}

TEST(HitRules, AnEnemyTakesAtMostTwoThirdsOfAHerosHealthInOneBlow) {
    const Combatant hero = fighter(Side::Player, 10, {{"max_hp", 100}});
    Combatant ally = hero;
    ally.isAlly = true;
    struct Case {
        int strikerLevel;
        const Combatant* target;
        double amount;
    };
    // The blow of 500 is cut to 66 of the hero's 100 health at equal level. Five levels more raise
    // that by 5 x 0.02: 66 x 1.1 = 72.6, rounded to 73. An ally is on the same side but has no
    // such limit and takes all 500.
    for (const Case& c : {Case{10, &hero, 66}, Case{15, &hero, 73}, Case{10, &ally, 500}}) {
        const Combatant enemy = fighter(Side::Enemy, c.strikerLevel, {});
        Random random(1);
        EXPECT_DOUBLE_EQ(resolveHit(blow({{"abs", 500}}), enemy, *c.target, random, true, false).amount, c.amount)
            << c.strikerLevel;
    }
}

TEST(HitRules, HealsIgnoreDefencesButNotTheirOwnSmallLoss) {
    const Combatant priest = fighter(Side::Player, 3, {{"spl_dmg", 20}});
    // A defence of 80 would cut the 20 to 4 if heals respected it.
    const Combatant knight = fighter(Side::Player, 3, {{"spl_def", 80}, {"max_hp", 100}});
    Random random(1);
    const HitOutcome hit = resolveHit(blow({{"spl", 1}}, "heal"), priest, knight, random, true, false);
    EXPECT_DOUBLE_EQ(hit.amount, 20);  // 19.8, rounded
    EXPECT_EQ(hit.dmgStyle, "spl");
    EXPECT_FALSE(hit.dodge);
}

TEST(HitRules, ThreatGrowsWithTheStrikersSkillThreat) {
    // Deals no damage, so the threat comes from the skill alone: 10 raised by the knight's 50
    // percent is 15.
    SkillRecord taunt = blow({});
    taunt.threat = 10;
    const Combatant knight = fighter(Side::Player, 1, {{"skill_threat", 50}});
    const Combatant wolf = fighter(Side::Enemy, 1, {});
    Random random(1);
    EXPECT_DOUBLE_EQ(resolveHit(taunt, knight, wolf, random, true, false).threat, 15);
}

TEST(HitRules, ExperienceOfBlowsKillsAndHeals) {
    // Swapping the levels shows both ends: 1 against 20 gives 1/20 = 0.05, while 20 against 1
    // gives 3 and not 20.
    EXPECT_DOUBLE_EQ(assaultExp(20, 1), 3);
    EXPECT_NEAR(assaultExp(1, 20), 0.05, 1e-12);
    EXPECT_DOUBLE_EQ(killExp(1, 20), 60);
    EXPECT_DOUBLE_EQ(killExp(10, 10), 30);
    // value() throws when there is no result, so a heal of 0 out of 20 must give a real zero,
    // unlike the empty results below.
    EXPECT_DOUBLE_EQ(healExp(40, 20).value(), 4);
    EXPECT_DOUBLE_EQ(healExp(0, 20).value(), 0);
    // A heal of nothing, at full health or not, earns nothing and spoils nothing.
    EXPECT_FALSE(healExp(0, 0));
    EXPECT_FALSE(healExp(40, 0));
}

TEST(HitRules, DropsAddToWhatWasGatheredBefore) {
    RoleData boar;
    boar.level = 2;
    boar.coin_award = Range{5, 5};
    // Rates of 100 and 0 settle each item: the tusk drops and joins the 2 gathered before, the
    // hide never does, and the note would drop but is refused by canGetItem. Equal coin bounds fix
    // that roll too; the 15 expected for this boar of level 2 is three times the 5.
    boar.item_award = {{"tusk", 100}, {"hide", 0}, {"quest_note", 100}};
    const DropSources refusingNotes{.canGetItem = [](const ItemKey& key) { return key.text() != "quest_note"; }};
    AwardTable awards{{"tusk", 2}};
    Random random(5);
    rollDrops(boar, random, refusingNotes, awards);
    EXPECT_EQ(awards, (AwardTable{{"tusk", 3}, {"coin", 15}}));

    // A piece of equipment comes up 3 times in 100; an equal one gathered before counts with it.
    bool hasDropped = false;
    // Tries seeds until the callback is asked for a piece, which marks the drop. At 3 in 100, 999
    // seeds without one are next to impossible.
    for (std::uint64_t seed = 1; seed < 1000 && !hasDropped; ++seed) {
        AwardTable gathered{{"sword", 1}};
        Random drawn(seed);
        rollDrops(RoleData{}, drawn, {.randomAward = [&]() -> std::optional<ItemKey> {
                      hasDropped = true;
                      return ItemKey("sword");
                  }},
                  gathered);
        if (hasDropped) {
            EXPECT_EQ(gathered["sword"], 2);
        }
    }
    // Without this, a loop that never saw a drop would pass without having checked the sword
    // count.
    EXPECT_TRUE(hasDropped);
}

}  // namespace
}  // namespace gm
