// The context that the game's screens receive: the services, and the game's own managers.
#pragma once

#include "common/services.h"

namespace gm {

struct App : Services {};

}  // namespace gm
