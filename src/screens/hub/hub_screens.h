// The scenes and overlays of the hub and the adventure: tavern, roster, squad choice, world map, encounters, portals,
// quest log, stage point and bag.
#pragma once

namespace gm {

struct App;

void registerHubScreens(App& app);

}  // namespace gm
