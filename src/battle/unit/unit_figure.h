// What is seen of a battle unit: its body, its health bar with the icons on it, and the effects that play on it.
#pragma once

#include "battle/field/field_grid.h"
#include "battle/rules/combatant.h"
#include "common/ui/ui_progressbar.h"
#include "game/ui/spr_role.h"

namespace gm {

/// Its origin is the middle of the cell that it stands on.
class UnitFigure : public Group {
public:
    UnitFigure(App& app, const RoleData& roleData, Side side);

    RoleSpritePtr role;
    int dir = 1;  ///< 1 is left and -1 right, so a label drifts the way the unit faces when thrown by -dir.

    void setDir(Facing facing);
    void addEffect(const Effect& effect);
    void appendSprite(const std::string& name, Point at, bool dirLocked = false, int loops = AnimatedSprite::FOREVER,
                      bool toBack = false);
    void deleteSprite(std::string_view name) { role->deleteSprite(name); }

    /// Icons come from the sheet only; one that it lacks draws nothing.
    void appendStateIcon(const std::string& icon);
    void deleteStateIcon(std::string_view icon);
    void showHpBar(bool isShown) { pbHP_.node().isVisible = isShown; }
    bool isHpBarShown() const { return pbHP_.node().isVisible; }

    /// "" for the plain look, "filter.grayscale" for a unit that is done, "filter.bloom" for one that is struck.
    void setEffect(const std::string& name);
    /// Back to the look before the last change.
    void restoreEffect() { setEffect(role->lastEffectName); }
    /// The body flinches away from the way it faces.
    void recoil();

protected:
    void showHP(double hp, double maxHp);
    void showAttribute(std::string_view attribute);
    /// Stops the effects and the body.
    void clearFigure();

    App& app_;

private:
    void layOutStateIcons();

    ProgressBar pbHP_;
    std::vector<NodePtr> stateIcons_;  ///< Each has its icon's name as its id.
    std::shared_ptr<Group> effects_;   ///< The one-shot effects in front of the body.
    std::shared_ptr<Group> backEffects_;
};

}  // namespace gm
