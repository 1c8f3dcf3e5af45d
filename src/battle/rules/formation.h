// The test for a formation of four heroes.
#pragma once

#include <functional>

#include "game/data/battle_records.h"
#include "game/data/table.h"

namespace gm {

class Board;

struct BattleArray {
    const BattleArrayRecord* record = nullptr;  ///< Its id identifies the formation.
    std::array<int, 4> team{};                  ///< The members' squad slots, the anchor first.
};

/// The first formation of the table that the heroes stand in and whose book is held.
std::optional<BattleArray> findBattleArray(const Board& board, const Table<BattleArrayRecord>& formations,
                                           const std::function<bool(const std::string& book)>& isBookHeld);

}  // namespace gm
