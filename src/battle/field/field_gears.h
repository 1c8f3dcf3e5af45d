// The traps, hearts and chests that lie on a battlefield.
#pragma once

#include "battle/field/events.h"

namespace gm {

class BattleField;
struct GearRecord;

struct PlacedGear {
    const GearRecord* record = nullptr;
    Cell pos;
    std::string sid;  ///< "3_7_chest".

    /// Whether units of that side set it off.
    bool isTriggeredBy(Side side) const;
};

class FieldGears {
public:
    explicit FieldGears(BattleField& field) : field_(field) {}

    std::vector<PlacedGear> gearList;

    /// On the nearest free cell, or not at all when there is none; with `exact`, on that very cell in place of what
    /// lies there. Throws for an unknown gear, and for an exact cell outside the grid.
    void addGear(std::string_view gearId, Cell cell, bool exact = false);
    void removeGear(std::string_view sid);
    std::optional<PlacedGear> getGearByPos(Cell cell) const;
    std::optional<PlacedGear> getGearBySid(std::string_view sid) const;
    /// Null when the cell has none on that layer.
    std::shared_ptr<AnimatedSprite> getGearSpriteByPos(int layer, Cell cell) const;
    /// What every script of that gear runs with.
    HookContext gearContext(const PlacedGear& gear) const;

private:
    BattleField& field_;
};

}  // namespace gm
