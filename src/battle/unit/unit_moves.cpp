// A unit's cell, and the ways it changes: steps, blinks and jumps.
#include "battle/field/battle_field.h"
#include "battle/unit/obj_role.h"
#include "battle/unit/unit_states.h"
#include "game/app.h"
#include "platform/tweens.h"

namespace gm {
namespace {

constexpr double JUMP_TIME = 720, JUMP_HEIGHT = 40;
constexpr std::string_view LANDING_DUST = "dust";

void requireCell(const BattleField& field, Cell cell, std::string_view who) {
    if (!field.contains(cell)) fail("{}: the cell {},{} lies outside the field", who, cell.x, cell.y);
}

}  // namespace

// Changes only the cell and the drawing order; the node stays where it is drawn, unlike in
// blinkTo.
void BattleUnit::setPos(Cell cell) {
    pos = cell;
    field.sortLayer();
}

void BattleUnit::onPosChanged(Cell cell) {
    // The cell where the walk began is not a step, so it runs no hooks and sends no event.
    if (cell == states_->startPos) return;
    if (isAvailabled()) runBuffHooks(&BuffRecord::on_step_script, {.step = cell});
    // The last value is true when no path is left, which marks the final step. A false answer
    // clears the path, so the walk ends on this cell.
    const bool goesOn = send(field_event::RoleMoved{self(), cell, field.movePath().empty()});
    if (!goesOn) field.clearMovePath();
}

void BattleUnit::blinkTo(Cell cell) {
    requireCell(field, cell, sid);
    pos = cell;
    moveTo(field.cellCentre(cell));
    field.sortLayer();
    send(field_event::RoleMoved{self(), cell, true});
}

void BattleUnit::jumpTo(Cell cell, std::function<void()> onLanded) {
    // Checked before anything changes, so a bad cell leaves the unit standing as it was.
    requireCell(field, cell, sid);
    states_->isJumping = true;
    playAnimation("jump", 1);
    role->shadowSprite->isVisible = false;
    const std::weak_ptr<BattleUnit> weak = self();
    // The unit keeps its old cell until this runs. If it is gone by then, onLanded is not called
    // either.
    const auto land = [weak, cell, onLanded = std::move(onLanded)] {
        const UnitPtr unit = weak.lock();
        if (!unit) return;
        unit->states_->isJumping = false;
        unit->role->shadowSprite->isVisible = true;
        unit->blinkTo(cell);
        unit->field.burst(std::string(LANDING_DUST), unit->displayPos());
        // Asked after blinkTo, whose event may have changed the unit's state.
        if (unit->isAvailabled()) {
            unit->setAnimation("stand");
            unit->role->play(AnimatedSprite::FOREVER);
        }
        if (onLanded) onLanded();
    };
    app_.tweens.arc(*this, displayPos(), field.cellCentre(cell), JUMP_TIME, JUMP_HEIGHT, land);
}

}  // namespace gm
