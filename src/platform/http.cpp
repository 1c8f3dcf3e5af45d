/*
 * Runs libcurl transfers side by side on the thread that calls advance. send only queues a
 * transfer; advance drops the unwanted ones, lets libcurl work, notes which have ended and then
 * reports. libcurl's callbacks merely store bytes, headers and counts in the Transfer, so the
 * game's callbacks run after libcurl has returned and may send or cancel. A transfer stays listed
 * until it is closed, by its end or by cancel, or its owner dies; the next advance then destroys
 * it.
 */
#include "platform/http.h"

#include <curl/curl.h>

#include <algorithm>

#include "base/error.h"

namespace gm {
namespace {

constexpr const char* PROTOCOLS = "http,https";
constexpr long MAX_REDIRECTS = 5;
/// Replies are held in memory, so an endless one must be cut off.
constexpr std::size_t MAX_REPLY_BYTES = std::size_t{64} << 20;

bool isSameName(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return std::ranges::equal(a, b, {}, lower, lower);
}

// " text/html\r\n" starts at 1 and ends at 9, which gives 9 characters. Text that is blank
// throughout must leave early, as there is no last character to find.
std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == text.npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

bool isLoopback(std::string_view url) {
    if (!url.starts_with("http://") && !url.starts_with("https://")) return false;
    url.remove_prefix(url.find("//") + 2);
    // The colon keeps out longer host names that merely begin with localhost.
    return url.starts_with("127.0.0.1:") || url.starts_with("localhost:");
}

}  // namespace

std::optional<std::string> HttpResponse::header(std::string_view name) const {
    const auto found =
        std::ranges::find_if(headers, [&](const auto& header) { return isSameName(header.first, name); });
    if (found == headers.end()) return std::nullopt;
    return found->second;
}

/// One exchange. The library's callbacks only take notes; `report` tells the game.
class HttpClient::Transfer {
public:
    Transfer(CURLM* multi, TransferId id, Owner owner, HttpRequest request)
        : multi_(multi), id_(id), owner_(std::move(owner)), request_(std::move(request)), easy_(curl_easy_init()) {
        if (!easy_) fail("cannot start an HTTP transfer");
        setConnection();
        setContent();
        // A handle that libcurl refuses counts as ended at once, so its onDone still comes from a
        // later advance rather than from inside send.
        if (curl_multi_add_handle(multi_, easy_) != CURLM_OK) end(CURLE_FAILED_INIT);
    }
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    ~Transfer() {
        // libcurl may read the header list until the handle is gone, so the list goes last.
        curl_multi_remove_handle(multi_, easy_);
        curl_easy_cleanup(easy_);
        curl_slist_free_all(headers_);
    }

    TransferId id() const { return id_; }
    bool uses(const CURL* easy) const { return easy == easy_; }
    bool isWanted() const { return !isClosed_ && owner_.isAlive(); }
    void close() { isClosed_ = true; }

    void end(CURLcode result) {
        long status = 0;
        curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
        response_.status = static_cast<int>(status);
        // An exchange that broke off after its headers keeps its status, so 200 may stand beside
        // an error.
        if (result != CURLE_OK) response_.error = curl_easy_strerror(result);
        hasEnded_ = true;
    }

    void report() {
        if (isWanted() && done_ > reported_ && request_.onProgress) {
            reported_ = done_;
            request_.onProgress(static_cast<double>(done_), static_cast<double>(all_));
        }
        // onProgress may have cancelled this very transfer, so ask again.
        if (!isWanted() || !hasEnded_) return;
        // Closed before the call, so that onDone runs once and isBusy no longer counts this
        // transfer within it.
        close();
        if (request_.onDone) request_.onDone(response_);
    }

private:
    void setConnection() {
        curl_easy_setopt(easy_, CURLOPT_URL, request_.url.c_str());
        curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, PROTOCOLS);
        curl_easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, PROTOCOLS);
        curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy_, CURLOPT_MAXREDIRS, MAX_REDIRECTS);
        // 30 seconds become 30000; to libcurl, 0 means no limit.
        curl_easy_setopt(easy_, CURLOPT_TIMEOUT_MS, static_cast<long>(request_.timeout * 1000));
        curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
        // Otherwise cancelling waits for a name lookup that is still running.
        curl_easy_setopt(easy_, CURLOPT_QUICK_EXIT, 1L);
        // A proxy named by the environment cannot reach a server on this machine.
        if (isLoopback(request_.url)) curl_easy_setopt(easy_, CURLOPT_NOPROXY, "*");
    }

    void setContent() {
        if (request_.body) {
            // libcurl keeps this pointer without copying, so the body must stay put in request_
            // until the handle is gone. The explicit size lets the body hold zero bytes.
            curl_easy_setopt(easy_, CURLOPT_POSTFIELDS, request_.body->data());
            curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request_.body->size()));
        }
        for (const std::string& header : request_.headers) {
            // A line break would begin another header: "A: 1\r\nB: 2" sends just "A: 1".
            const std::string firstLine = header.substr(0, header.find_first_of("\r\n"));
            headers_ = curl_slist_append(headers_, firstLine.c_str());
        }
        curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headers_);
        curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &Transfer::onBytes);
        curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(easy_, CURLOPT_HEADERFUNCTION, &Transfer::onHeaderLine);
        curl_easy_setopt(easy_, CURLOPT_HEADERDATA, this);
        curl_easy_setopt(easy_, CURLOPT_XFERINFOFUNCTION, &Transfer::onCounts);
        curl_easy_setopt(easy_, CURLOPT_XFERINFODATA, this);
        // libcurl calls onCounts only while its progress meter is switched on.
        curl_easy_setopt(easy_, CURLOPT_NOPROGRESS, 0L);
    }

    static std::size_t onBytes(char* bytes, std::size_t /*one*/, std::size_t count, void* self) {
        std::string& body = static_cast<Transfer*>(self)->response_.body;
        // A reply of exactly 67108864 bytes passes; one more ends the transfer with a write error.
        if (body.size() + count > MAX_REPLY_BYTES) return CURL_WRITEFUNC_ERROR;
        body.append(bytes, count);
        return count;
    }

    /// Every reply begins with its status line: a redirect's headers give way to those of the next reply.
    static std::size_t onHeaderLine(char* bytes, std::size_t /*one*/, std::size_t count, void* self) {
        auto& headers = static_cast<Transfer*>(self)->response_.headers;
        const std::string_view line(bytes, count);
        // The first colon splits, so a value may hold more of them; the blank line after the
        // headers has none and is skipped.
        const std::size_t colon = line.find(':');
        if (line.starts_with("HTTP/")) {
            headers.clear();
        } else if (colon != line.npos) {
            headers.emplace_back(trimmed(line.substr(0, colon)), trimmed(line.substr(colon + 1)));
        }
        return count;
    }

    static int onCounts(void* self, curl_off_t toReceive, curl_off_t received, curl_off_t toSend, curl_off_t sent) {
        Transfer& transfer = *static_cast<Transfer*>(self);
        transfer.done_ = transfer.request_.reportsUpload ? sent : received;
        transfer.all_ = transfer.request_.reportsUpload ? toSend : toReceive;
        return 0;
    }

    CURLM* multi_;
    TransferId id_;
    Owner owner_;
    HttpRequest request_;
    CURL* easy_;
    curl_slist* headers_ = nullptr;
    HttpResponse response_;
    curl_off_t done_ = 0, all_ = 0, reported_ = 0;
    bool hasEnded_ = false;
    bool isClosed_ = false;
};

HttpClient::HttpClient() {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) fail("cannot start the HTTP client");
    multi_ = curl_multi_init();
}

HttpClient::~HttpClient() {
    // Each Transfer takes its handle out of multi_, so they must go while it still exists.
    transfers_.clear();
    curl_multi_cleanup(multi_);
    curl_global_cleanup();
}

HttpClient::TransferId HttpClient::send(Owner owner, HttpRequest request) {
    transfers_.push_back(std::make_shared<Transfer>(multi_, nextId_, std::move(owner), std::move(request)));
    return nextId_++;
}

void HttpClient::cancel(TransferId id) {
    for (const auto& transfer : transfers_) {
        // Just a mark, as this may be called from a callback of that same transfer; the next
        // advance destroys it.
        if (transfer->id() == id) transfer->close();
    }
}

void HttpClient::advance() {
    std::erase_if(transfers_, [](const auto& transfer) { return !transfer->isWanted(); });
    if (transfers_.empty()) return;
    int running = 0;
    curl_multi_perform(multi_, &running);
    collectEnded();
    // A callback may send, which grows transfers_ under the loop; what it adds reports from the
    // next advance on.
    const auto snapshot = transfers_;
    for (const auto& transfer : snapshot) transfer->report();
}

void HttpClient::collectEnded() {
    int queued = 0;
    while (const CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        for (const auto& transfer : transfers_) {
            if (transfer->uses(message->easy_handle)) transfer->end(message->data.result);
        }
    }
}

bool HttpClient::isBusy() const {
    return std::ranges::any_of(transfers_, &Transfer::isWanted);
}

void HttpClient::waitForNews(int milliseconds) {
    // Sleeps even when no transfer is under way.
    curl_multi_poll(multi_, nullptr, 0, milliseconds, nullptr);
}

}  // namespace gm
