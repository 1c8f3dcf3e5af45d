/*
 * Fills a hero's slot from the hero's data, and finds the way back from a node to the number of
 * the slot around it. The slot's parts are looked up by name, so a layout that uses it must have
 * them all.
 */
#include "screens/hub/hero_slot.h"

#include "base/number.h"
#include "common/mgr_lang.h"
#include "common/text_utils.h"
#include "common/ui/ui_label.h"
#include "game/app.h"
#include "game/mgr_game.h"

namespace gm {
RoleSpritePtr fillHeroSlot(App& app, TuiObject& slot, const RoleData& hero, HelmetRule helmet) {
    RoleSpritePtr role = newRoleSprite(app, hero, {.helmet = helmet});
    slot.node("layerPortrait").insert(role);
    role->showPortrait();
    app.mgr_game.showRoleName(slot.label("lblName"), hero);
    slot.label("lblCareer").setText(app.mgr_lang.getString("career." + hero.career));
    // A level above MAX_LEVEL is only shown capped; the hero keeps its own.
    slot.label("lblLevel").setTextParams({static_cast<double>(std::min(hero.level, MAX_LEVEL))});
    slot.node("layerAttribute").insert(app.mgr_game.newItemSprite("icon_s_" + hero.attribute));
    slot.node("sprLocked").isVisible = hero.locked;
    slot.node("btnSelect").isVisible = !hero.locked;
    slot.node("sprCheck").isVisible = false;
    return role;
}

int heroSlotOf(const TuiObject& node) {
    // The walk starts at the parent, so a slot passed in itself does not match. The nearest slot
    // wins: a button inside "layerHero3" gives 3.
    for (TuiPtr above = node.parent_obj(); above; above = above->parent_obj()) {
        if (above->id.starts_with(HERO_SLOT)) return toInt(parseNumber(getSuffix(above->id, HERO_SLOT)).value_or(0));
    }
    return 0;
}

// The team is taken by value, so the caller's own list keeps its allies.
std::vector<RoleData> heroesWithoutAllies(std::vector<RoleData> team) {
    std::erase_if(team, [](const RoleData& hero) { return hero.isAlly; });
    return team;
}

}  // namespace gm
