// The battle scene's entry in the scene list.
#pragma once

namespace gm {

struct App;

/// scn_battle and the battle's overlays.
void registerBattleScenes(App& app);

}  // namespace gm
