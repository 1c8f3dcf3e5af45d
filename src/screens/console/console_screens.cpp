/*
 * Makes the console overlay known to the app as "pop_console".
 */
#include "screens/console/console_screens.h"

#include "screens/console/pop_console.h"

namespace gm {

void registerConsoleScreens(App& app) {
    addScreen<ConsoleOverlay>(app, "pop_console");
}

}  // namespace gm
