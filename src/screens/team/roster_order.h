// The order of the hero roster's rows.
#pragma once

#include <functional>

#include "game/roles/role_data.h"

namespace gm {

/// The team with the squad's members brought to the front: for each position from the first, every hero further down
/// that is in the squad, met from the last upward, swaps places with the hero at that position. It works on its own
/// copy, so the team that getTeam shares with every other screen keeps its order.
std::vector<RoleData> squadFirst(std::vector<RoleData> team, const std::function<bool(int sid)>& isInSquad);

}  // namespace gm
