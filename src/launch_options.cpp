/*
 * Supplies the default resource folder, which the build fixes through GAME_RESOURCES.
 */
#include "launch_options.h"

namespace gm {

Path builtInResources() {
    return GAME_RESOURCES;
}

}  // namespace gm
