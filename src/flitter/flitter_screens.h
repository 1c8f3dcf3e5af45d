// The bird game that the developer console opens.
#pragma once

namespace gm {

struct App;

/// flitter.pop_flitterbird.
void registerFlitterScreens(App& app);

}  // namespace gm
