// The game in a desktop window.
#include "application.h"
#include "command_line.h"
#include "common/log.h"
#include "config.h"
#include "game/app.h"
#include "platform/main_loop.h"
#include "platform/window.h"

int main(int argc, char** argv) {
    using namespace gm;
    LaunchOptions options = {.console = Log::standardOutput};
    CLI::App commandLine("Gravenmoor, a turn-based tactical role-playing game.");
    commandLine.set_version_flag("--version", APP_VERSION);
    addLaunchOptions(commandLine, options);

    return runProgram(commandLine, argc, argv, [&] {
        // Fills in the desktop's size only where none is set, so a size already in the options
        // wins.
        if (!options.pixelSize) options.pixelSize = Window::sizeForDesktop();
        const SystemClock clock;
        // The clock is declared before the application that uses it, and so outlives it: locals
        // are destroyed in reverse order.
        Application application(clock, options);
        MainLoop(application.app().platform).run();
        return EXIT_SUCCESS;
    });
}
