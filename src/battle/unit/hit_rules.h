// The arithmetic of one blow, and the experience and drops that follow from blows: functions of the numbers alone.
#pragma once

#include <functional>

#include "battle/rules/combatant.h"
#include "game/data/battle_records.h"

namespace gm {

class Random;

/// How much the level gap tilts a hit in the striker's favour: from -0.75 to 2.
double levelSuppression(int strikerLevel, int targetLevel);

/// Sun beats moon, moon beats star, star beats sun.
bool isStrongerElement(std::string_view attacking, std::string_view defending);

/// What one hit comes to, before anybody is told.
struct HitOutcome {
    double threat = 0;       ///< Added to the target's entry for the striker.
    double suppression = 0;  ///< See levelSuppression.
    bool immune = false, weakness = false, parry = false, dodge = false, critical = false;
    bool elementForce = false;  ///< The skill's element beats the target's.
    /// Whole, never below 0, and capped for a blow of the enemy; 0 when parried, dodged or immune.
    double amount = 0;
    std::string dmgStyle;  ///< The kind of the skill's last damage entry: "phy", "spl", "abs" or "".

    /// Neither parried nor dodged: the blow lands, if only with 0.
    bool lands() const { return !parry && !dodge; }
};

/// Draws the three defence rolls, always all three, then the damage of each kind in the skill's order.
HitOutcome resolveHit(const SkillRecord& skill, const Combatant& striker, const Combatant& target, Random& random,
                      bool canDodge, bool godMode);

/// For the struck unit, once its response is over.
double assaultExp(int strikerLevel, int targetLevel);
/// For the striker, when the struck unit has fallen.
double killExp(int strikerLevel, int victimLevel);
/// For the healer: how much was missing for each point healed. Nothing for a heal of 0, which heals nothing.
std::optional<double> healExp(double missingHp, double amount);

/// Where a fallen enemy's drops come from.
struct DropSources {
    std::function<bool(const ItemKey&)> canGetItem;
    /// Equipment of the battle's drop level, or nothing.
    std::function<std::optional<ItemKey>()> randomAward;
};

/// Adds the coins, the listed items and, now and then, a piece of equipment that the fallen role leaves.
void rollDrops(const RoleData& fallen, Random& random, const DropSources& sources, AwardTable& into);

}  // namespace gm
