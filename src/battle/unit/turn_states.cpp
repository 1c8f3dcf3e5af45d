// The steps of a turn: waiting, choosing, walking and finishing.
#include <cmath>

#include "base/random.h"
#include "battle/field/battle_field.h"
#include "battle/unit/unit_states.h"
#include "game/app.h"
#include "game/constants.h"
#include "game/mgr_game.h"

namespace gm {
namespace {

constexpr int WALK_SOUNDS = 8;
constexpr int FRAMES_BETWEEN_STEPS = 15;

/// One axis of a walk: a share of the whole stretch each frame, and exactly onto the goal at the end.
double stepToward(double current, double goal, double from) {
    // The step is a share of the whole stretch, not of what is left, so the speed stays even.
    const double step = (goal - from) * ROLE_MOVE_SPEED;
    // Snaps to the goal once the next position would be within one step of it: from 0 to 100 in
    // steps of 10, a unit at 80 goes straight to 100. updateMove compares for equality and depends
    // on this.
    return std::abs(goal - (current + step)) <= std::abs(step) ? goal : current + step;
}

}  // namespace

void UnitStates::onEvent(const SecondaryEvent& event) {
    switch (event.phase) {
        case StatePhase::Leave: return onLeave(event);
        case StatePhase::Change: return onChange(event);
        case StatePhase::Update: return onUpdate(event);
    }
}

void UnitStates::onChange(const SecondaryEvent& event) {
    const StateParams& params = event.params;
    // Handled ahead of the availability check below, because a fallen unit still owes its striker
    // an answer.
    if (event.curState == PS_S_BEFORE_RESPONSE) {
        // Starts a new blow; onLeave reads this flag so that the same blow is not answered twice.
        hasAnswered_ = false;
        // A unit that fell before the blow reached it has nothing to answer: the striker must not wait for it.
        if (!unit.isAvailabled()) return answer(params);
    }
    // For a fallen unit the machine may still switch, but entering the new state does nothing.
    if (!unit.isAvailabled()) return;
    switch (event.curState) {
        case PS_S_IDLE: return enterIdle();
        case PS_S_AUTO_START: return enterAutoStart(params);
        case PS_S_SELECTED: return enterSelected(params);
        case PS_S_MOVE_SELECTED:
            unit.setAnimation("move");
            unit.role->play(AnimatedSprite::FOREVER);
            return;
        case PS_S_MOVE: return enterMove();
        case PS_S_ACTION_SELECT: return enterActionSelect();
        case PS_S_ACTION_CHOOSE_TARGET: return enterChooseTarget(params);
        case PS_S_ACTION_CONFIRM: return;
        case PS_S_ACTION: return enterAction(params);
        case PS_S_ACTION_PRE:
            playOnce(params.cast->skillData->ani.pre);
            unit.playSound(params.cast->skillData->audio.pre);
            return;
        case PS_S_ACTION_ATTACK: {
            playOnce(params.cast->skillData->ani.attack);
            unit.playSound(params.cast->skillData->audio.attack);
            std::vector<Cell> struck;
            for (const UnitPtr& target : params.cast->to) struck.push_back(target->pos);
            unit.field.clearSelection(struck);
            return;
        }
        case PS_S_ACTION_ATTACK_TRAJ: return enterTrajectory(params);
        case PS_S_ACTION_ATTACK_END: return enterAttackEnd(params);
        case PS_S_BEFORE_RESPONSE: return enterBeforeResponse(params);
        case PS_S_RESPONSE: return enterResponse(params);
        case PS_S_FINISHED: return enterFinished(params);
    }
}

void UnitStates::onUpdate(const SecondaryEvent& event) {
    if (!unit.isAvailabled()) return;
    const StateParams& params = event.params;
    switch (event.curState) {
        case PS_S_MOVE: return updateMove(params);
        case PS_S_ACTION_PRE: return updateAnimated(PS_S_ACTION_ATTACK, params);
        case PS_S_ACTION_ATTACK: {
            // A skill with a flying object passes through the trajectory step; the others go
            // straight to the end of the attack.
            const bool flies = params.cast->skillData->traj_obj.has_value();
            return updateAnimated(flies ? PS_S_ACTION_ATTACK_TRAJ : PS_S_ACTION_ATTACK_END, params);
        }
        case PS_S_ACTION_ATTACK_TRAJ:
            if (trajObj && trajSpin_ != 0) trajObj->rotation -= trajSpin_;
            return;
        case PS_S_ACTION_ATTACK_END: return updateAttackEnd(params);
        case PS_S_BEFORE_RESPONSE:
            // The response waits until no script runs and the field has stopped adjusting, checked
            // anew each frame.
            if (unit.field.isScriptRunning() || unit.field.isAdjusting()) return;
            {
                // The event's params are read-only, so a copy carries the mark along with the
                // striker and cast.
                StateParams next = params;
                next.isTransition = true;
                unit.secondaryState.switchState(PS_S_RESPONSE, std::move(next));
            }
            return;
        case PS_S_RESPONSE: return updateResponse(params);
        case PS_S_FINISHED: return updateFinished(params);
        default: return;
    }
}

void UnitStates::onLeave(const SecondaryEvent& event) {
    const StateParams& params = event.params;
    switch (event.curState) {
        // Also for a unit that fell while choosing, so that no buttons of a dead turn are left.
        case PS_S_SELECTED:
        case PS_S_ACTION_SELECT: unit.send(field_event::HideActionButton{}); return;
        case PS_S_MOVE:
            // The hooks run however the walk ends, as long as the unit still stands.
            if (unit.isAvailabled()) unit.runBuffHooks(&BuffRecord::after_move_script);
            return;
        case PS_S_ACTION_ATTACK_TRAJ:
            // Removed on leaving, so an interrupted flight leaves no object on the field.
            if (trajObj) trajObj->removeSelf(), trajObj.reset();
            return;
        // A unit that a script takes away, or that falls, before its answer counts as having answered.
        case PS_S_BEFORE_RESPONSE:
            // On the normal way into PS_S_RESPONSE the answer is still to come from that state, so
            // none is given here.
            if (event.nextState != PS_S_RESPONSE && !hasAnswered_) answer(params);
            return;
        case PS_S_RESPONSE:
            // The last chance to answer: if the response is cut short, the striker would otherwise
            // go on waiting.
            if (!hasAnswered_) answer(params);
            if (unit.isAvailabled()) unit.restoreEffect();
            return;
        default: return;
    }
}

void UnitStates::playOnce(std::string_view name) {
    unit.setAnimation(name);
    // A body without any animation never plays; nothing is to be waited for.
    isStill_ = !unit.role->play(1);
}

bool UnitStates::hasPlayed() const {
    // Whatever plays now, once it has gone round: another play may have taken the place of the one waited for.
    return isStill_ || unit.role->sprite->played() >= 1;
}

// Works with nothing in flight and no plan, so it can be called at any point of a turn.
void UnitStates::clear() {
    if (trajObj) trajObj->removeSelf(), trajObj.reset();
    plan.reset();
    targetObjects.reset();
}

void UnitStates::enterIdle() {
    unit.setAnimation("stand");
    unit.role->play(AnimatedSprite::FOREVER);
    // Points are refilled as the unit goes idle, which is at the end of its turn and not at the
    // start of the next.
    unit.roundReset();
    unit.showHpBar(true);
}

void UnitStates::enterAutoStart(const StateParams& params) {
    // A unit that the planner does not play stays in this state until something else switches it.
    if (!unit.isAuto) return;
    BattleField& field = unit.field;
    plan = getAPlan(unit, field.board(), unit.field.app().mgr_game);
    // Walking comes first. The plan is kept meanwhile, and enterActionSelect casts its skill on
    // arrival.
    if (plan && plan->moveTo) {
        field.focusTo(*plan->moveTo);
        field.createMovePath(unit.pos, *plan->moveTo);
        return unit.secondaryState.switchState(PS_S_MOVE, params);
    }
    if (plan && !plan->skill.empty()) return unit.castSkill(plan->skill);
    // With neither a move nor a skill planned, the turn has to be ended here, since no player will
    // do it.
    finishTurn();
}

// The unit may come back here from choosing a move or a target, so the marks, path and aim of that
// choice are wiped.
void UnitStates::standUnmarked() {
    unit.setAnimation("stand");
    unit.role->play(AnimatedSprite::FOREVER);
    unit.setEffect("");
    unit.field.clearSelection();
    unit.field.clearMovePath();
    unit.field.cancelAim();
}

void UnitStates::enterSelected(const StateParams& params) {
    BattleField& field = unit.field;
    standUnmarked();
    field.setTouchStyle(TouchStyle::Focus);
    // Must come before bringIntoView, which reads the cells selected here.
    highlightMoveRange();
    // The player sees where the unit may walk, as much of it as the screen holds and the unit always.
    if (!unit.isMoved) field.bringIntoView({{unit.pos}, field.selectedCells()}, CameraMove::Centre);
    unit.send(field_event::RevealActionButton{unit.self(), unit.getActiveSkills(), unit.isMoved});
    // Leaving PS_S_SELECTED hides the buttons just revealed; enterActionSelect reveals them again
    // unless the planner plays the unit.
    if (unit.isMoved) unit.secondaryState.switchState(PS_S_ACTION_SELECT, params);
}

void UnitStates::highlightMoveRange() {
    BattleField& field = unit.field;
    // A fraction of a move buys no cell: 3.7 reaches as far as 3.
    const double move = std::floor(unit.getRoleValue("move"));
    for (const Cell cell : field.board().moveTargets(unit.pos, move)) field.addSelect(cell);
}

void UnitStates::enterMove() {
    BattleField& field = unit.field;
    unit.setAnimation("move");
    unit.role->play(AnimatedSprite::FOREVER);
    field.clearSelection();
    // lastPos is where the current stretch between two cells began, and updateMove renews it at
    // each cell; startPos stays at the cell where the whole walk began.
    lastPos = unit.displayPos();
    startPos = unit.pos;
    // The first cell of the path is not counted as a step: four cells make three steps. The cast
    // to int comes before the subtraction, so an empty path gives -1, which becomes 0, and not a
    // huge unsigned number.
    unit.lastMoveStepCount = std::max(0, static_cast<int>(field.movePath().size()) - 1);
}

void UnitStates::walkSound() {
    // After a sound the next 15 calls are silent and the one after them sounds again. An unset
    // interval sounds at once.
    if (moveSndInterval && *moveSndInterval > 0) {
        --*moveSndInterval;
        return;
    }
    if (!unit.playCareerSound("move")) {
        const int variant = unit.field.app().random.rand(1, WALK_SOUNDS);
        unit.playSound("walk" + std::to_string(variant));
    }
    moveSndInterval = FRAMES_BETWEEN_STEPS;
}

void UnitStates::updateMove(const StateParams& params) {
    walkSound();
    BattleField& field = unit.field;
    if (field.movePath().empty()) {
        // With the path used up, a unit that has points left goes on to choose an action, and one
        // without finishes.
        unit.secondaryState.switchState(unit.ap > 0 ? PS_S_ACTION_SELECT : PS_S_FINISHED, params);
        unit.isMoved = true;
        return;
    }
    const Cell cell = field.movePath().front().cell;
    const Point target = field.cellCentre(cell);
    // A purely vertical stretch keeps the facing that the unit had.
    if (target.x != unit.x) unit.setDir(target.x > unit.x ? Facing::Right : Facing::Left);
    // Exact comparison is right here, as stepToward ends on the goal itself. The arrival is
    // handled one frame after the last step.
    if (unit.x == target.x && unit.y == target.y) {
        unit.setPos(cell);
        field.dropFirstArrow();
        lastPos = unit.displayPos();
        // Comes last, so that the step hooks find the unit in its new cell, with the path already
        // shortened.
        unit.onPosChanged(cell);
        return;
    }
    // Both axes cover the same share of their own stretch each frame, so a slanting stretch is
    // walked in a straight line.
    unit.x = stepToward(unit.x, target.x, lastPos.x);
    unit.y = stepToward(unit.y, target.y, lastPos.y);
}

void UnitStates::enterActionSelect() {
    BattleField& field = unit.field;
    unit.send(field_event::CheckBattleArray{unit.self()});
    unit.setAnimation("stand");
    unit.role->play(AnimatedSprite::FOREVER);
    unit.setEffect("");
    field.focusTo(unit.pos);
    if (!unit.isAuto) {
        unit.send(field_event::RevealActionButton{unit.self(), unit.getActiveSkills(), unit.isMoved});
        return;
    }
    // This is the plan made in enterAutoStart before the walk; without a skill in it the turn
    // ends.
    if (plan && !plan->skill.empty()) return unit.castSkill(plan->skill);
    finishTurn();
}

void UnitStates::enterFinished(const StateParams& params) {
    BattleField& field = unit.field;
    unit.setAnimation("stand");
    unit.role->play(AnimatedSprite::FOREVER);
    unit.setEffect("");
    unit.setEffect("filter.grayscale");
    // A cast that costs 2 leaves 1 of 3 points and the turn goes on. Without a cost, END_TURN_AP
    // is taken, and setAp stops at 0.
    unit.setAp(unit.ap - params.ap.value_or(END_TURN_AP));
    // Only when the points are used up, so the finish scripts do not run after each cast of a
    // longer turn.
    if (unit.ap <= 0) unit.runBuffHooks(&BuffRecord::finish_script);
    field.clearSelection();
    field.clearMovePath();
    field.cancelAim();
    field.setTouchStyle(TouchStyle::Focus);
    // The plan is spent; a planned unit with points left makes a new one in PS_S_AUTO_START.
    plan.reset();
    unit.lastMoveStepCount = 0;
    finishBeginTime = field.app().clock.now();
}

void UnitStates::updateFinished(const StateParams& params) {
    BattleField& field = unit.field;
    // Both must be over, the pause and the script, since a script may still be acting on the
    // field.
    if (field.app().clock.now() - finishBeginTime < ROLE_FINISH_WAIT || field.isScriptRunning()) return;
    if (unit.ap <= 0) {
        // The main machine is told before the switch to idle, which refills the points, so nothing
        // after that switch can use them to tell that the turn is over.
        unit.mainState.switchState(PS_M_RESPONSED);
        return unit.secondaryState.switchState(PS_S_IDLE, params);
    }
    unit.setAnimation("stand");
    unit.role->play(AnimatedSprite::FOREVER);
    if (unit.isAuto) return unit.secondaryState.switchState(PS_S_AUTO_START, params);
    // A unit that has walked already goes back to its actions only; one that has not may still
    // choose a move.
    unit.secondaryState.switchState(unit.isMoved ? PS_S_ACTION_SELECT : PS_S_SELECTED, params);
}

}  // namespace gm
