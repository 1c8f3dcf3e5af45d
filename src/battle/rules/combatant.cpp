#include "battle/rules/combatant.h"

#include <algorithm>
#include <cmath>

#include "game/constants.h"

namespace gm {

std::string_view sideName(Side side) {
    return side == Side::Player ? "player" : "enemy";
}

double Combatant::hpPercent() const {
    const double maxHp = roleData.stats["max_hp"];
    // A unit without health to lose counts as spent, rather than as a division by zero.
    return maxHp > 0 ? hp() / maxHp * 100 : 0;
}

double Combatant::getRoleValue(std::string_view property) const {
    double value = 0;
    if (const std::optional<double> stat = roleData.stats.find(property)) {
        value = *stat;
    } else {
        value = roleData.field(property).toNumber().value_or(0);
    }
    if (const std::optional<double> add = propertyAdds.value.find(property)) value += *add;
    if (const std::optional<double> percent = propertyAdds.percent.find(property)) value *= (*percent + 100) / 100;
    return value;
}

Buff* Combatant::findBuff(std::string_view buffId) {
    const auto found = std::ranges::find(buffs, buffId, &Buff::id);
    return found == buffs.end() ? nullptr : &*found;
}

bool Combatant::isBuffed(std::string_view buffId) const {
    return std::ranges::find(buffs, buffId, &Buff::id) != buffs.end();
}

void Combatant::addExpAdd(double amount) {
    // Heroes at the top level gather nothing that could carry over.
    if (roleData.level >= MAX_LEVEL) expAdd = 0;
    expAdd += amount;
    if (!std::isfinite(expAdd)) expAdd = 0;
}

void Combatant::decCooldown() {
    for (SkillEntry& skill : roleData.skill) {
        if (skill.cd > 0) --skill.cd;
    }
}

}  // namespace gm
