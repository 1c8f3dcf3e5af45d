// The entry points of fuzzing: one for each kind of input that reaches the game or the server from outside. The
// fuzzers call them with what they make up, and the tests with the inputs that once found a fault.
#pragma once

#include <string_view>

#include "base/file.h"

namespace gm {

/// Each entry point returns normally for an input that is read or cleanly refused, which is a gm::Error where the
/// game reads it and a Refusal where the server does. Anything else (another exception, a crash, a sanitizer report, a
/// hang) is a fault.
struct FuzzTarget {
    std::string_view name;
    void (*run)(std::string_view input);
};

/// Nothing for an unknown name.
const FuzzTarget* findFuzzTarget(std::string_view name);

void fuzzSave(std::string_view input);
void fuzzReply(std::string_view input);
void fuzzPairList(std::string_view input);
void fuzzScript(std::string_view input);
void fuzzBattlefield(std::string_view input);
void fuzzRequest(std::string_view input);

/// The "res" folder of this build.
Path fuzzResources();

/// A folder of its own, removed when the process ends normally. It lies in memory where the system has such a folder,
/// since saves and the server's database wait for each write to reach the disk.
class FuzzScratch {
public:
    FuzzScratch();
    FuzzScratch(const FuzzScratch&) = delete;
    FuzzScratch& operator=(const FuzzScratch&) = delete;
    ~FuzzScratch();

    const Path& path() const { return path_; }

private:
    Path path_;
};

}  // namespace gm
