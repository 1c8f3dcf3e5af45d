// Plays the real game at random against the real server, for as long as it is told, and fails on the first fault.
#include <iostream>

#include <fmt/format.h>

#include "command_line.h"
#include "soak/soak.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

/// For the sanitizers' reports, which end the process without a word of the run.
std::string runLine;
// Lives outside main because the death callback captures nothing, so it can read the count only
// from a global; soak counts into it during the run.
gm::SoakResult result;

}  // namespace

int main(int argc, char** argv) {
    using namespace gm;
    SoakOptions options;
    CLI::App commandLine(
        "Touches the real game at random, under the sanitizers when built with them, and fails on a "
        "crash, a leak, a script error, a save that will not load, or a screen with no way out.");
    commandLine.add_option("--seed", options.seed, "Repeats a run");
    commandLine.add_option("--touches", options.touches, "Stop after this many (0: no limit)");
    commandLine.add_option("--minutes", options.minutes, "Stop after this long (0: no limit)");
    commandLine.add_option("--from", options.from, "The save to start from: early, middle, late or empty")
        ->check(CLI::IsMember({"early", "middle", "late", "empty"}));

    return runProgram(commandLine, argc, argv, [&] {
        // With neither limit given, the run ends after 10,000 touches, even for an explicit
        // --touches 0. With --minutes 5 alone, touches stays 0 and only the clock limits the run;
        // with both, whichever comes first.
        if (options.touches == 0 && options.minutes == 0) options.touches = 10'000;
        std::cout << fmt::format("soak: seed {}, from {}", options.seed, options.from) << std::endl;
        // Set before the callback below is installed, which prints it when the process dies.
        runLine = fmt::format("seed {}, from {}", options.seed, options.from);
#if defined(__SANITIZE_ADDRESS__)
        __sanitizer_set_death_callback([] {
            // The counter holds finished steps, so the one under way is the next: after 41
            // finished, the report names touch 42.
            std::cerr << "soak failed at touch " << result.touches + 1 << " under the sanitizers, " << runLine << '\n';
        });
#endif
        // A fault during play comes back in result.failure, while options that make no run throw
        // out of this call.
        soak(options, result);
        if (result.failure) {
            std::cout << fmt::format("soak failed at touch {}, seed {}: {}", result.touches + 1, options.seed,
                                     *result.failure)
                      << std::endl;
            return EXIT_FAILURE;
        }
        std::cout << fmt::format("soak: {} touches clean, seed {}, from {}", result.touches, options.seed, options.from)
                  << std::endl;
        return EXIT_SUCCESS;
    });
}
