// A folder that lasts for one test.
#pragma once

#include <cstdlib>

#include "base/error.h"
#include "base/file.h"

namespace gm {

// Makes a uniquely named folder under the system's temporary directory when constructed, and
// removes it with all its contents when destroyed. Copying is deleted because two owners would
// each remove the same folder.
class ScratchFolder {
public:
    ScratchFolder() {
        // mkdtemp writes the chosen name over the six X's in place, so this must be a writable
        // string, and it holds the real path afterwards.
        std::string pattern = std::filesystem::temp_directory_path() / "gravenmoor-XXXXXX";
        if (!mkdtemp(pattern.data())) fail("cannot make {}", pattern);
        path_ = pattern;
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

    const Path& path() const { return path_; }

private:
    Path path_;
};

/// Makes the file's folder too.
inline void putFile(const Path& file, std::string_view bytes) {
    std::filesystem::create_directories(file.parent_path());
    if (!writeFileAtomically(file, bytes)) fail("cannot write {}", file.string());
}

}  // namespace gm
