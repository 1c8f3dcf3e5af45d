/*
 * Gives access by name to what a role holds: worn items by slot, and numbers, flags and texts by
 * field name. Equipment keeps at most one entry for a slot and none that is empty, which its set
 * method ensures. Field names are tried against the members first and reach the stats only when no
 * member matches.
 */
#include <algorithm>

#include "game/roles/role_data.h"

namespace gm {

// Returns a copy, so changing it does not change what is worn; that takes a call of set.
ItemKey Equipment::operator[](std::string_view slot) const {
    const auto entry = std::ranges::find(entries_, slot, &Entry::slot);
    return entry == entries_.end() ? ItemKey() : entry->key;
}

void Equipment::set(std::string_view slot, ItemKey key) {
    const auto entry = std::ranges::find(entries_, slot, &Entry::slot);
    if (key.empty()) {
        // Emptying a slot that is already bare does nothing.
        if (entry != entries_.end()) entries_.erase(entry);
    } else if (entry == entries_.end()) {
        // New slots go to the end, so iteration follows the order of dressing and not that of
        // EQUIPMENT_SLOTS.
        entries_.push_back({std::string(slot), std::move(key)});
    } else {
        entry->key = std::move(key);
    }
}

bool RoleData::hasSkill(std::string_view skillId) const {
    return std::ranges::any_of(skill, [&](const SkillEntry& entry) { return entry.id == skillId; });
}

// The source is asked last because it holds the values as they were read, which members and stats
// may have left behind since.
Value RoleData::field(std::string_view fieldName) const {
    const std::string_view name = fieldName;
    if (name == "id") return id;
    if (name == "career") return career;
    if (name == "sid") return sid ? Value(*sid) : Value();
    if (name == "ver") return ver;
    if (name == "sexual") return sexual;
    if (name == "level") return level;
    if (name == "exp") return exp;
    if (name == "upgrade_point") return upgrade_point;
    if (name == "used_upgrade_point") return used_upgrade_point;
    if (name == "elixir_count") return elixir_count;
    if (name == "dead_count") return dead_count;
    if (name == "price") return price;
    if (name == "height") return height;
    if (name == "scale") return scale;
    if (name == "helmet_visible") return helmet_visible;
    if (name == "isAlly") return isAlly;
    if (name == "isElite") return isElite;
    if (name == "locked") return locked;
    if (name == "allow_equipment_skill") return allow_equipment_skill;
    if (name == "dead_clear") return dead_clear;
    if (name == "ignore_two_hand_equipment") return ignore_two_hand_equipment;
    if (name == "comment") return comment;
    if (name == "race") return race;
    if (name == "style") return style;
    if (name == "icon") return icon;
    if (name == "small_icon") return small_icon;
    if (name == "attribute") return attribute;
    if (name == "main_att") return main_att;
    if (name == "sprite") return sprite;
    if (name == "killed_script") return killed_script;
    if (const auto amount = stats.find(name)) return *amount;
    return source[name];
}

void RoleData::addToField(std::string_view fieldName, double amount) {
    if (fieldName == "exp") {
        exp += amount;
    } else if (fieldName == "level") {
        // The cast drops the fraction: level 3 plus 1.5 gives 4.
        level = static_cast<int>(level + amount);
    } else if (fieldName == "upgrade_point") {
        upgrade_point = static_cast<int>(upgrade_point + amount);
    } else {
        stats.add(fieldName, amount);
    }
}

// Roles without a serial never match. The pointer leads into the vector and is good only until
// that changes.
const RoleData* findRole(const std::vector<RoleData>& roles, int sid) {
    const auto role = std::ranges::find(roles, std::optional<int>(sid), &RoleData::sid);
    return role == roles.end() ? nullptr : &*role;
}

}  // namespace gm
