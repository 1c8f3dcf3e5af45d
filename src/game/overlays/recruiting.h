// Hiring: which careers the player may hire from, and taking a candidate into the team.
#pragma once

#include "game/roles/role_data.h"

namespace gm {

class GameManager;

/// How a career shows on the recruit overlay.
enum class CareerChoice { Locked, Open, Recruited };

/// Open careers are unlocked or carded; one of which the team holds a hero is recruited, whatever else.
CareerChoice careerChoice(GameManager& game, std::string_view careerId);

enum class HireResult { Hired, TeamFull, TooPoor };

/// The candidate's price, or nothing for a career that signs on free while the team has no hero, so that a company that
/// has spent or lost everything can begin again.
double hireCost(GameManager& game, const RoleData& candidate);

/// Takes the cost, gives a new hero the next serial (a fallen one keeps its own and leaves the graveyard), appends
/// the hero to the team, empties the candidates and saves. Unless the answer is Hired, nothing changes.
HireResult hireCandidate(GameManager& game, const RoleData& candidate);

}  // namespace gm
