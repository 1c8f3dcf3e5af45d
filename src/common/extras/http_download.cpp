#include "common/extras/http_download.h"

#include <fmt/core.h>

#include <fstream>

#include "base/number.h"
#include "platform/http.h"
#include "platform/timers.h"

namespace gm {
namespace {

constexpr int MOST_ATTEMPTS = 2;
constexpr double RETRY_DELAY = 100;
constexpr double FINISH_DELAY = 100;
/// A large file on a slow line takes a while; a transfer that stalls for longer is cut and goes on at the next try.
constexpr double ATTEMPT_TIMEOUT = 600;
constexpr int STATUS_ALL = 200;
constexpr int STATUS_PART = 206;
constexpr int STATUS_RANGE_NOT_SATISFIABLE = 416;

/// A line break would let the URL write headers of its own, and a blank would end it early.
bool isSafeUrl(std::string_view url) {
    return url.find_first_of("\r\n ") == url.npos;
}

double sizeOf(const Path& file) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    return error ? 0 : static_cast<double>(size);
}

}  // namespace

/// The tries of one download, which its callbacks share.
class Downloader::Attempts : public std::enable_shared_from_this<Attempts> {
public:
    Attempts(HttpClient& http, Timers& timers, Owner owner, DownloadOptions options, Path target)
        : http_(http),
          timers_(timers),
          owner_(std::move(owner)),
          options_(std::move(options)),
          target_(std::move(target)) {}

    void start() {
        existing_ = sizeOf(target_);
        HttpRequest request{.url = options_.url, .timeout = ATTEMPT_TIMEOUT};
        if (existing_ > 0) request.headers.push_back(fmt::format("Range: bytes={:.0f}-", existing_));
        request.onDone = [self = shared_from_this()](const HttpResponse& response) { self->receive(response); };
        http_.send(owner_, std::move(request));
    }

    void fail() const {
        if (options_.onError) options_.onError();
    }

    /// Tries again, or gives up when that has been done.
    void retry() {
        if (++attempts_ >= MOST_ATTEMPTS) return fail();
        timers_.after(owner_, RETRY_DELAY, [self = shared_from_this()] { self->start(); });
    }

private:
    void receive(const HttpResponse& response) {
        if (response.status == 0) return retry();  // No server answered.
        if (options_.onHeader) {
            options_.onHeader({response.status, response.headers});
            if (!owner_.isAlive()) return;
        }
        if (response.status == STATUS_RANGE_NOT_SATISFIABLE && existing_ > 0) return finish();
        if (response.status != STATUS_ALL && response.status != STATUS_PART) return retry();
        const std::optional<double> length = parseNumber(response.header("Content-Length").value_or(""));
        if (!length || *length <= 0) return retry();

        const double start = response.status == STATUS_PART ? existing_ : 0;
        if (!write(response.body, start, start + *length)) return;
        if (static_cast<double>(response.body.size()) >= *length) return finish();
        retry();  // The transfer was cut off; the next try asks for the rest.
    }

    /// Writes chunk by chunk, and reports each. False when the owner is gone or the file cannot be written.
    bool write(std::string_view body, double received, double total) {
        std::ofstream file(target_, std::ios::binary | (received > 0 ? std::ios::app : std::ios::trunc));
        if (!file) {
            retry();
            return false;
        }
        for (std::size_t at = 0; at < body.size(); at += CHUNK_SIZE) {
            const std::string_view chunk = body.substr(at, CHUNK_SIZE);
            if (!file.write(chunk.data(), static_cast<std::streamsize>(chunk.size()))) {
                retry();
                return false;
            }
            received += static_cast<double>(chunk.size());
            if (!options_.onProgress) continue;
            options_.onProgress(received, total);
            if (!owner_.isAlive()) return false;
        }
        return true;
    }

    void finish() {
        timers_.after(owner_, FINISH_DELAY, [self = shared_from_this()] {
            if (self->options_.onFinished) self->options_.onFinished();
        });
    }

    HttpClient& http_;
    Timers& timers_;
    Owner owner_;
    DownloadOptions options_;
    Path target_;
    double existing_ = 0;
    int attempts_ = 0;
};

void Downloader::httpDownload(Owner owner, DownloadOptions options) {
    const bool isSafe = isSafeUrl(options.url) && isSafeRelativePath(options.filename) && !options.filename.empty();
    Path target = options.dir.value_or(documents_) / options.filename;
    const auto attempts = std::make_shared<Attempts>(http_, timers_, owner, std::move(options), std::move(target));
    if (!isSafe) return timers_.after(owner, 0, [attempts] { attempts->fail(); });
    attempts->start();
}

}  // namespace gm
