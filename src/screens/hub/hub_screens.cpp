#include "screens/hub/hub_screens.h"

#include "screens/tavern/scn_tavern.h"

namespace gm {

void registerHubScreens(App& app) {
    addScreen<TavernScene>(app, "scn_tavern");
}

}  // namespace gm
