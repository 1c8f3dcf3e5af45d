#include "platform/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/error.h"

namespace gm {

FolderLock::FolderLock(const Path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) fail("{}: {}", folder.string(), error.message());

    descriptor_ = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor_ < 0) fail("{}: {}", folder.string(), std::strerror(errno));
    // A file system that knows no locks is no reason to refuse to play.
    if (flock(descriptor_, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        close(descriptor_);
        fail("another game is already running on {}", folder.string());
    }
}

FolderLock::~FolderLock() {
    close(descriptor_);
}

}  // namespace gm
