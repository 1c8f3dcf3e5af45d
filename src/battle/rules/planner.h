// Chooses what a unit that plays by itself does next: cast, move and cast, or close in.
#pragma once

#include <optional>
#include <string>

#include "game/cell.h"

namespace gm {

class Board;
struct Combatant;
struct GameData;

struct Plan {
    double score = 0;
    std::string skill;  ///< "" for a plain approach.
    Cell targetPos;     ///< Where the skill is aimed.
    std::optional<Cell> moveTo;
};

/// The best plan whose move can be made; among equals the one thought of last. Nothing when there is none.
std::optional<Plan> getAPlan(const Combatant& unit, const Board& board, const GameData& data);

}  // namespace gm
