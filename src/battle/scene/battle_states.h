// The record that the battle state machine carries: a push of one unit while the machine stands in S_ADJUST.
#pragma once

#include "battle/rules/combatant.h"
#include "common/statemachine.h"
#include "game/constants.h"
#include "platform/display/geometry.h"

namespace gm {

/// A scripted push: the unit slides in a straight line from its display position to that of its new cell.
struct AdjustParams {
    std::string action = "pushTo";  ///< The only action there is.
    UnitPtr obj;                    ///< The pushed unit.
    Point start;                    ///< Its display position when the push began.
    Cell terminalPos;               ///< The cell that it is pushed onto.
    Point terminal;                 ///< The display position of that cell.
    double beginTime = 0;           ///< The clock in ms when the push began.
    double time = 0;                ///< How long the push lasts, in ms.
};

struct BattleStateParams {
    std::optional<AdjustParams> adjust;  ///< Only with S_ADJUST.
    bool isRestore = false;              ///< The return from a push, which repeats no change step.
    bool isTransition = false;           ///< Leaves the machine's history as it was.
};

using BattleMachine = StateMachine<BattleState, BattleStateParams>;

}  // namespace gm
