// What the roster, hero completion and enemy generation share.
#pragma once

#include "game/roles/role_data.h"

namespace gm {

class ItemCatalog;
struct GameData;

/// The elements of a saved list. A save may hold one as a record of its elements.
List savedList(const Value& saved);

/// The record of the role's career, found by `career` or else by `id`; null for a career that the table lacks.
const CareerRecord* careerOf(const RoleData& role, const GameData& data);

/// 0 for a skill that the table lacks.
int skillCooldown(std::string_view skillId, const GameData& data);

/// Adds the properties of every worn item and, when asked, the skills that they grant.
void addEquipmentBonuses(RoleData& role, const GameData& data, ItemCatalog& items, bool grantSkills);

/// A role without skills fights with its fists.
void addPunchWhenUnskilled(RoleData& role);

/// Percentages are floored to two decimals, every other number rounded to whole; the sprite scale stays as it is.
void roundRoleNumbers(RoleData& role);

}  // namespace gm
