// Plays a drive file.
#include "base/error.h"
#include "command_line.h"
#include "common/log.h"
#include "drive/driver.h"
#include "drive/steps.h"

// The command line fills `options` and `file` by reference, so both must outlive the parsing and
// the callback that reads them.
int main(int argc, char** argv) {
    using namespace gm;
    LaunchOptions options;
    std::string file;
    CLI::App commandLine("Plays the steps in a file on the real game, without a window.");
    commandLine.add_option("FILE", file, "The steps, one a line")->required();
    commandLine.add_flag_callback(
        "--verbose", [&] { options.console = Log::standardOutput; }, "Print the developer output");
    addLaunchOptions(commandLine, options);

    return runProgram(commandLine, argc, argv, [&] {
        const auto steps = readFile(file);
        if (!steps) fail("{}: cannot be read", file);
        // Without --verbose the console option stays unset, and the Driver collects the output
        // itself.
        Driver driver(options);
        playSteps(driver, *steps, file);
        // Needed for the Exit event, which the destructor does not send. A step that fails throws
        // past this line.
        driver.exit();
        return EXIT_SUCCESS;
    });
}
