/*
 * Runs the command line inside the test with its output captured, and checks the exit codes: 0 for
 * help, 1 for a program that fails, 2 for a bad option.
 */
#include "command_line.h"

#include <gmock/gmock.h>

#include "base/error.h"

namespace gm {
namespace {

using testing::HasSubstr;

struct Outcome {
    int code;
    std::string output, errors;
};

Outcome launch(std::vector<std::string> arguments, const std::function<int()>& program) {
    LaunchOptions options;
    CLI::App commandLine("Test");
    addLaunchOptions(commandLine, options);
    // The program's name takes the first place, which the parser does not read as an option.
    arguments.insert(arguments.begin(), "gravenmoor");
    std::vector<char*> argv;
    // argv points into the strings of arguments, which must not change from here on.
    for (std::string& argument : arguments) argv.push_back(argument.data());

    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int code = runProgram(commandLine, static_cast<int>(argv.size()), argv.data(), program);
    std::string output = testing::internal::GetCapturedStdout();
    return {code, std::move(output), testing::internal::GetCapturedStderr()};
}

TEST(CommandLine, ABadOptionPrintsTheUsageAndAFailureItsOneLine) {
    const auto neverRun = [] {
        ADD_FAILURE() << "the program ran";
        return 0;
    };
    for (const auto& arguments : std::vector<std::vector<std::string>>{
             {"--size", "100x9999"}, {"--lang", "fr"}, {"--server", "moor.example"}, {"--bogus"}}) {
        const Outcome outcome = launch(arguments, neverRun);
        EXPECT_EQ(outcome.code, 2) << arguments[0];
        // None of the bad arguments contains --simulator, so finding it shows that the usage was
        // printed.
        EXPECT_THAT(outcome.errors, HasSubstr("--simulator")) << arguments[0];
    }
    EXPECT_EQ(launch({"--help"}, neverRun).code, 0);

    // The language is a valid one, so the program runs and the failure is its own.
    const Outcome failed = launch({"--lang", "ja"}, []() -> int { fail("lang/lang_ja.jsn: syntax error"); });
    EXPECT_EQ(std::pair(failed.code, failed.errors), std::pair(1, std::string("lang/lang_ja.jsn: syntax error\n")));
}

}  // namespace
}  // namespace gm
