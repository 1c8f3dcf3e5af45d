// The options that the game and its tools share.
#pragma once

#include <CLI/CLI.hpp>

#include "launch_options.h"

namespace gm {

/// --lang and --size.
void addScreenOptions(CLI::App& commandLine, LaunchOptions& options);
/// Those, and --home, --seed, --server and --simulator.
void addLaunchOptions(CLI::App& commandLine, LaunchOptions& options);

/// Reads the command line and runs the program. A bad option prints the usage; a failure prints its one line and gives
/// exit code 1.
int runProgram(CLI::App& commandLine, int argc, char** argv, const std::function<int()>& program);

}  // namespace gm
