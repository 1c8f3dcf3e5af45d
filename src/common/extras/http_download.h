// A download into a file that goes on where an earlier, cut one stopped.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "base/file.h"
#include "base/lifetime.h"

namespace gm {

class HttpClient;
class Timers;

struct DownloadHeaders {
    int status = 0;
    std::vector<std::pair<std::string, std::string>> fields;
};

struct DownloadOptions {
    std::string url;
    std::string filename;     ///< A plain name or a path below `dir`.
    std::optional<Path> dir;  ///< The documents folder when not given.
    std::function<void(const DownloadHeaders&)> onHeader;
    /// Bytes in the file so far, of all that it will hold.
    std::function<void(double received, double total)> onProgress;
    std::function<void()> onFinished;
    std::function<void()> onError;
};

/// A file that is already there is taken for the start of the download, and only the rest is asked for. The whole file
/// that comes instead replaces it; any other answer than these, or one whose length is not known, leaves it alone.
/// Each download is tried again once, 100 ms after it fails or is cut off.
class Downloader {
public:
    static constexpr std::size_t CHUNK_SIZE = 32768;

    Downloader(HttpClient& http, Timers& timers, Path documents)
        : http_(http), timers_(timers), documents_(std::move(documents)) {}

    /// Ends in onFinished or onError, unless the owner dies first. A URL with a line break or a blank in it, or a name
    /// that leaves the folder, is refused with onError.
    void httpDownload(Owner owner, DownloadOptions options);

private:
    class Attempts;

    HttpClient& http_;
    Timers& timers_;
    Path documents_;
};

}  // namespace gm
