#include <gtest/gtest.h>

#include "base/file.h"
#include "fuzz_targets.h"

namespace gm {
namespace {

/// Each input that once found a fault goes back through the entry point that found it, which reads it or refuses it
/// cleanly: a crash, a sanitizer report or any other exception fails the test.
TEST(FuzzCases, EachFoundFaultStaysMended) {
    const Path cases = "tests/fuzz_cases";
    for (const auto& folder : std::filesystem::directory_iterator(cases)) {
        if (!folder.is_directory()) continue;
        const FuzzTarget* target = findFuzzTarget(folder.path().filename().string());
        ASSERT_NE(target, nullptr) << "no fuzz target for " << folder.path();
        for (const auto& file : std::filesystem::directory_iterator(folder.path())) {
            SCOPED_TRACE(file.path().string());
            const std::optional<std::string> input = readFile(file.path());
            ASSERT_TRUE(input);
            EXPECT_NO_THROW(target->run(*input));
        }
    }
}

}  // namespace
}  // namespace gm
