// Every scene and overlay of the game, by name.
#pragma once

namespace gm {

struct App;

void registerScenes(App& app);

}  // namespace gm
