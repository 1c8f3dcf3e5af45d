/*
 * Reads and writes whole files through POSIX descriptors. A write fills a sibling file, flushes it
 * and only then renames it over the target, so the old bytes stay in place until the new ones are
 * complete on disk.
 */
#include "base/file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace gm {
namespace {

class Descriptor {
public:
    // The mode 0644 matters only when O_CREAT makes the file; O_CLOEXEC closes the descriptor when
    // the process runs another program.
    Descriptor(const Path& path, int flags) : number_(::open(path.c_str(), flags | O_CLOEXEC, 0644)) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (isOpen()) ::close(number_);
    }

    bool isOpen() const { return number_ >= 0; }
    int number() const { return number_; }

private:
    int number_;
};

bool writeToDisk(const Path& path, std::string_view bytes) {
    const Descriptor file(path, O_WRONLY | O_CREAT | O_TRUNC);
    if (!file.isOpen()) return false;
    while (!bytes.empty()) {
        // One call may take only part of the bytes; the loop sends the rest, and retries after a
        // signal interrupts.
        const ssize_t written = ::write(file.number(), bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR) return false;
        if (written > 0) bytes.remove_prefix(written);
    }
    return ::fsync(file.number()) == 0;
}

}  // namespace

std::optional<std::string> readFile(const Path& path) {
    const Descriptor file(path, O_RDONLY);
    if (!file.isOpen()) return std::nullopt;
    std::string bytes;
    char chunk[1 << 16];
    // Zero means the end of the file, so an empty file gives an empty string, not nullopt.
    while (const ssize_t count = ::read(file.number(), chunk, sizeof chunk)) {
        if (count < 0 && errno != EINTR) return std::nullopt;
        if (count > 0) bytes.append(chunk, count);
    }
    return bytes;
}

bool writeFileAtomically(const Path& path, std::string_view bytes) {
    const Path sibling = Path(path) += ".new";
    if (!writeToDisk(sibling, bytes) || ::rename(sibling.c_str(), path.c_str()) != 0) {
        ::unlink(sibling.c_str());
        return false;
    }
    // The rename itself survives a power cut only once the folder has reached the disk too.
    if (const Descriptor folder(path.parent_path(), O_RDONLY | O_DIRECTORY); folder.isOpen()) ::fsync(folder.number());
    return true;
}

bool isSafeRelativePath(std::string_view path) {
    // The explicit length keeps the zero byte in the set; without it the view would end at the
    // backslash.
    constexpr std::string_view FORBIDDEN("\\\0", 2);
    return !path.starts_with('/') && path.find("..") == path.npos && path.find_first_of(FORBIDDEN) == path.npos;
}

}  // namespace gm
