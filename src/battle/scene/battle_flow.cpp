// The flow of a battle: title, opening script, rounds, turns in speed order, corpses, pushes and the final states.
#include "battle/scene/battle_hud.h"
#include "battle/scene/scn_battle.h"
#include "battle/unit/obj_role.h"
#include "common/mgr_lang.h"
#include "common/ui/tui_button.h"
#include "common/ui/ui_label.h"
#include "game/mgr_game.h"
#include "game/script/mgr_script.h"

namespace gm {
namespace {

/// The title fades in and out by twentieths a frame and holds for 100 frames.
constexpr int TITLE_FADE_STEPS = 20;
// Counted only from the frame in which the fade reaches its last step, so this hold comes on top
// of the fading frames.
constexpr int TITLE_HOLD_FRAMES = 100;
constexpr int CORPSE_FADE_STEPS = 20;
constexpr Color ROLE_END_COLOR{0.8, 0.5, 0.5, 1};

}  // namespace

void BattleScene::switchBattle(BattleState state, BattleStateParams params) {
    // The final states are entered before the flag is raised, in their own change step; after it nothing moves.
    if (!smBattle_ || isOver_) return;
    smBattle_->switchState(state, std::move(params));
}

// For switches that may fall due while a push is running. Entering the state at once would replace
// S_ADJUST and the params that updatePush reads, so the state is parked here and leavePush enters
// it. There is one slot: a later request overwrites an earlier one.
void BattleScene::switchUnlessAdjusting(BattleState state) {
    if (isAdjusting()) {
        deferredAfterPush_ = state;
        return;
    }
    switchBattle(state);
}

void BattleScene::onBattleStateEvent(const BattleMachine::Event& event) {
    if (event.phase == StatePhase::Change) onStateChange(event.curState, event.params);
    if (event.phase == StatePhase::Update) onStateUpdate(event.curState);
}

void BattleScene::onStateChange(BattleState state, const BattleStateParams& params) {
    // Coming back from a push must not repeat the entry work. Returning to S_ROUND_BEGAN through
    // the switch below, for example, would run beginRound a second time and reset the turn order.
    if (params.isRestore) return restoreAfterPush(state);
    // Each ordinary entry closes the field to touches, S_ADJUST included. In this flow only
    // progressTurn and restoreAfterPush open it again, both for a unit that is not automatic.
    battleField_->lock();
    switch (state) {
        case S_BEFORE_BATTLE: return beginTitle();
        case S_BATTLE_BEGAN: return script_->run(parseScript(battleField_->script.init));
        case S_ROUND_BEGAN: return beginRound();
        case S_ROLE_ACTION_BEFORE_BEGIN: return beginTurn();
        case S_ROLE_ACTION_BEGAN: return activateTurn();
        case S_ROLE_ACTION_PROGRESS: return progressTurn();
        case S_ROLE_ACTION_ENDED: return endTurn();
        case S_BEFORE_ROUND_ENDED: return;
        case S_ROUND_ENDED: return script_->run(parseScript(battleField_->script.round_ended));
        case S_BATTLE_FINISHED_WIN: return bookWin();
        case S_BATTLE_FINISHED_FAILED: return bookLoss();
        // Cleared on entry, because a push that cuts another short arrives here with the flag
        // still set by finishPush.
        case S_ADJUST: adjustFinished_ = false; return;
    }
}

void BattleScene::onStateUpdate(BattleState state) {
    if (isOver_) return;
    switch (state) {
        case S_BEFORE_BATTLE: return updateTitle();
        case S_ROLE_ACTION_BEFORE_BEGIN:
            // Interval scripts started by beginTurn have to run out before the unit becomes
            // active.
            if (script_->isIdle()) switchUnlessAdjusting(S_ROLE_ACTION_BEGAN);
            return;
        case S_ROLE_ACTION_ENDED: return updateTurnEnded();
        case S_BEFORE_ROUND_ENDED: return removeCorpses();
        case S_ROUND_ENDED: return endRound();
        case S_ADJUST: return updatePush();
        default: return;
    }
}

// The title

void BattleScene::beginTitle() {
    TuiObject& layout = tui();
    layout.node("layerMapTitle").alpha = 0;
    TuiLabel& title = layout.label("lblMapTitle");
    // With neither a map nor a title of its own, the label keeps the text it already has.
    if (mapId_) {
        title.setText(app().mgr_lang.getString("map." + *mapId_ + ".name"));
    } else if (title_) {
        title.setText(*title_);
    }
    titleAppear_ = true;
    titleSteps_ = 0;
    timeCount_ = 0;
    battleField_->resetAllRoleDirection();
    // Both bars stay invisible until beginRound sets their alpha to 1.
    layout.node("layerTop").alpha = 0;
    layout.node("layerBottomBar").alpha = 0;
}

// Runs once per update. Updates 1 to 19 fade in, update 20 reaches full alpha and counts as the
// first held frame, update 119 ends the hold, and updates 120 to 139 fade out, the last one
// starting the battle.
void BattleScene::updateTitle() {
    TuiObject& title = tui().node("layerMapTitle");
    if (titleAppear_) {
        titleSteps_ = std::min(TITLE_FADE_STEPS, titleSteps_ + 1);
        if (titleSteps_ < TITLE_FADE_STEPS) {
            timeCount_ = 0;
        } else if (++timeCount_ >= TITLE_HOLD_FRAMES) {
            titleAppear_ = false;
        }
    } else if (titleSteps_ > 0) {
        --titleSteps_;
        if (titleSteps_ == 0 && !isAdjusting()) switchBattle(S_BATTLE_BEGAN);
    }
    // The cast avoids integer division, which would give 0 for every step below 20; step 10 gives
    // 0.5.
    title.alpha = static_cast<double>(titleSteps_) / TITLE_FADE_STEPS;
}

// Rounds and turns

void BattleScene::beginRound() {
    BattleField& field = *battleField_;
    field.resetAllRoleState();
    field.refreshActionList();
    field.incCurrent(1);
    refreshActionList();
    tui().label("lblRound").setTextParams({field.round});
    tui().node("layerTop").alpha = 1;
    tui().node("layerBottomBar").alpha = 1;
    switchBattle(S_ROLE_ACTION_BEFORE_BEGIN);
}

void BattleScene::beginTurn() {
    turnEnded_ = false;
    const UnitPtr actor = actingRole();
    if (!actor) return switchBattle(S_ROLE_ACTION_BEGAN);
    battleField_->focusObj(actor);
    if (actor->buffs.empty()) return switchBattle(S_ROLE_ACTION_BEGAN);
    // Loops over a copy because tickBuff can remove the buff from the unit's own list. The state
    // is left later, by onStateUpdate, once the scripts are done.
    for (const Buff& buff : std::vector(actor->buffs)) tickBuff(actor, buff.id);
}

// The expiry test comes before the count. A buff with duration 2 and count 0 runs its script on
// two turns, reaching counts 1 and 2, and is removed on the third without running it. A buff
// without a record still counts and expires.
void BattleScene::tickBuff(const UnitPtr& unit, const std::string& buffId) {
    Buff* buff = unit->findBuff(buffId);
    if (!buff) return;
    if (buff->count >= buff->duration) return unit->removeBuff(buffId);
    const BuffRecord* record = app().mgr_game.buffData.find(buffId);
    const HookContext context{.target = unit, .from = buff->from, .buffId = buffId, .isBuffInitial = buff->isInitial};
    ++buff->count;
    if (record && !record->interval_script.empty()) script_->run(record->interval_script, context);
}

void BattleScene::activateTurn() {
    const UnitPtr actor = actingRole();
    // A unit that can no longer act, such as one felled by its own buffs, still goes through the
    // end of its turn, so the role_ended script runs and the order moves on.
    if (!actor || !actor->isAvailabled()) return switchBattle(S_ROLE_ACTION_ENDED);
    actor->active();
    // A unit that may not act this turn reports its end from inside active.
    if (smBattle_->inState(S_ROLE_ACTION_BEGAN) && !actor->mainState.inState(PS_M_ENDED)) {
        switchBattle(S_ROLE_ACTION_PROGRESS);
    }
}

void BattleScene::progressTurn() {
    const UnitPtr actor = actingRole();
    if (!actor || !actor->mainState.inState(PS_M_ACTIVED)) return;
    // Undoes the lock that onStateChange set a moment ago. An automatic unit leaves the field
    // locked and is started through its secondary state instead.
    if (!actor->isAuto) {
        battleField_->unlock();
        if (actor->secondaryState.inState(PS_S_IDLE)) actor->secondaryState.switchState(PS_S_SELECTED);
    } else if (actor->secondaryState.inState(PS_S_IDLE)) {
        actor->secondaryState.switchState(PS_S_AUTO_START);
    }
}

void BattleScene::endTurn() {
    turnEnded_ = true;
    // A hero who fell before choosing anything never took its buttons away.
    skillButtons_->removeAll();
    hideChoiceControls();
    script_->run(parseScript(battleField_->script.role_ended));
    if (const UnitPtr actor = actingRole()) {
        log(app().mgr_lang.getString("text.role_end", {roleName(*actor)}), ROLE_END_COLOR);
    }
}

void BattleScene::updateTurnEnded() {
    // The role_ended script may still change who stands on the field, so neither the result nor
    // the next turn is decided before it finishes.
    if (!script_->isIdle()) return;
    BattleField& field = *battleField_;
    field.sortLayer();
    // Checked before the order advances; otherwise another unit would begin a turn in a battle
    // that is already decided.
    if (const FinishState finish = field.checkFinished(); finish.isFinished) {
        return switchBattle(finish.isPlayerWin ? S_BATTLE_FINISHED_WIN : S_BATTLE_FINISHED_FAILED);
    }
    switchBattle(field.incCurrent() ? S_ROLE_ACTION_BEFORE_BEGIN : S_BEFORE_ROUND_ENDED);
    refreshActionList();
}

void BattleScene::removeCorpses() {
    BattleField& field = *battleField_;
    bool isFading = false;
    // A copy, since removeRole changes the field's list during the walk and the reference to the
    // corpse has to outlive its removal.
    const std::vector<UnitPtr> units = field.roles;
    for (auto unit = units.rbegin(); unit != units.rend(); ++unit) {
        const UnitPtr& corpse = *unit;
        // A fallen unit without dead_clear stays on the field and does not hold up the round.
        if (corpse->isAvailabled() || !corpse->roleData.dead_clear) continue;
        // A corpse seen for the first time gets a new entry at 0. Its alpha is 0.5 after 10
        // updates, and on the 20th it is removed.
        int& steps = corpseFade_[corpse.get()];
        ++steps;
        corpse->alpha = std::max(0.0, 1 - static_cast<double>(steps) / CORPSE_FADE_STEPS);
        if (steps < CORPSE_FADE_STEPS) {
            isFading = true;
            continue;
        }
        // The key is a bare address, which a later unit could be given; a leftover entry would
        // make that unit's corpse vanish at once.
        corpseFade_.erase(corpse.get());
        if (roleList_) roleList_->remove(corpse);
        if (infoPanel_ && infoPanel_->currentRole() == corpse) hideInfoPanel();
        field.removeRole(corpse);
    }
    if (!isFading) switchBattle(S_ROUND_ENDED);
}

void BattleScene::endRound() {
    if (!script_->isIdle()) return;
    BattleField& field = *battleField_;
    field.incRound();
    for (const UnitPtr& unit : std::vector(field.roles)) unit->decCooldown();
    switchBattle(S_ROUND_BEGAN);
}

// Pushes

void BattleScene::pushUnit(const UnitPtr& unit, Cell terminalPos, double time) {
    if (isOver_ || !unit || !battleField_ || !smBattle_) return;
    // A second push finishes the first at once, and the battle returns to where it stood before both.
    std::optional<BattleState> returnTo = smBattle_->currentState();
    if (isAdjusting()) {
        // Has to come before the switch below: finishPush reads the machine's params, which still
        // describe the first push. Keeping the earlier pushReturn_ avoids returning to S_ADJUST
        // itself.
        finishPush();
        returnTo = pushReturn_;
    }
    if (!returnTo) return;
    pushReturn_ = *returnTo;
    AdjustParams push{.obj = unit,
                      .start = unit->position(),
                      .terminalPos = terminalPos,
                      .terminal = battleField_->cellCentre(terminalPos),
                      .beginTime = app().clock.now(),
                      .time = time};
    switchBattle(S_ADJUST, {.adjust = std::move(push)});
}

void BattleScene::updatePush() {
    const std::optional<AdjustParams>& push = smBattle_->params().adjust;
    if (push && !adjustFinished_ && push->action == "pushTo" && push->obj) {
        BattleUnit& unit = *push->obj;
        battleField_->cameraTo(unit.pos);
        // The unit belongs to the target cell from the first frame on, while moveTo slides only
        // its drawn point.
        unit.setPos(push->terminalPos);
        const double elapsed = app().clock.now() - push->beginTime;
        // A push with a time of 0 ends here, so the division below never sees a zero.
        if (elapsed >= push->time) {
            finishPush();
        } else {
            // After 50 of 200 ms the share is 0.25, which puts a slide from x 100 to x 180 at 120.
            const double share = elapsed / push->time;
            unit.moveTo({push->start.x + (push->terminal.x - push->start.x) * share,
                         push->start.y + (push->terminal.y - push->start.y) * share});
        }
    }
    // The step reported by finishPush may start scripts or change the state, so the push is left
    // only when the runner is idle and S_ADJUST is still current.
    if (adjustFinished_ && script_->isIdle() && smBattle_->inState(S_ADJUST)) leavePush();
}

void BattleScene::finishPush() {
    if (adjustFinished_) return;
    // Raised before onPosChanged, so that a new push begun from inside it does not land and report
    // this one again.
    adjustFinished_ = true;
    // A copy, because onPosChanged may lead to a switch that replaces the machine's params.
    const std::optional<AdjustParams> push = smBattle_->params().adjust;
    if (!push || !push->obj) return;
    push->obj->setPos(push->terminalPos);
    push->obj->moveTo(push->terminal);
    battleField_->sortLayer();
    push->obj->onPosChanged(push->terminalPos);
}

void BattleScene::leavePush() {
    switchBattle(pushReturn_, {.isRestore = true, .isTransition = true});
    // What arrived during the push is made now.
    if (const std::optional<BattleState> deferred = std::exchange(deferredAfterPush_, std::nullopt)) {
        switchBattle(*deferred);
    }
}

void BattleScene::restoreAfterPush(BattleState state) {
    // The state's change step ran when it was entered; only the player's touches come back.
    if (state != S_ROLE_ACTION_PROGRESS) return;
    const UnitPtr actor = actingRole();
    if (actor && !actor->isAuto && actor->mainState.inState(PS_M_ACTIVED)) battleField_->unlock();
}

void BattleScene::finishBattle(bool isWin) {
    if (isOver_ || !smBattle_) return;
    // Updates of S_ADJUST stop with the switch below, so the pushed unit is set down on its target
    // cell now. The parked state is dropped, as no turn follows.
    if (isAdjusting()) finishPush();
    deferredAfterPush_.reset();
    switchBattle(isWin ? S_BATTLE_FINISHED_WIN : S_BATTLE_FINISHED_FAILED);
}

}  // namespace gm
