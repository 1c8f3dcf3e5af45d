/*
 * Runs the Downloader against a real HTTP server on loopback and checks the file it leaves, the
 * ranges it asks for and the callbacks it makes. The server answers on a thread of its own, so its
 * switches are atomic and its list of ranges is locked. The client side moves only when a test
 * advances the clock, the HTTP client and the timers. The rules under test: go on from the bytes
 * already on disk, try once more after a failure, and fall silent when the owner's lifetime ends.
 */
#include "common/extras/http_download.h"

#include <gmock/gmock.h>
#include <httplib.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "platform/http.h"
#include "platform/timers.h"
#include "support/scratch_folder.h"

namespace gm {
namespace {

using testing::ElementsAre;

/// Serves one file on loopback, honouring ranges, and can be told to cut the next transfer short or to answer
/// otherwise.
class FileServer {
public:
    explicit FileServer(std::string file) : file_(std::move(file)) {
        server_.Get("/moor.bin",
                    [this](const httplib::Request& request, httplib::Response& response) { serve(request, response); });
        // The port is bound before the thread starts, so the address is known here. The
        // constructor then waits until the server runs, so that the first request finds it
        // listening.
        url = fmt::format("http://127.0.0.1:{}/moor.bin", server_.bind_to_any_port("127.0.0.1"));
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~FileServer() {
        // Stopping makes the listening call return. Without it the join would wait for ever, and a
        // thread that is not joined ends the program when it is destroyed.
        server_.stop();
        thread_.join();
    }

    std::string url;
    std::atomic<std::size_t> cutAfter = 0;  ///< Sends no more than this of the next reply, when not 0.
    std::atomic<int> status = 0;            ///< Answers this, with a body of its own, when not 0.
    std::atomic<bool> ignoresRanges = false;

    std::vector<std::string> ranges() {
        // Returns a copy made under the lock, since the server thread may add to the list
        // meanwhile.
        const std::lock_guard lock(mutex_);
        return ranges_;
    }

private:
    void serve(const httplib::Request& request, httplib::Response& response) {
        {
            const std::lock_guard lock(mutex_);
            // Noted before any answer is chosen, so refused requests count as well. A request
            // without the header is noted as an empty text.
            ranges_.push_back(request.get_header_value("Range"));
        }
        if (status != 0) {
            response.status = status;
            response.set_content("not the file", "text/plain");
            return;
        }
        if (ignoresRanges) {
            // The library would cut the body to the range asked for; a server that does not know ranges sends it all.
            const_cast<httplib::Request&>(request).ranges.clear();
            response.set_content(file_, "application/octet-stream");
            return;
        }
        // A client that has the whole file asks from its end on, here bytes=100000- of 100,000
        // bytes, and there is nothing left to send.
        if (!request.ranges.empty() && request.ranges.front().first >= static_cast<ssize_t>(file_.size())) {
            response.status = 416;
            return;
        }
        // The provider sends what is asked for; cutting it short breaks the connection after that many bytes.
        const std::size_t limit = cutAfter.exchange(0);
        // The limit was taken by an exchange with 0, so it cuts this one reply and the next goes
        // through whole.
        response.set_content_provider(file_.size(), "application/octet-stream",
                                      [this, limit](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                          // Returning false breaks the connection. With a limit of
                                          // 40,000 a first call sends no further than byte 40,000,
                                          // and the call that starts there ends the transfer.
                                          if (limit > 0 && offset >= limit) return false;
                                          const std::size_t end =
                                              limit > 0 ? std::min(offset + length, limit) : offset + length;
                                          sink.write(file_.data() + offset, end - offset);
                                          return true;
                                      });
    }

    std::string file_;
    httplib::Server server_;
    std::thread thread_;
    std::mutex mutex_;
    std::vector<std::string> ranges_;
};

std::string moorFile() {
    std::string bytes(100'000, ' ');
    for (std::size_t at = 0; at < bytes.size(); ++at) bytes[at] = static_cast<char>('a' + at * 7 % 26);
    // The letters repeat every 26 bytes. Neither 40,000 nor 65,536, where the tests join two
    // parts, is a multiple of 26, so a rest taken from the start of the file would show.
    return bytes;
}

class ExtrasDownload : public ::testing::Test {
protected:
    /// Runs frames until the download ends.
    std::string download(DownloadOptions options = {}) {
        std::string ending;
        // Whatever a test leaves empty is filled in, so it names only what it is about.
        options.url = options.url.empty() ? server.url : options.url;
        options.filename = options.filename.empty() ? "moor.bin" : options.filename;
        options.onProgress = [this](double received, double total) { progress.emplace_back(received, total); };
        options.onHeader = [this](const DownloadHeaders& headers) { statuses.push_back(headers.status); };
        options.onFinished = [&] { ending = "finished"; };
        options.onError = [&] { ending = "error"; };
        downloader.httpDownload(lifetime, std::move(options));
        // The bound keeps a download that never ends from hanging the test: after 3000 frames of
        // 10 ms the ending is still empty and matches neither result.
        for (int frame = 0; ending.empty() && frame < MOST_FRAMES; ++frame) {
            clock.advance(FRAME);
            http.advance();
            timers.advance();
            // Waits in real time for the server thread, but only while a request is open. Pauses
            // kept by the timers pass on the virtual clock alone.
            if (http.isBusy()) http.waitForNews(FRAME);
        }
        return ending;
    }

    // Tells a file that is missing from one that is empty.
    std::string fileText() { return readFile(home.path() / "moor.bin").value_or("(none)"); }

    static constexpr double FRAME = 10;
    static constexpr int MOST_FRAMES = 3000;

    // Stands before the server, which is built from it.
    const std::string file = moorFile();
    FileServer server{file};
    ScratchFolder home;
    VirtualClock clock;
    HttpClient http;
    Timers timers{clock};
    Downloader downloader{http, timers, home.path()};
    Lifetime lifetime;
    std::vector<int> statuses;
    std::vector<std::pair<double, double>> progress;
};

TEST_F(ExtrasDownload, ResumesACutTransferWhereItStopped) {
    server.cutAfter = 40'000;
    EXPECT_EQ(download(), "finished");
    EXPECT_EQ(fileText(), file);
    // The first request has no range. The second starts at the first byte that did not arrive, and
    // its answer is 206 instead of 200.
    EXPECT_THAT(server.ranges(), ElementsAre("", "bytes=40000-"));
    EXPECT_THAT(statuses, ElementsAre(200, 206));
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), (std::pair<double, double>(100'000, 100'000)));
    // The total is that of the whole file from the first report on, and the last report shows that
    // the resumed part counts on top of what was there.
    EXPECT_EQ(progress.front().second, 100'000);
    for (const auto& [received, total] : progress) EXPECT_LE(received, total);
}

TEST_F(ExtrasDownload, GoesOnFromAPartThatIsThereAndKnowsAWholeFile) {
    putFile(home.path() / "moor.bin", file.substr(0, 65'536));
    // The part on disk makes even the first request ask for a range.
    EXPECT_EQ(download(), "finished");
    EXPECT_EQ(fileText(), file);
    EXPECT_THAT(server.ranges(), ElementsAre("bytes=65536-"));
    // Asked for the rest of a file that is whole, the server says there is none.
    EXPECT_EQ(download(), "finished");
    // The statuses of both downloads: 206 for the rest, then 416, which counts as finished and
    // leaves the file alone.
    EXPECT_THAT(statuses, ElementsAre(206, 416));
    EXPECT_EQ(fileText(), file);
}

TEST_F(ExtrasDownload, AWholeFileInsteadOfTheRestStartsAnew) {
    putFile(home.path() / "moor.bin", "stale bytes that are not the file");
    server.ignoresRanges = true;
    // The reply is a 200 with the whole file although a range was asked for, so it has to replace
    // the stale bytes. Added after them, it would give a file that is too long.
    EXPECT_EQ(download(), "finished");
    EXPECT_EQ(fileText(), file);
    EXPECT_THAT(statuses, ElementsAre(200));
}

TEST_F(ExtrasDownload, AnyOtherAnswerIsTriedOnceMoreThenFailsAndWritesNothing) {
    for (const int status : {404, 500, 302}) {
        // The list belongs to the fixture and would otherwise go on growing from one status to the
        // next.
        statuses.clear();
        server.status = status;
        putFile(home.path() / "moor.bin", "part");
        EXPECT_EQ(download(), "error") << status;
        // The body of the refusal must not end up in the file, and the part that was there stays
        // for a later try. The redirect is not followed either.
        EXPECT_EQ(fileText(), "part") << status;
        EXPECT_EQ(statuses.size(), 2u) << status;
    }
}

TEST_F(ExtrasDownload, AServerThatIsNotThereFailsAfterOneMoreTry) {
    EXPECT_EQ(download({.url = "http://127.0.0.1:1/moor.bin"}), "error");
    // No connection means no header to report, and no empty file is left behind.
    EXPECT_TRUE(statuses.empty());
    EXPECT_EQ(fileText(), "(none)");
}

TEST_F(ExtrasDownload, RefusesUrlsThatWouldWriteHeadersAndNamesThatLeaveTheFolder) {
    for (const std::string& url : {server.url + "\r\nX-Evil: 1", server.url + "\nHost: elsewhere", server.url + " x"}) {
        EXPECT_EQ(download({.url = url}), "error");
    }
    EXPECT_EQ(download({.filename = "../moor.bin"}), "error");
    // Each of these is refused before a request goes out, so the server has seen none.
    EXPECT_TRUE(server.ranges().empty());
    EXPECT_TRUE(statuses.empty());
}

TEST_F(ExtrasDownload, NothingIsCalledOnceTheOwnerHasGone) {
    bool isCalled = false;
    downloader.httpDownload(lifetime, {.url = server.url,
                                       .filename = "moor.bin",
                                       .onFinished = [&] { isCalled = true; },
                                       .onError = [&] { isCalled = true; }});
    // Ends before the first frame, so whatever the request brings in the 100 frames after it finds
    // no one to call.
    lifetime.end();
    for (int frame = 0; frame < 100; ++frame) {
        clock.advance(FRAME);
        http.advance();
        timers.advance();
    }
    EXPECT_FALSE(isCalled);
}

}  // namespace
}  // namespace gm
