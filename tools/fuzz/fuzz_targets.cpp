/*
 * Maps names to the fuzz entry points and supplies the resource folder and scratch folders that
 * they work with.
 */
#include "fuzz_targets.h"

#include <array>
#include <cstdlib>

#include "base/error.h"

namespace gm {
namespace {

constexpr std::array TARGETS = {
    FuzzTarget{"save", fuzzSave},
    FuzzTarget{"reply", fuzzReply},
    FuzzTarget{"pair_list", fuzzPairList},
    FuzzTarget{"script", fuzzScript},
    FuzzTarget{"battlefield", fuzzBattlefield},
    FuzzTarget{"request", fuzzRequest},
};

// On Linux this is usually a file system held in memory.
constexpr const char* IN_MEMORY = "/dev/shm";

}  // namespace

const FuzzTarget* findFuzzTarget(std::string_view name) {
    for (const FuzzTarget& target : TARGETS) {
        if (target.name == name) return &target;
    }
    // A found target points into the constant table, so it stays valid for the whole run.
    return nullptr;
}

Path fuzzResources() {
    return GAME_RESOURCES;
}

FuzzScratch::FuzzScratch() {
    std::error_code ignored;
    // The error code keeps a missing folder from throwing; the temporary directory is used
    // instead.
    const Path parent =
        std::filesystem::is_directory(IN_MEMORY, ignored) ? Path(IN_MEMORY) : std::filesystem::temp_directory_path();
    std::string pattern = parent / "gravenmoor-fuzz-XXXXXX";
    if (!mkdtemp(pattern.data())) fail("cannot make {}", pattern);
    path_ = pattern;
}

FuzzScratch::~FuzzScratch() {
    // With an error code a failed removal is ignored, where an exception leaving a destructor
    // would end the process.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace gm
