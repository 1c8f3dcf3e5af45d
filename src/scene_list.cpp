#include "scene_list.h"

#include "battle/scene/battle_scenes.h"
#include "flitter/flitter_screens.h"
#include "game/app.h"
#include "game/overlays/hero_overlays.h"
#include "online/online_scenes.h"
#include "screens/console/console_screens.h"
#include "screens/front/front_screens.h"
#include "screens/hub/hub_screens.h"

namespace gm {

// Each folder lists its own scenes; this is the one place that knows all the folders.
void registerScenes(App& app) {
    registerHeroOverlays(app);
    registerBattleScenes(app);
    registerFrontScreens(app);
    registerConsoleScreens(app);
    registerFlitterScreens(app);
    registerHubScreens(app);
    registerOnlineScenes(app);
}

}  // namespace gm
