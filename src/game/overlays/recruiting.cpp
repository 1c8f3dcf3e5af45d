/*
 * Settles how a career shows and carries out a hire against the saved team, coin and graveyard. A
 * hire passes every check before the first change, and saving comes last so that it takes in all
 * of them.
 */
#include "game/overlays/recruiting.h"

#include <algorithm>

#include "game/mgr_game.h"
#include "game/roles/role_formulas.h"

namespace gm {

CareerChoice careerChoice(GameManager& game, std::string_view careerId) {
    const std::vector<RoleData> team = game.getSavedTeam();
    if (std::ranges::any_of(team, [&](const RoleData& hero) { return hero.id == careerId; }))
        return CareerChoice::Recruited;
    return contains(game.recruitableCareers(), careerId) ? CareerChoice::Open : CareerChoice::Locked;
}

double hireCost(GameManager& game, const RoleData& candidate) {
    return candidate.first_hire_free && game.getSavedTeam().empty() ? 0 : hirePrice(candidate);
}

HireResult hireCandidate(GameManager& game, const RoleData& candidate) {
    if (static_cast<int>(game.getSavedTeam().size()) >= Roster::getTeamMax()) return HireResult::TeamFull;
    // Priced while the team is still as it was: once the hero has joined, a free first hire would
    // cost its full price.
    const double price = hireCost(game, candidate);
    if (game.getCoin() < price) return HireResult::TooPoor;

    game.addCoin(-price);
    if (candidate.sid) game.removeFromGraveyard(*candidate.sid);
    game.addToTeam(candidate);
    game.clearRecruitList();
    game.save();
    return HireResult::Hired;
}

}  // namespace gm
