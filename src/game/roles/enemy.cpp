// Enemies and summoned allies: a career copy fitted with equipment, skills and growth for its level.
#include "base/random.h"
#include "game/constants.h"
#include "game/data/game_data.h"
#include "game/items/item_catalog.h"
#include "game/items/loot.h"
#include "game/roles/role_formulas.h"
#include "game/roles/role_steps.h"

namespace gm {
namespace {

// Prefix on the career id that asks for an elite: "*x" makes an elite of the career "x".
constexpr std::string_view ELITE_MARK = "*";
/// Levels below the enemy's from which its equipment may come.
constexpr int EQUIPMENT_LEVEL_SPAN = 3;
// Chances that an elite gets for each filled slot; one chance adds at most one effect, so an item
// gains four at most.
constexpr int EFFECT_ROLLS = 4;

/// A draw of 1 to 100 above this fills the slot.
int fillThreshold(std::string_view slot) {
    // With 0 no draw can fail, so weapon and body armour are given whenever a candidate exists.
    return slot == "hand" || slot == "body" ? 0 : MONSTER_EQUIP_RATE;
}

// The pointers lead into data.itemsData and hold only as long as that table is unchanged. The
// result is empty when no item fits.
std::vector<const ItemRecord*> equipmentFor(const RoleData& role, std::string_view slot, const GameData& data) {
    std::vector<const ItemRecord*> candidates;
    for (const ItemRecord& item : data.itemsData) {
        if (!item.isEquipment() || item.style != slot) continue;
        // Both ends count: a role of level 10 may get items that require level 7, 8, 9 or 10.
        if (item.level_require < role.level - EQUIPMENT_LEVEL_SPAN || item.level_require > role.level) continue;
        if (contains(role.available_genre, item.genre)) candidates.push_back(&item);
    }
    return candidates;
}

// Without a candidate the slot stays as it was and no random number is used. An elite takes the
// draw as well but ignores its result, so it gets an item in every slot that has candidates.
void drawEquipment(RoleData& role, std::string_view slot, const GameData& data, Random& random) {
    const std::vector<const ItemRecord*> candidates = equipmentFor(role, slot, data);
    if (candidates.empty()) return;
    const int draw = random.rand(1, 100);
    if (!role.isElite && draw <= fillThreshold(slot)) return;
    const ItemRecord& item = *random.pick(candidates);
    role.equipment.set(slot, ItemKey(item.id));
    // Works because "offhand" comes before "hand" in EQUIPMENT_SLOTS: the loop in fitEquipment has
    // passed the off hand and does not fill it again.
    if (item.twohand && !role.ignore_two_hand_equipment) role.equipment.set("offhand", {});
}

// The slot must be filled, since the item data is used without a check. The required level is read
// once, before any effect is added, so all rolls draw for the same level.
void addEliteEffects(RoleData& role, std::string_view slot, const GameData& data, ItemCatalog& items, Random& random) {
    ItemKey key = role.equipment[slot];
    const int levelRequire = items.getItemData(key)->level_require;
    for (int roll = 0; roll < EFFECT_ROLLS; ++roll) {
        const int draw = random.rand(1, 100);
        // A rate of 30 lets the draws 71 to 100 through, which is 30 in 100.
        if (draw <= 100 - MONSTER_EQUIPMENT_ADD_EFF_RATE) continue;
        // The draw sees the key with the effects gained so far; when it yields none, the key stays
        // as it is.
        if (const std::optional<std::string> effect = drawItemEffect(data, random, key, levelRequire)) {
            key = key.withEffect(*effect);
        }
    }
    role.equipment.set(slot, key);
}

// What the career already wears is kept, and only empty slots are drawn for. An elite's effects go
// on the career's own items too.
void fitEquipment(RoleData& role, const GameData& data, ItemCatalog& items, Random& random) {
    for (std::string_view slot : EQUIPMENT_SLOTS) {
        if (role.equipment[slot].empty()) drawEquipment(role, slot, data, random);
        if (role.isElite && !role.equipment[slot].empty()) addEliteEffects(role, slot, data, items, random);
    }
}

/// Every skill of the career up to that level, each in place of those that it replaces.
void learnSkills(RoleData& role, const Names& learnable, int level, const GameData& data) {
    // The list order matters: a skill removes only those learned before it or held from the
    // career, so it has to stand behind the ones that it replaces.
    for (const std::string& skillId : learnable) {
        const SkillRecord* skill = data.skillData.find(skillId);
        if (!skill || skill->require_level > level) continue;
        std::erase_if(role.skill, [&](const SkillEntry& known) { return contains(skill->instead_skill, known.id); });
        role.skill.push_back({.id = skillId});
    }
}

/// One random step of the career's growth for every level above the first.
void grow(RoleData& role, int level, Random& random) {
    // Pointers into role.upgrade stay valid here because the loop below changes only role.stats.
    std::vector<const Amounts::Entry*> steps;
    for (const Amounts::Entry& step : role.upgrade) steps.push_back(&step);
    if (steps.empty()) return;
    // Level 1 takes no step, level 5 takes four.
    for (int reached = 2; reached <= level; ++reached) {
        const Amounts::Entry& step = *random.pick(steps);
        // Growth in "hp" raises the maximum, as the current value belongs to battle.
        if (step.name == "hp") {
            role.stats.add("max_hp", step.amount);
            continue;
        }
        role.stats.add(step.name, step.amount);
        const std::string paired = step.name + "_max";
        // A step of 2 in "phy_dmg" also lifts "phy_dmg_max" by 2 where the role has it, so the
        // range between them keeps its width.
        if (role.stats.contains(paired)) role.stats.add(paired, step.amount);
    }
}

}  // namespace

// Empty for an unknown career. The order of the steps counts: items and growth must be in before
// fixRoleData derives damage and defence from the attributes, and rounding comes last so that
// fractions add up first.
std::optional<RoleData> makeEnemy(std::string_view careerId, int level, const GameData& data, ItemCatalog& items,
                                  Random& random) {
    const bool isElite = careerId.starts_with(ELITE_MARK);
    if (isElite) careerId.remove_prefix(ELITE_MARK.size());
    const CareerRecord* career = data.careerData.find(careerId);
    if (!career) return {};

    RoleData role = *career;
    role.career = std::string(careerId);
    // The capped level decides which equipment fits; skills and growth below take the level as it
    // was passed in.
    role.level = std::min(MAX_LEVEL, level);
    role.isElite = isElite;
    fitEquipment(role, data, items, random);
    learnSkills(role, career->upgrade_skill, level, data);
    role.upgrade_skill.clear();
    // Comes after learnSkills, so no learned skill can displace one that an item grants.
    addEquipmentBonuses(role, data, items, role.allow_equipment_skill);
    addPunchWhenUnskilled(role);
    grow(role, level, random);
    fixRoleData(role, data);
    roundRoleNumbers(role);
    return role;
}

}  // namespace gm
