// The arithmetic of roles, as functions of the data alone.
#pragma once

#include "game/roles/role_data.h"

namespace gm {

class ItemCatalog;
class Random;
struct GameData;

/// Rounds down to two decimals, forgiving the noise of binary fractions.
double floorToHundredths(double number);

/// What hiring the role costs.
double hirePrice(const RoleData& role);

/// Adds to a field by name. A stat that the role lacks starts from its career's value.
void addRoleProperty(RoleData& role, std::string_view name, double amount, const GameData& data);

/// Adds the bonuses of strength, agility and intellect.
void fixRoleData(RoleData& role, const GameData& data);

/// The role with the fields that belong to its career taken afresh from the career, as completion takes them; a role
/// whose career is unknown keeps its own.
RoleData withCareerTraits(RoleData role, const GameData& data);

/// The computed form of a saved role. One whose career is unknown keeps the traits that were saved with it.
RoleData completeRole(RoleData role, const GameData& data, ItemCatalog& items);

/// Adds experience and takes every level that it pays for, each with an upgrade point. Returns the levels gained.
int addExperience(RoleData& role, double exp);

/// An enemy or summoned ally, equipped and grown to that level; a "*" before the career makes an elite. Nothing for
/// an unknown career.
std::optional<RoleData> makeEnemy(std::string_view careerId, int level, const GameData& data, ItemCatalog& items,
                                  Random& random);

}  // namespace gm
