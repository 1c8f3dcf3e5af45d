// The commands that every script runner starts with: arithmetic on variables, and the player's items.
#pragma once

#include "game/script/command_set.h"

namespace gm {

struct App;

const CommandSet<App>& basicCommands();

}  // namespace gm
