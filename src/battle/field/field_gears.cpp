/*
 * Places gears on the cells of a battlefield and takes them away again. Placing one settles its
 * cell, shows its sprite through the grid, sends its start script and, when a unit that it reacts
 * to already stands there, its reach script; the gear joins gearList after that. Lookups return
 * copies, so a caller's gear outlives later changes to the list.
 */
#include "battle/field/field_gears.h"
#include "game/app.h"

#include "battle/field/battle_field.h"
#include "battle/unit/obj_role.h"
#include "game/mgr_game.h"

namespace gm {
namespace {

constexpr std::string_view ANY_SIDE = "all";

}  // namespace

bool PlacedGear::isTriggeredBy(Side side) const {
    return record->trigger_style == ANY_SIDE || record->trigger_style == sideName(side);
}

void FieldGears::addGear(std::string_view gearId, Cell cell, bool exact) {
    const GearRecord& record = field_.app().mgr_game.gearData.at(gearId);
    if (exact) {
        // Checked before the erase below, so that a refused cell leaves the gears that already lie
        // on the field untouched.
        if (!field_.contains(cell)) fail("the gear {} cannot lie on {},{}, outside the field", gearId, cell.x, cell.y);
        std::erase_if(gearList, [&](const PlacedGear& gear) { return gear.pos == cell; });
    } else {
        const std::optional<Cell> free = field_.getAvailabledPos(cell);
        if (!free) return;
        cell = *free;
    }
    // Made only now that the cell is settled: a chest asked for on 3,6 but put on 3,7 becomes
    // 3_7_chest.
    const PlacedGear gear{&record, cell, fmt::format("{}_{}_{}", cell.x, cell.y, gearId)};

    AnimatedSprite& sprite = field_.showCellSprite(record.layer, cell);
    sprite.setAnimation(record.sprite.spr);
    sprite.moveTo({record.sprite.x, record.sprite.y});
    sprite.play(record.sprite.loop);

    if (!record.on_init_script.empty()) {
        field_.battleEvent(field_event::CallGearScript{record.on_init_script, gearContext(gear)});
    }
    // Nobody steps onto a gear that appears underfoot, so its reach script has to be sent from
    // here.
    const UnitPtr standing = field_.getRoleByPos(cell);
    if (!record.on_reach_script.empty() && standing && gear.isTriggeredBy(standing->style)) {
        standing->isMoved = true;
        HookContext context = gearContext(gear);
        context.target = standing;
        field_.battleEvent(field_event::CallGearScript{record.on_reach_script, std::move(context)});
        standing->reachedGearSid = gear.sid;
    }
    gearList.push_back(gear);
}

void FieldGears::removeGear(std::string_view sid) {
    for (auto gear = gearList.rbegin(); gear != gearList.rend();) {
        if (gear->sid != sid) {
            ++gear;
            continue;
        }
        // The sprite stays in its cell group, stopped and hidden; showCellSprite shows the same
        // one again for the next gear there.
        if (const auto sprite = getGearSpriteByPos(gear->record->layer, gear->pos)) {
            sprite->stop();
            sprite->isVisible = false;
        }
        // In A, B, C with B erased, erase returns C, and the reverse iterator made from that
        // points at A, the next to visit.
        gear = std::reverse_iterator(gearList.erase(std::next(gear).base()));
    }
}

std::optional<PlacedGear> FieldGears::getGearByPos(Cell cell) const {
    const auto found = std::ranges::find_if(gearList, [&](const PlacedGear& gear) { return gear.pos == cell; });
    if (found == gearList.end()) return std::nullopt;
    return *found;
}

std::optional<PlacedGear> FieldGears::getGearBySid(std::string_view sid) const {
    const auto found = std::ranges::find_if(gearList, [&](const PlacedGear& gear) { return gear.sid == sid; });
    if (found == gearList.end()) return std::nullopt;
    return *found;
}

std::shared_ptr<AnimatedSprite> FieldGears::getGearSpriteByPos(int layer, Cell cell) const {
    const CellGroup* group = field_.findCellGroup(layer, cell);
    return group ? group->spr : nullptr;
}

HookContext FieldGears::gearContext(const PlacedGear& gear) const {
    return {.pos = gear.pos,
            .gearId = gear.record->id,
            .gearSid = gear.sid,
            .gearSprite = getGearSpriteByPos(gear.record->layer, gear.pos)};
}

}  // namespace gm
