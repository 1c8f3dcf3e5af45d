// The steps of a unit's turn and of its part in a cast: the handlers of its secondary machine and what they keep.
#pragma once

#include <set>

#include "battle/rules/planner.h"
#include "battle/unit/obj_role.h"
#include "platform/tweens.h"

namespace gm {

using SecondaryEvent = StateEvent<SecondaryState, StateParams>;

/// Belongs to one unit. Its handlers do nothing while the unit is dead, except for what keeps others from waiting on
/// it: the action buttons that it showed, and the answer that its striker waits for.
struct UnitStates {
    explicit UnitStates(BattleUnit& unit) : unit(unit) {}

    void onEvent(const SecondaryEvent& event);

    /// Plays the animation once; hasPlayed tells when it is over.
    void playOnce(std::string_view name);
    bool hasPlayed() const;
    /// Nothing, or the caster's entering of PS_S_ACTION or PS_S_ACTION_CHOOSE_TARGET.
    void castSkill(std::string_view skillId);
    /// Removes what flies or is on its way, and forgets whom it holds.
    void clear();

    BattleUnit& unit;
    std::optional<Plan> plan;  ///< Of the current turn played by the planner.
    /// The units struck by the last cast, by sid, that have yet to answer; absent before the first.
    std::optional<std::set<std::string>> targetObjects;
    bool responseAnimationFinished = true;
    bool isJumping = false;
    double finishBeginTime = 0;
    std::optional<int> moveSndInterval;
    Point lastPos;       ///< The display position of the last cell reached on a walk.
    Cell startPos;       ///< Where the walk began.
    NodePtr trajObj;     ///< The projectile in flight.
    NodePtr jumpShadow;  ///< Stands in for the body's shadow on the ground during a jump.

private:
    void onChange(const SecondaryEvent& event);
    void onUpdate(const SecondaryEvent& event);
    void onLeave(const SecondaryEvent& event);

    // The turn
    void enterIdle();
    void enterAutoStart(const StateParams& params);
    void enterSelected(const StateParams& params);
    void enterMove();
    void updateMove(const StateParams& params);
    void walkSound();
    void enterActionSelect();
    void enterFinished(const StateParams& params);
    void updateFinished(const StateParams& params);
    void highlightMoveRange();
    /// Stands still, unlit, with no selection, move path or aim left on the field.
    void standUnmarked();
    void finishTurn() { unit.secondaryState.switchState(PS_S_FINISHED, {.ap = END_TURN_AP}); }

    // The cast
    void enterChooseTarget(const StateParams& params);
    void enterAction(const StateParams& params);
    void updateAnimated(SecondaryState next, const StateParams& params);
    void enterTrajectory(const StateParams& params);
    void enterAttackEnd(const StateParams& params);
    void updateAttackEnd(const StateParams& params);

    // The answer to a blow
    void enterBeforeResponse(const StateParams& params);
    void enterResponse(const StateParams& params);
    void updateResponse(const StateParams& params);
    /// Leaves the striker's list of those to answer, and hands the turn back after the last answer.
    void answer(const StateParams& params);
    void handBack(const StateParams& params);

    static constexpr int END_TURN_AP = 99;

    bool isStill_ = false;     ///< The body has no animation to play.
    bool hasAnswered_ = true;  ///< The current blow has been answered, or there is none.
    double trajSpin_ = 0;      ///< Degrees a frame; 0 when the projectile does not turn.
};

}  // namespace gm
