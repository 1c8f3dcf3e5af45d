/*
 * Works out what a blow does and what experience and drops follow from it, without changing either
 * combatant. resolveHit fixes the level suppression first, since rates, defence and the final
 * amount all use it, then makes the parry, dodge and critical rolls, where an earlier success
 * rules out later ones, and last turns the damage of each kind into one capped number. Chance
 * comes from the Random passed in, so an added, dropped or reordered draw shifts the results that
 * follow it. The experience formulas share one clamped level gap, and rollDrops writes only to the
 * table it is given.
 */
#include "battle/unit/hit_rules.h"

#include <algorithm>
#include <cmath>

#include "base/number.h"
#include "base/random.h"
#include "game/constants.h"

namespace gm {
namespace {

// A landed blow is scaled by 1 + suppression, so these bounds leave it a quarter of its amount at
// worst and triple it at best.
constexpr double MIN_SUPPRESSION = -0.75, MAX_SUPPRESSION = 2;
/// Rolls are whole numbers up to this, and rates are percents: a rate counts ten times.
constexpr int ROLL_TOP = 1000;
constexpr double ROLL_PER_PERCENT = 10;
constexpr double BONUS_PER_EDGE = 0.5;  ///< Element, critical hit and weakness each add this to the multiplier.
constexpr double GOD_MODE_FACTOR = 100;
constexpr int LEVEL_GAP_LIMIT = 4;
constexpr double EXP_PER_LEVEL_GAP = 0.25;
constexpr int DROP_CHANCE_TOP = 100;
constexpr double SURE_DROP = 100;

int rollDefence(Random& random) {
    return random.rand(0, ROLL_TOP);
}

/// A whole number drawn from the striker's range of that kind, or its plain value when it has no range.
double drawDamage(const Combatant& striker, const std::string& type, Random& random) {
    const double low = striker.getRoleValue(type + "_dmg");
    // Only a kind with a maximum takes a draw and goes through toInt; a plain value keeps its
    // fraction.
    if (!striker.roleData.stats.contains(type + "_dmg_max")) return low;
    const double high = striker.getRoleValue(type + "_dmg_max");
    return random.rand(toInt(low), toInt(high));
}

// The total runs through the entries in order: "abs" replaces what has gathered so far, and a
// later kind adds to it.
double damageOfKinds(const SkillRecord& skill, const Combatant& striker, const Combatant& target, double suppression,
                     Random& random, std::string& dmgStyle) {
    double amount = 0;
    for (const auto& [type, factor] : skill.dmg) {
        dmgStyle = type;
        if (type == "abs") {
            amount = factor;
            continue;
        }
        const double drawn = drawDamage(striker, type, random);
        const double defence = skill.style == "dmg" ? target.getRoleValue(type + "_def") : 1;
        // Defence is a percentage that suppression shrinks: defence 40 at suppression 0.5 keeps 1
        // - 20 * 0.01 = 0.8 of the damage. Above suppression 1 the bracket turns negative, so
        // defence 40 at 2 keeps 1.4.
        const double kept = 1 - (defence - defence * suppression) * 0.01;
        const double taken = target.getRoleValue("passive_" + type + "_dmg_per");
        amount = (amount + drawn * factor * kept) * (1 + taken * 0.01);
    }
    return amount;
}

// Only a striker of higher level raises the cap; otherwise the gap counts as 0.
double damageCap(const Combatant& striker, const Combatant& target) {
    const int gap = std::max(0, striker.roleData.level - target.roleData.level);
    return roundHalfUp(target.roleData.stats["max_hp"] * MAX_DAMAGE_OF_HP * (1 + gap * LEVEL_SUPPRESS_TIMES));
}

// Runs from -1 to 1: three levels give 0.75, and ten count as four.
double levelGapFactor(int from, int to) {
    return std::clamp(from - to, -LEVEL_GAP_LIMIT, LEVEL_GAP_LIMIT) * EXP_PER_LEVEL_GAP;
}

}  // namespace

double levelSuppression(int strikerLevel, int targetLevel) {
    return std::clamp((strikerLevel - targetLevel) * LEVEL_SUPPRESS_TIMES, MIN_SUPPRESSION, MAX_SUPPRESSION);
}

bool isStrongerElement(std::string_view attacking, std::string_view defending) {
    return (attacking == "sun" && defending == "moon") || (attacking == "moon" && defending == "star") ||
           (attacking == "star" && defending == "sun");
}

HitOutcome resolveHit(const SkillRecord& skill, const Combatant& striker, const Combatant& target, Random& random,
                      bool canDodge, bool godMode) {
    HitOutcome hit;
    hit.threat = skill.threat * (1 + striker.roleData.stats["skill_threat"] * 0.01);
    const double suppression = hit.suppression = levelSuppression(striker.roleData.level, target.roleData.level);
    const bool isRival = striker.style != target.style;
    // Immunity holds only between opposing sides, so a unit's own side can still reach it while it
    // is invincible.
    hit.immune = isRival && (contains(target.roleData.immune_skill, skill.id) || target.invincible);
    hit.weakness = contains(skill.natural_enemy_race, target.roleData.race);

    const double parryRate = target.getRoleValue("parry_rate");
    const double dodgeRate = target.getRoleValue("dodge_rate");
    const double criticalRate = striker.getRoleValue("critical_rate");
    const int parryRoll = rollDefence(random);
    // Suppression works against the target here and for the striker in the critical test. Parry
    // rate 30 at suppression 0.5 gives (30 - 15) * 10 = 150, so rolls below 150 parry.
    hit.parry = parryRoll < (parryRate - parryRate * suppression) * ROLL_PER_PERCENT && isRival && skill.can_parry &&
                !hit.immune && !hit.weakness;
    const int dodgeRoll = rollDefence(random);
    hit.dodge = dodgeRoll < (dodgeRate - dodgeRate * suppression) * ROLL_PER_PERCENT && skill.style == "dmg" &&
                canDodge && isRival && skill.can_dodge && !hit.parry && !hit.immune && !hit.weakness;
    const int criticalRoll = rollDefence(random);
    hit.critical = criticalRoll < (criticalRate + criticalRate * suppression) * ROLL_PER_PERCENT &&
                   skill.can_critical && !hit.parry && !hit.dodge && !hit.immune;

    double amount = damageOfKinds(skill, striker, target, suppression, random, hit.dmgStyle);
    // Comes after the rolls and the damage draws, so god mode does not change how many numbers are
    // drawn.
    if (godMode && target.style == Side::Player) {
        amount = 0;
        hit.immune = true;
    } else if (godMode) {
        amount *= GOD_MODE_FACTOR;
        hit.parry = hit.dodge = false;
    }

    hit.elementForce = !skill.attribute.empty() && skill.attribute != target.roleData.attribute &&
                       isStrongerElement(skill.attribute, target.roleData.attribute);
    // Bonuses add up instead of multiplying each other: two of them give 2, all three 2.5.
    const double multiplier = 1 + BONUS_PER_EDGE * (static_cast<int>(hit.elementForce) +
                                                    static_cast<int>(hit.critical) + static_cast<int>(hit.weakness));
    amount *= multiplier;
    if (!hit.lands() || hit.immune) amount = 0;
    if (hit.lands()) {
        // Rounding comes before the cap, which is itself whole. An immune blow that lands passes
        // through here with 0.
        amount = std::max(0.0, roundHalfUp(amount + amount * suppression));
        if (striker.style == Side::Enemy && !target.isAlly) amount = std::min(amount, damageCap(striker, target));
    }
    hit.amount = amount;
    return hit;
}

// The gap favours a unit struck from above: a striker two levels higher adds 0.5 to the bracket.
double assaultExp(int strikerLevel, int targetLevel) {
    return EXPADD_ASSAULT *
           (1 + static_cast<double>(strikerLevel) / MAX_LEVEL + levelGapFactor(strikerLevel, targetLevel));
}

double killExp(int strikerLevel, int victimLevel) {
    return EXPADD_KILL * (1 + static_cast<double>(victimLevel) / MAX_LEVEL + levelGapFactor(victimLevel, strikerLevel));
}

std::optional<double> healExp(double missingHp, double amount) {
    // Written as a negation so that NaN is turned away along with 0 and negative amounts, before
    // the division.
    if (!(amount > 0)) return std::nullopt;
    return EXPADD_HEAL * (missingHp / amount);
}

void rollDrops(const RoleData& fallen, Random& random, const DropSources& sources, AwardTable& into) {
    if (fallen.coin_award) {
        const int drawn = random.rand(fallen.coin_award->min, fallen.coin_award->max);
        // Levels below 3 count as 3: a draw of 5 from a level 1 role pays 15.
        const double coins = static_cast<double>(drawn) * std::max(3, fallen.level);
        if (coins > 0) into.add("coin", coins);
    }
    for (const auto& [itemId, percent] : fallen.item_award) {
        // A sure drop takes no draw and is not scaled by MONSTER_DROP_RATE.
        bool drops = percent == SURE_DROP;
        if (!drops) {
            const int drawn = random.rand(1, DROP_CHANCE_TOP);
            drops = drawn <= percent * MONSTER_DROP_RATE;
        }
        // Without a canGetItem function nothing is held back.
        if (drops && (!sources.canGetItem || sources.canGetItem(ItemKey(itemId)))) into.add(itemId, 1);
    }
    const int chance = random.rand(1, DROP_CHANCE_TOP);
    if (ITEMAWARD_KILLED_RATE > chance && sources.randomAward) {
        if (const auto key = sources.randomAward()) into.add(key->text(), 1);
    }
}

}  // namespace gm
