// The overlays that change or show one hero: hiring, dressing, the character sheet and spending upgrade points.
#pragma once

namespace gm {

struct App;

/// pop_recruit, pop_role_equipment (RoleSidParams), pop_role_info (RoleInfoParams) and pop_upgrade (RoleSidParams).
void registerHeroOverlays(App& app);

}  // namespace gm
