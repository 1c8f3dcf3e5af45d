/*
 * Binds four screen classes to the names by which the app knows them, so a changed string must
 * change wherever that name is used.
 */
#include "game/overlays/hero_overlays.h"

#include "game/overlays/pop_recruit.h"
#include "game/overlays/pop_role_equipment.h"
#include "game/overlays/pop_role_info.h"
#include "game/overlays/pop_upgrade.h"

namespace gm {

void registerHeroOverlays(App& app) {
    addScreen<PopRecruit>(app, "pop_recruit");
    addScreen<PopRoleEquipment>(app, "pop_role_equipment");
    addScreen<PopRoleInfo>(app, "pop_role_info");
    addScreen<PopUpgrade>(app, "pop_upgrade");
}

}  // namespace gm
