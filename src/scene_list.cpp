#include "scene_list.h"

#include "game/app.h"

namespace gm {

// Each folder lists its own scenes; this is the one place that knows all the folders.
void registerScenes([[maybe_unused]] App& app) {}

}  // namespace gm
