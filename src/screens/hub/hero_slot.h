// A hero's slot in the squad choice and in the bag's choose-hero panel: bust, name, career, level and a tick.
#pragma once

#include "common/ui/tui_object.h"
#include "game/ui/spr_role.h"

namespace gm {

/// The slots of a panel are named "layerHero" and their number, from 1.
inline constexpr std::string_view HERO_SLOT = "layerHero";
inline constexpr int HERO_SLOTS = 14;

/// Shows the hero in the slot, unticked; a locked hero shows a lock instead of the button. Returns the bust, which the
/// caller clears.
RoleSpritePtr fillHeroSlot(App& app, TuiObject& slot, const RoleData& hero, HelmetRule helmet);

/// The number of the slot that holds the node, or 0.
int heroSlotOf(const TuiObject& node);

/// The heroes of the computed team without the allies, in team order.
std::vector<RoleData> heroesWithoutAllies(std::vector<RoleData> team);

}  // namespace gm
