// A fresh folder that is deleted with all it holds.
#pragma once

#include "base/file.h"

namespace gm {

class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const Path& path() const { return path_; }

private:
    Path path_;
};

}  // namespace gm
