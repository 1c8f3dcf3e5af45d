/*
 * Computes what a role is worth in play from its base values: item bonuses, shares of the
 * attributes, rounding, hire price and experience. completeRole runs the whole chain for a saved
 * role, and the single steps also serve other builders of roles. The steps add to the stats in
 * place, so each may run only once on the same role, and in order: items before attributes,
 * rounding at the end.
 */
#include "game/roles/role_formulas.h"

#include <cmath>

#include "base/number.h"
#include "game/constants.h"
#include "game/data/game_data.h"
#include "game/items/item_catalog.h"
#include "game/roles/role_steps.h"

namespace gm {
namespace {

/// Binary fractions put 1 + 0.1 × 13 just below 2.3; a floor must not take that for a smaller number.
constexpr double FLOOR_SLACK = 1e-9;

/// What an attribute point gives, by the career's main attribute.
struct AttributeShares {
    // Shares that a career does not name stay 0 and add nothing.
    double dmgPerStr = 0, dmgPerAgi = 0, splPerInt = 0;
    double critPerStr = 0, critPerAgi = 0, critPerInt = 0;
};

// For a "str" career 20 points of str give 10 damage and 2 critical rate. An unknown main
// attribute gives no shares at all.
std::optional<AttributeShares> sharesOf(std::string_view mainAttribute) {
    if (mainAttribute == "str") return AttributeShares{.dmgPerStr = 0.5, .splPerInt = 0.25, .critPerStr = 0.1};
    if (mainAttribute == "int") return AttributeShares{.dmgPerStr = 0.25, .splPerInt = 0.5, .critPerInt = 0.1};
    if (mainAttribute == "agi") {
        return AttributeShares{.dmgPerStr = 0.25, .dmgPerAgi = 0.5, .splPerInt = 0.25, .critPerAgi = 0.1};
    }
    return {};
}

}  // namespace

// 2.3 × 100 comes out just below 230, and the slack lifts it back, so the result is 2.3 and not
// 2.29. A true 2.299 still falls to 2.29.
double floorToHundredths(double number) {
    return std::floor(number * 100 + FLOOR_SLACK) / 100;
}

// Rounded to hundredths: a price of 12.5 at level 3 makes 37.5. Levels above the cap cost no more.
double hirePrice(const RoleData& role) {
    return roundHalfUp(role.price * std::min(MAX_LEVEL, role.level) * 100) / 100;
}

// Tries the career name first, then the id; null when the table knows neither.
const CareerRecord* careerOf(const RoleData& role, const GameData& data) {
    if (const CareerRecord* career = data.careerData.find(role.career)) return career;
    return data.careerData.find(role.id);
}

void addRoleProperty(RoleData& role, std::string_view name, double amount, const GameData& data) {
    if (name == "exp") {
        role.exp += amount;
    } else if (name == "level") {
        role.level = toInt(role.level + amount);
    } else if (name == "upgrade_point") {
        role.upgrade_point = toInt(role.upgrade_point + amount);
    } else if (name == "used_upgrade_point") {
        role.used_upgrade_point = toInt(role.used_upgrade_point + amount);
    } else if (name == "elixir_count") {
        role.elixir_count = toInt(role.elixir_count + amount);
    } else if (role.stats.contains(name)) {
        role.stats.add(name, amount);
    } else {
        // A stat that the role lacks starts from the career's value: 5 there and a bonus of 2 give
        // 7. With the bonus alone, fixRoleData would find 2 and no longer look at the career.
        const CareerRecord* career = careerOf(role, data);
        role.stats.set(name, (career ? career->stats[name] : 0) + amount);
    }
}

// Needs the attributes complete with items and growth, since it reads them once and adds the
// results to the stats. A second call would add them again.
void fixRoleData(RoleData& role, const GameData& data) {
    const CareerRecord* career = careerOf(role, data);
    const auto attribute = [&](std::string_view name) {
        // The role's own value wins, even when it is 0.
        if (const std::optional<double> own = role.stats.find(name)) return *own;
        return career ? career->stats[name] : 0;
    };
    const double str = attribute("str"), agi = attribute("agi"), intellect = attribute("int");

    if (const std::optional<AttributeShares> shares = sharesOf(career ? career->main_att : role.main_att)) {
        const double dmg = shares->dmgPerStr * str + shares->dmgPerAgi * agi;
        // Both ends of the damage range rise by the same amount.
        role.stats.add("phy_dmg", dmg);
        role.stats.add("phy_dmg_max", dmg);
        role.stats.add("spl_dmg", shares->splPerInt * intellect);
        role.stats.add("critical_rate",
                       shares->critPerStr * str + shares->critPerAgi * agi + shares->critPerInt * intellect);
    }
    // These hold for every career, with or without a known main attribute: 10 agi give 2 speed and
    // 1 dodge rate.
    role.stats.add("speed", 0.2 * agi);
    role.stats.add("phy_def", 0.125 * str);
    role.stats.add("spl_def", 0.125 * intellect);
    role.stats.add("dodge_rate", 0.1 * agi);
}

// Percentages are cut to two decimals, other stats rounded to whole numbers. The result is
// gathered in a new table, so the loop does not alter the one it walks.
void roundRoleNumbers(RoleData& role) {
    Amounts rounded;
    for (const Amounts::Entry& stat : role.stats) {
        const bool isPercent = propertyStyle(stat.name).percent;
        rounded.set(stat.name, isPercent ? floorToHundredths(stat.amount) : roundHalfUp(stat.amount));
    }
    role.stats = std::move(rounded);
    role.exp = roundHalfUp(role.exp);
    role.price = roundHalfUp(role.price);
    role.height = roundHalfUp(role.height);
}

// An unknown skill has no cooldown.
int skillCooldown(std::string_view skillId, const GameData& data) {
    const SkillRecord* skill = data.skillData.find(skillId);
    return skill ? skill->cooldown : 0;
}

// Properties count whether or not skills are granted. A granted skill carries the key of its item,
// by which completeRole tells it from a learned one.
void addEquipmentBonuses(RoleData& role, const GameData& data, ItemCatalog& items, bool grantSkills) {
    for (std::string_view slot : EQUIPMENT_SLOTS) {
        const ItemKey key = role.equipment[slot];
        if (key.empty()) continue;
        const ItemPtr item = items.getItemData(key);
        if (grantSkills) {
            for (const std::string& skillId : item->skill) {
                role.skill.push_back({.id = skillId, .cd = skillCooldown(skillId, data), .equipment = key});
            }
        }
        for (const Amounts::Entry& property : item->properties)
            addRoleProperty(role, property.name, property.amount, data);
    }
}

// Must follow every step that can add skills, or the punch would stay beside them.
void addPunchWhenUnskilled(RoleData& role) {
    if (role.skill.empty()) role.skill.push_back({.id = "punch"});
}

// Replaces the inherited traits only; level, stats and equipment remain the role's own. An id
// without a career leaves the role as it came.
RoleData withCareerTraits(RoleData role, const GameData& data) {
    if (const CareerRecord* career = data.careerData.find(role.id)) static_cast<CareerTraits&>(role) = *career;
    return role;
}

// Expects the saved form and returns the computed one. Passing in a result again would count its
// bonuses twice.
RoleData completeRole(RoleData role, const GameData& data, ItemCatalog& items) {
    role = withCareerTraits(std::move(role), data);
    for (SkillEntry& skill : role.skill) {
        // Skills tied to an item keep the cooldown that they came with.
        if (skill.equipment.empty()) skill.cd = skillCooldown(skill.id, data);
    }
    addEquipmentBonuses(role, data, items, true);
    addPunchWhenUnskilled(role);
    fixRoleData(role, data);
    roundRoleNumbers(role);
    return role;
}

// Returns the number of levels gained, each worth one upgrade point. At the highest level nothing
// is added.
int addExperience(RoleData& role, double exp) {
    if (role.level >= MAX_LEVEL) return 0;
    role.exp += exp;
    int gained = 0;
    // If level 1 needs 100 and level 2 needs 200, a gain of 350 from level 1 leads to level 3 with
    // 50 left over, and 2 is returned.
    while (role.level < MAX_LEVEL && role.exp >= upgradeExp(role.level)) {
        // Has to come before the level rises, because the cost is that of the level being left.
        role.exp -= upgradeExp(role.level);
        ++role.level;
        ++role.upgrade_point;
        ++gained;
    }
    // What is left over on reaching the cap is dropped.
    if (role.level >= MAX_LEVEL) role.exp = 0;
    return gained;
}

}  // namespace gm
