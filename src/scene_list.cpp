#include "scene_list.h"

#include "game/app.h"
#include "screens/front/front_screens.h"

namespace gm {

// Each folder lists its own scenes; this is the one place that knows all the folders.
void registerScenes(App& app) {
    registerFrontScreens(app);
}

}  // namespace gm
