/*
 * Ties the bird game's overlay to its screen name.
 */
#include "flitter/flitter_screens.h"

#include "flitter/pop_flitterbird.h"

namespace gm {

void registerFlitterScreens(App& app) {
    addScreen<FlitterBirdOverlay>(app, "flitter.pop_flitterbird");
}

}  // namespace gm
