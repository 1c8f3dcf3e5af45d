#include "game/roles/roster.h"

#include <fmt/format.h>

#include "game/save_game.h"

namespace gm {

std::vector<RoleData> Roster::readRoles(std::string_view property) const {
    const Value& list = save_.get(property);
    std::vector<RoleData> roles;
    if (list.isAbsent()) return roles;
    for (const Fields& fields : recordsOf(list, fmt::format("save: {}", property))) {
        roles.push_back(RoleData::parse(fields));
    }
    return roles;
}

std::vector<RoleData> Roster::getSavedTeam() const {
    return readRoles("team");
}

}  // namespace gm
