// What the battle scene makes of the field's events.
#include "base/number.h"
#include "battle/rules/targeting.h"
#include "battle/scene/battle_hud.h"
#include "battle/scene/scn_battle.h"
#include "battle/unit/obj_role.h"
#include "common/log.h"
#include "common/mgr_lang.h"
#include "common/ui/ui_label.h"
#include "game/mgr_game.h"
#include "game/script/mgr_script.h"

namespace gm {
namespace {

// The buffs need not run out for a formation to end: checkBattleArray removes them itself when the
// formation changes.
constexpr double FORMATION_BUFF_TURNS = 99;
constexpr const char* NO_FORMATION = "battlearray_none";

// Joins several lambdas into one callable, from which std::visit picks by the type of the event.
// An event type that no lambda accepts is a compile error, so a new event cannot be forgotten
// here.
template <class... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};
// Spelled out for compilers that do not yet deduce an aggregate's arguments by themselves.
template <class... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

}  // namespace

bool BattleScene::onBattleFieldEvent(const BattleFieldEvent& event) {
    try {
        // All handlers must return the same type for std::visit, so those without an answer of
        // their own are followed by a comma and true. Only onRoleMoved can answer false by itself.
        return std::visit(
            Overloaded{
                [this](const field_event::RoleMoved& moved) { return onRoleMoved(moved); },
                [this](const field_event::RoleActionFinished& finished) {
                    return onRoleActionFinished(finished), true;
                },
                [this](const field_event::CheckBattleArray&) { return checkBattleArray(), true; },
                [this](const field_event::RoleDead& dead) { return onRoleDead(dead), true; },
                [this](const field_event::RoleHurt& hurt) { return onRoleHurt(hurt), true; },
                [this](const field_event::CastSkill& cast) { return onCastSkill(cast), true; },
                [this](const field_event::Touched& touched) { return onTouched(touched), true; },
                [this](const field_event::Aim& aim) { return onAim(aim), true; },
                [this](const field_event::RoleAimed& aimed) { return onRoleAimed(aimed), true; },
                [this](const field_event::RoleFocused& focused) { return showInfoPanel(focused.role), true; },
                [this](const field_event::FocusTo& focus) { return onFocusTo(focus), true; },
                [this](const field_event::RevealActionButton& reveal) { return onRevealActionButton(reveal), true; },
                [this](const field_event::HideActionButton&) { return skillButtons_->removeAll(), true; },
                [this](const field_event::ChooseSkillTarget& choose) { return onChooseSkillTarget(choose), true; },
                [this](const field_event::CallBuffScript& hook) {
                    // Buff scripts have the info panel refreshed once they finish; gear scripts,
                    // in the next handler, do not.
                    return runHookScript(hook.script, hook.context, true), true;
                },
                [this](const field_event::CallGearScript& hook) {
                    return runHookScript(hook.script, hook.context, false), true;
                },
            },
            event);
    } catch (const std::exception& error) {
        app().log.error("a battlefield event failed:", error.what());
        // A handler that throws gives the same answer as a gear that stops the unit, so a sender
        // must be ready for false from any event.
        return false;
    }
}

// Moves and gears

bool BattleScene::onRoleMoved(const field_event::RoleMoved& event) {
    // Called for a cell a unit comes to. A gear on the cell decides the answer and may run its
    // reach script; a cell without one is where the leave script of the gear reached before
    // becomes due.
    if (!event.role) return true;
    BattleField& field = *battleField_;
    BattleUnit& unit = *event.role;
    const std::optional<PlacedGear> gear = field.getGearByPos(event.cell);
    if (gear && gear->record) {
        const GearRecord& record = *gear->record;
        // A gear that this side does not trigger has no effect on the unit, which keeps its
        // isMoved and reachedGearSid as they were.
        if (!gear->isTriggeredBy(unit.style)) return true;
        // A gear that cannot stop a unit and can be passed through is skipped on the way, but
        // takes effect when the move ends on it.
        if (!event.isEnd && !record.can_stop && record.can_pass_through) return true;
        unit.isMoved = true;
        if (!record.on_reach_script.empty()) {
            HookContext context = field.gearContext(*gear);
            context.target = context.from = event.role;
            context.pos = event.cell;
            runHookScript(record.on_reach_script, context, false);
            // Remembered by sid, so that a later cell without a gear can still find whose leave
            // script to run.
            unit.reachedGearSid = gear->sid;
        }
        // True lets the move go on; a gear with can_stop gives false even when it has no script.
        return !record.can_stop;
    }
    if (unit.reachedGearSid.empty()) return true;
    const std::optional<PlacedGear> left = field.getGearBySid(unit.reachedGearSid);
    if (!left || !left->record || left->record->on_leave_script.empty()) return true;
    const HookContext context{.pos = event.cell,
                              .gearId = left->record->id,
                              .gearSprite = field.getGearSpriteByPos(left->record->layer, event.cell)};
    // Cleared before the script starts, so one arrival leads to one leave script at most, even if
    // the script itself moves the unit.
    unit.reachedGearSid.clear();
    runHookScript(left->record->on_leave_script, context, false);
    return true;
}

// Turns

void BattleScene::onRoleActionFinished(const field_event::RoleActionFinished& event) {
    if (isOver_ || turnEnded_ || !smBattle_) return;
    const UnitPtr actor = actingRole();
    if (!actor) return;
    // Only the unit whose turn it is ends it, unless it has died and cannot.
    if (event.role != actor && actor->isAvailabled()) return;
    // During an adjustment the state to judge by is the one kept in pushReturn_, not the one the
    // state machine is in.
    const BattleState state = isAdjusting() ? pushReturn_ : smBattle_->currentState().value_or(S_BEFORE_BATTLE);
    // An event that comes before the unit's action or after its end is ignored, so it cannot end a
    // turn that is not running.
    if (state != S_ROLE_ACTION_BEFORE_BEGIN && state != S_ROLE_ACTION_BEGAN && state != S_ROLE_ACTION_PROGRESS) return;
    if (event.role) showInfoPanel(event.role);
    if (isAdjusting()) {
        // The switch must wait until the adjustment is done, so the wanted state is left in
        // deferredAfterPush_. With turnEnded_ set, further finish events return at the top.
        turnEnded_ = true;
        deferredAfterPush_ = S_ROLE_ACTION_ENDED;
        return;
    }
    switchBattle(S_ROLE_ACTION_ENDED);
}

// Brings the team's buffs in line with the formation the field finds now. While the id stays the
// same nothing is removed or added, so the check can be repeated freely without stacking buffs or
// renewing their duration. On a change, the old formation's buffs go from all members before the
// new ones are given.
void BattleScene::checkBattleArray() {
    BattleField& field = *battleField_;
    const std::optional<BattleArray> array = field.getBattleArray();
    // An empty id stands for no formation, whether none was found or the one found has no record.
    const std::string id = array && array->record ? array->record->id : "";
    if (id != currentBattleArray_) {
        for (int slot = 1; slot <= TEAM_MEMBER_COUNT; ++slot) {
            const UnitPtr member = field.getPlayerByIdx(slot);
            if (!member) continue;
            // The loop goes over a copy, because removeBuff may change the member's own list on
            // the way.
            for (const Buff& buff : std::vector(member->buffs)) {
                const BuffRecord* record = app().mgr_game.buffData.find(buff.id);
                if (record && record->is_battle_array_buff) member->removeBuff(buff.id);
            }
        }
        currentBattleArray_.clear();
        if (!id.empty()) {
            currentBattleArray_ = id;
            for (int place = 1; place <= TEAM_MEMBER_COUNT; ++place) {
                // The formation's team list gives the slot that fills each place, and its buffs
                // are listed by place. If team[0] is 3, the member in slot 3 gets buffs[0], not
                // buffs[2].
                const UnitPtr member = field.getPlayerByIdx(array->team[place - 1]);
                if (!member) continue;
                member->addBuff(
                    {.id = array->record->buffs[place - 1], .from = member, .duration = FORMATION_BUFF_TURNS});
            }
        }
    }
    TuiObject& indicator = tui().node("asBattleArray_none");
    // The record can be read here because a non-empty id is only ever taken from one that exists.
    indicator.setAnimation(id.empty() ? NO_FORMATION : array->record->ani);
    indicator.play();
}

void BattleScene::onRoleDead(const field_event::RoleDead& event) {
    // Only enemies count. Each death raises the tally for its career and then runs the battle's
    // enemy_killed script, in that order.
    if (!event.role || event.role->style != Side::Enemy) return;
    ++kill_record_[event.role->roleData.career];
    script_->run(parseScript(battleField_->script.enemy_killed));
}

void BattleScene::onRoleHurt(const field_event::RoleHurt& event) {
    if (!event.role) return;
    // The rounding is for the log line alone; the event's own amount is not changed.
    const std::string amount = numberText(roundHalfUp(event.dmg));
    // An event of any style but these two leaves no line in the log.
    if (event.style == "dmg") {
        log(app().mgr_lang.getString(
            "text.role_response_dmg",
            {roleName(*event.role), amount, app().mgr_lang.getString("caption." + event.dmgStyle)}));
    } else if (event.style == "heal") {
        log(app().mgr_lang.getString("text.role_response_heal", {roleName(*event.role), amount}));
    }
}

void BattleScene::onCastSkill(const field_event::CastSkill& event) {
    if (!event.from || !event.target) return;
    log(app().mgr_lang.getString("text.cast_skill", {roleName(*event.from), roleName(*event.target),
                                                     app().mgr_lang.getString("skill." + event.skillId + ".name")}));
}

void BattleScene::onTouched(const field_event::Touched& event) {
    if (!smBattle_->inState(S_ROLE_ACTION_PROGRESS)) return;
    const UnitPtr unit = battleField_->getRoleByPos(event.cell);
    const UnitPtr focused = battleField_->getFocusedRole();
    // The focused unit is left out, so touching it does not cover the field with its sheet; a
    // touch on an empty cell does nothing either.
    if (unit && unit != focused) showRoleSheet(unit);
}

// Aims and casts

UnitPtr BattleScene::choosingCaster() const {
    // The common gate of onAim and onRoleAimed. The caster must be the acting unit, on the ground
    // and choosing a target, so a further tap during its jump finds no caster and cannot cast
    // twice.
    const UnitPtr caster = actingRole();
    if (!caster || !caster->isActing() || caster->isJumping()) return nullptr;
    if (!caster->secondaryState.inState(PS_S_ACTION_CHOOSE_TARGET)) return nullptr;
    return caster;
}

void BattleScene::onAim(const field_event::Aim& event) {
    const UnitPtr caster = choosingCaster();
    if (!caster) return;
    const SkillRecord* skill = app().mgr_game.skillData.find(caster->currentSkillId);
    // Skills aimed at a unit leave here and are cast by onRoleAimed, which in turn skips those
    // aimed at the ground. One tap can raise both events without two casts.
    if (!skill || !skill->aim_target_style.blank) return;
    // From x 4, a cell at x 6 turns the caster right; one at x 4 or less turns it left.
    caster->setDir(caster->pos.x < event.cell.x ? Facing::Right : Facing::Left);
    hideChoiceControls();
    const Cell aimed = event.cell;
    if (skill->move_style == "jump") {
        const std::weak_ptr<BattleUnit> jumper = caster;
        // The cast waits for the landing. By then the unit may be gone or unable to act, or the
        // battle over, so these are tested again before castAt.
        caster->jumpTo(aimed, Owner(lifetime_).guard([this, jumper, skill, aimed] {
            const UnitPtr landed = jumper.lock();
            if (!landed || isOver_ || !landed->isAvailabled()) return;
            castAt(landed, *skill, aimed);
            battleField_->focusObj(landed);
        }));
        return;
    }
    castAt(caster, *skill, aimed);
}

void BattleScene::castAt(const UnitPtr& caster, const SkillRecord& skill, Cell aimed) {
    std::vector<UnitPtr> units =
        battleField_->getTargetListByRange(caster->pos, aimed, skill.target_range, skill.targe_dir_rotate);
    // Units with isAlly set stay in the list whatever their side; the target rule sorts out only
    // the rest.
    std::erase_if(units, [&](const UnitPtr& unit) {
        return !unit->isAlly && !passesTargetRule(skill, caster->style, unit->style);
    });
    // The cast goes ahead even when the list is empty, since a skill aimed at the ground needs
    // nobody there.
    caster->beginCast(
        {.skillData = &skill, .to = std::move(units), .targets = blankCells(skill, aimed), .aimPos = aimed});
}

void BattleScene::onRoleAimed(const field_event::RoleAimed& event) {
    if (!smBattle_->inState(S_ROLE_ACTION_PROGRESS) || !event.role) return;
    const UnitPtr caster = choosingCaster();
    if (!caster) return;
    const SkillRecord* skill = app().mgr_game.skillData.find(caster->currentSkillId);
    // A skill aimed at the ground was cast by the aim itself.
    if (!skill || skill->aim_target_style.blank) return;
    const Cell aimed = event.role->pos;
    // The range is laid around the aimed unit's cell, so its neighbours can be struck along with
    // it.
    std::vector<UnitPtr> units =
        battleField_->getTargetListByRange(caster->pos, aimed, skill->target_range, skill->targe_dir_rotate);
    std::erase_if(units, [&](const UnitPtr& unit) {
        return !passesHpCondition(*skill, *unit) || !passesTargetRule(*skill, caster->style, unit->style);
    });
    // When the rules leave nobody to strike, the action is finished without a cast.
    if (units.empty()) {
        caster->secondaryState.switchState(PS_S_FINISHED);
        return;
    }
    // The caster turns to the first unit that will be struck, which need not be the one aimed at.
    caster->setDir(caster->pos.x < units.front()->pos.x ? Facing::Right : Facing::Left);
    hideChoiceControls();
    caster->beginCast(
        {.skillData = skill, .to = std::move(units), .targets = blankCells(*skill, aimed), .aimPos = aimed});
}

void BattleScene::onFocusTo(const field_event::FocusTo& event) {
    TuiObject& layout = tui();
    // Hidden before any check, so each early return below leaves no stale move controls behind.
    layout.node("btnCancelMove").isVisible = false;
    layout.node("lblMoveHint").isVisible = false;
    if (!smBattle_->inState(S_ROLE_ACTION_PROGRESS)) return;
    // Only the unit whose turn it is moves, whoever a script has shown meanwhile.
    const UnitPtr unit = actingRole();
    if (!unit || !unit->isActing()) return;
    if (!unit->secondaryState.inState({PS_S_IDLE, PS_S_SELECTED, PS_S_MOVE_SELECTED})) return;
    BattleField& field = *battleField_;
    // The state changes before the cell is tested, so a tap outside the selected cells also ends
    // in PS_S_MOVE_SELECTED, with no new aim.
    unit->secondaryState.switchState(PS_S_MOVE_SELECTED);
    if (!field.isSelect(event.cell)) return;
    // A move takes two taps. The first on (3, 2) aims there and draws the path; a second on (3, 2)
    // starts the move, while one on another selected cell only aims anew.
    if (field.aimPos() == event.cell) {
        unit->secondaryState.switchState(PS_S_MOVE);
        return;
    }
    field.aim(event.cell);
    field.createMovePath(unit->pos, event.cell);
    layout.node("btnCancelMove").isVisible = true;
    layout.node("lblMoveHint").isVisible = true;
}

void BattleScene::onRevealActionButton(const field_event::RevealActionButton& event) {
    hideChoiceControls();
    if (!smBattle_->inState(S_ROLE_ACTION_PROGRESS) || isOver_) return;
    const UnitPtr actor = actingRole();
    if (!actor || event.role != actor) return;
    // The buttons belong to the unit whose turn it is, which takes the focus back from whoever had it.
    battleField_->clearAllFocusedState();
    actor->isFocused = true;
    showInfoPanel(actor);
    // Where the names need a taller bar, what it now covers of the unit's reach comes back into view.
    if (skillButtons_->reveal(event.skills, battleField_->allowItemUse())) {
        // The bar shrinks to its empty height when reveal clears the old buttons, so it counts as
        // grown whenever the new names need more than that, even if the bar was as tall a moment
        // ago.
        battleField_->bringIntoView({{actor->pos}, battleField_->selectedCells()}, CameraMove::Centre);
    }
}

void BattleScene::onChooseSkillTarget(const field_event::ChooseSkillTarget& event) {
    const UnitPtr actor = actingRole();
    if (!actor || event.role != actor) return;
    TuiObject& layout = tui();
    layout.node("btnCancelSkill").isVisible = true;
    layout.node("lblHint").isVisible = true;
    // Choosing a target replaces choosing a move, so the move's controls give way to the skill's.
    layout.node("btnCancelMove").isVisible = false;
    layout.node("lblMoveHint").isVisible = false;
    layout.label("lblHint").setTextParams({app().mgr_lang.getString("skill." + actor->currentSkillId + ".name")});
    // The nearest unit that the skill can be aimed at comes into view, should it stand off the screen, and with it
    // the caster and the skill's reach as far as the screen holds them.
    const SkillRecord* skill = app().mgr_game.skillData.find(actor->currentSkillId);
    // The hint is already in place by now; without a record only the camera stays where it is.
    if (!skill) return;
    BattleField& field = *battleField_;
    UnitPtr nearest;
    const auto distance = [&](const UnitPtr& unit) {
        return std::abs(unit->pos.x - actor->pos.x) + std::abs(unit->pos.y - actor->pos.y);
    };
    for (const UnitPtr& unit : field.roles) {
        // The actor itself is no candidate, nor is a unit outside the cells now selected.
        if (unit == actor || !unit->isAvailabled() || !field.isSelect(unit->pos)) continue;
        if (!passesTargetRule(*skill, actor->style, unit->style)) continue;
        // Distance is counted along both axes: 3 across and 2 down make 5. Among equals the one
        // listed first in field.roles stays, because only a smaller distance replaces it.
        if (!nearest || distance(unit) < distance(nearest)) nearest = unit;
    }
    std::vector<std::vector<Cell>> shown;
    if (nearest) shown.push_back({nearest->pos});
    // The caster and the reach are added even when no target was found, so the camera still has
    // something to show.
    shown.push_back({actor->pos});
    shown.push_back(field.selectedCells());
    field.bringIntoView(shown, CameraMove::Centre);
}

void BattleScene::hideChoiceControls() {
    TuiObject& layout = tui();
    for (const char* control : {"btnCancelSkill", "btnCancelMove", "lblHint", "lblMoveHint"})
        layout.node(control).isVisible = false;
}

// Scripts

void BattleScene::runHookScript(const std::string& script, const HookContext& context, bool refreshPanel) {
    // Without a script runner the hook is dropped silently.
    if (!script_) return;
    if (!refreshPanel) return script_->run(script, context);
    // The script may have changed the unit on show, so the panel is filled again when it is done;
    // showInfoPanel still applies its own state checks.
    script_->run(script, context, Owner(lifetime_).guard([this] {
        if (infoPanel_ && infoPanel_->currentRole()) showInfoPanel(infoPanel_->currentRole());
    }));
}

}  // namespace gm
