// The hidden developer console.
#pragma once

namespace gm {

struct App;

/// pop_console.
void registerConsoleScreens(App& app);

}  // namespace gm
