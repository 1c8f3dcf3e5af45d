/*
 * Sorts squad members to the front by swapping.
 */
#include "screens/team/roster_order.h"

namespace gm {

std::vector<RoleData> squadFirst(std::vector<RoleData> team, const std::function<bool(int sid)>& isInSquad) {
    for (std::size_t i = 0; i < team.size(); ++i) {
        // With S and T in the squad, A, B, S, T becomes S, T, B, A.
        for (std::size_t j = team.size() - 1; j > i; --j) {
            if (team[j].sid && isInSquad(*team[j].sid)) std::swap(team[i], team[j]);
        }
    }
    return team;
}

}  // namespace gm
