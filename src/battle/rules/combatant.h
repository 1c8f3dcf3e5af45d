// A battle unit as the rules see it: numbers and flags, without a picture.
#pragma once

#include <memory>

#include "game/roles/role_data.h"

namespace gm {

class BattleUnit;
using UnitPtr = std::shared_ptr<BattleUnit>;

enum class Side { Player, Enemy };

/// "player" or "enemy", as data and scripts say it.
std::string_view sideName(Side side);

/// What battle scripts add to a unit's stats (the role sheet shows them as its PropertyAdds).
struct UnitPropertyAdds {
    Amounts value, percent;
};

struct Buff {
    std::string id;
    UnitPtr from;         ///< The giver, or null. It stays safe to use after its corpse has left the field.
    double duration = 0;  ///< In turns of the bearer.
    std::string skillId;
    bool isInitial = false;  ///< Put on when the unit was made.
    int count = 0;           ///< Turns so far; the host counts them.
};

struct Combatant {
    RoleData roleData;  ///< The unit's own copy: nothing done to it outlasts the battle.
    Side style = Side::Player;
    std::string sid;
    std::optional<int> idx;  ///< A hero's squad slot, or an enemy's position in the battlefield data; from 1.
    Cell pos;
    UnitPropertyAdds propertyAdds;
    std::vector<Buff> buffs;                    ///< Oldest first. Scripts change it, so walk a copy.
    std::map<std::string, double> threatChain;  ///< How much each rival, by sid, threatens this unit.
    double expAdd = 0;                          ///< Experience gathered in this battle.
    double speed_offset = 0;                    ///< Breaks ties of speed in favour of the later unit.
    bool isAlly = false;                        ///< Fights along, but never counts as a hero of the squad.
    bool isMoved = false;
    bool isDead = false;  ///< Follows the unit's main state.
    bool invincible = false;
    bool unattackedFlag = false;  ///< The planner never aims at it.

    bool isAvailabled() const { return !isDead; }
    bool isHero() const { return style == Side::Player && !isAlly; }
    double hp() const { return roleData.stats["hp"]; }
    double hpPercent() const;
    /// The stat with what scripts have added, not rounded; an absent one counts as 0.
    double getRoleValue(std::string_view property) const;
    /// The higher acts first.
    double turnKey() const { return getRoleValue("speed") + speed_offset; }

    Buff* findBuff(std::string_view buffId);
    bool isBuffed(std::string_view buffId) const;
    void addExpAdd(double amount);
    /// Once a round.
    void decCooldown();
};

}  // namespace gm
