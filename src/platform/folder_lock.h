// Keeps two running games from writing one save.
#pragma once

#include "base/file.h"

namespace gm {

/// Held until it is destroyed or the process ends, however it ends.
class FolderLock {
public:
    /// Makes the folder when it is missing. Throws when someone else holds it.
    explicit FolderLock(const Path& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int descriptor_ = -1;
};

}  // namespace gm
