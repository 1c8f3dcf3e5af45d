/*
 * Sends HTTP requests named by a key and reports their progress and result to the caller's
 * callback. The key selects a URL template from the configuration, the parameters fill it, and the
 * method decides how it becomes an HttpRequest. The HTTP response then passes through conclude,
 * which turns it into a ConnEvent, and the Reporter, which delivers it while the owner is alive.
 * Transfers are kept by key, so a new request can replace a running one.
 */
#include "common/conn.h"

#include <fmt/core.h>

#include "base/json.h"
#include "common/cfg.h"
#include "common/log.h"
#include "common/text_utils.h"
#include "platform/http.h"

namespace gm {
namespace {

constexpr double POST_TIMEOUT = 300;
constexpr std::string_view DEFAULT_DOWNLOAD = "temp.xxx";
constexpr std::string_view ADMIN_KEY = "admin_key";
constexpr std::string_view NAME_LETTERS = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_";

/// Hands a request's events to its callback, protected. URLs hold secrets, so only the key is ever logged.
class Reporter {
public:
    // Copies the key and the callback, because the reporter lives on in the HTTP callbacks after
    // the request is gone.
    Reporter(Owner owner, const ConnRequest& request, Log& log)
        : owner_(std::move(owner)), key_(request.key), callback_(request.event), log_(&log) {}

    void operator()(const ConnEvent& event) const {
        if (!callback_ || !owner_.isAlive()) return;
        try {
            callback_(event);
        } catch (const std::exception& error) {
            log_->error("reply not handled", key_, error.what());
            // A callback that throws on a reply or on progress is told of a failure instead. If it
            // throws on that too, the check ends the recursion.
            if (!event.isFailure()) (*this)({.ret = CONN_FAILED});
        }
    }

private:
    Owner owner_;
    std::string key_;
    std::function<void(const ConnEvent&)> callback_;
    Log* log_;
};

// Replaces each {name} with its encoded parameter and copies the rest one character at a time.
// With id = 7, "/u?id={id}&x={a-b}" gives "/u?id=7&x={a-b}", as "-" cannot be in a name. Inserted
// values are not scanned again, so braces in them stay plain text.
std::string fillTemplate(std::string_view rest, const Record& params) {
    std::string url;
    while (!rest.empty()) {
        const std::size_t close = rest.starts_with('{') ? rest.find_first_not_of(NAME_LETTERS, 1) : rest.npos;
        const bool isPlaceholder = close != rest.npos && rest[close] == '}';
        url += isPlaceholder ? urlencode(params[rest.substr(1, close - 1)]) : std::string(1, rest.front());
        rest.remove_prefix(isPlaceholder ? close + 1 : 1);
    }
    return url;
}

Value decodeReply(std::string_view body) {
    try {
        Value reply = decodeJson(body);
        // A reply of false and a body that is not JSON both end as an absent value; the raw text
        // is still in the event's response.
        return reply == Value(false) ? Value() : reply;
    } catch (const std::exception&) {
        return {};
    }
}

/// `file` is where a GET_FILE stores its body.
ConnEvent conclude(const HttpResponse& response, ConnMethod method, const Path& file) {
    if (!response.error.empty()) return {.ret = CONN_FAILED, .reason = response.error};
    const int status = response.status;
    const bool movesFile = method == ConnMethod::GET_FILE || method == ConnMethod::UPLOAD;
    // A bad HTTP status fails only file transfers. A GET or POST answered with 500 is still
    // CONN_OK, and its caller has to look at status.
    if (movesFile && !response.isSuccess()) {
        return {.ret = CONN_FAILED, .reason = fmt::format("HTTP status {}", status), .status = status};
    }
    if (method != ConnMethod::GET_FILE) {
        return {.ret = CONN_OK, .status = status, .responseObj = decodeReply(response.body), .response = response.body};
    }
    // Reached only by a GET_FILE with a successful status, so an error page never replaces a
    // stored file.
    if (!writeFileAtomically(file, response.body)) {
        return {.ret = CONN_FAILED, .reason = "The file cannot be written.", .status = status};
    }
    return {.ret = CONN_OK, .status = status, .file = file};
}

HttpRequest formPost(const std::string& url, const ConnRequest& request) {
    const std::vector<std::string> pieces = splitString(url, "?");
    return {.url = pieces.empty() ? "" : pieces[0],
            .body = pieces.size() > 1 ? pieces[1] : "",
            .headers = {"Content-Type: application/x-www-form-urlencoded", "Accept-Language: en-US"},
            .timeout = request.timeout.value_or(POST_TIMEOUT)};
}

std::optional<HttpRequest> fileUpload(const std::string& url, const ConnRequest& request, const Reporter& report) {
    // Nothing is reported here, while an unreadable file below is; in both cases no request is
    // made.
    if (request.filename.empty() || request.baseDirectory.empty()) return std::nullopt;
    auto bytes = readFile(request.baseDirectory / request.filename);
    if (!bytes) {
        report({.ret = CONN_FAILED, .reason = "The file cannot be read."});
        return std::nullopt;
    }
    const std::string type = request.contentType.empty() ? "application/octet-stream" : request.contentType;
    return HttpRequest{.url = url,
                       .body = std::move(bytes),
                       .headers = {"filename: " + request.filename, "Content-Type: " + type},
                       .timeout = request.timeout.value_or(HttpRequest::DEFAULT_TIMEOUT),
                       .reportsUpload = true};
}

std::optional<HttpRequest> exchangeFor(const std::string& url, const ConnRequest& request, const Reporter& report) {
    switch (request.method) {
        case ConnMethod::GET:
        case ConnMethod::GET_FILE: return HttpRequest{.url = url};
        case ConnMethod::POST: return formPost(url, request);
        case ConnMethod::UPLOAD: return fileUpload(url, request, report);
    }
    return std::nullopt;
}

}  // namespace

Connection::Connection(HttpClient& http, const BuildConfig& cfg, Log& log, Path temp)
    : http_(http), cfg_(cfg), log_(log), temp_(std::move(temp)) {}

// True means that the request was handed to the HTTP client, not that it succeeded. A key without
// an address is reported as CONN_ERR besides returning false.
bool Connection::request(Owner owner, ConnRequest request) {
    if (request.key.empty()) return false;
    // Cancels the earlier transfer of this key unless the caller allows several at once.
    if (!request.multi_process) abort(request.key);

    const Reporter report(std::move(owner), request, log_);
    const std::string urlTemplate = cfg_.text("conn." + request.key);
    if (urlTemplate.empty()) {
        report({.ret = CONN_ERR, .reason = "No url found."});
        return false;
    }
    // Set after the caller's parameters, so the configured value replaces one of the same name. It
    // reaches the URL only where the template names it.
    request.params.set(ADMIN_KEY, cfg_[ADMIN_KEY]);
    auto exchange = exchangeFor(fillTemplate(urlTemplate, request.params), request, report);
    if (!exchange) return false;

    // A plain GET reports its end only.
    if (request.method != ConnMethod::GET) {
        exchange->onProgress = [report](double done, double all) {
            report({.ret = CONN_PROGRESS, .done = done, .all = all});
        };
    }
    // Worked out for every method, though conclude writes to it only for GET_FILE. Without a name
    // or folder the download goes to the default file in the temp folder.
    const Path file = (request.baseDirectory.empty() ? temp_ : request.baseDirectory) /
                      (request.filename.empty() ? DEFAULT_DOWNLOAD : request.filename);
    // Everything is captured by value, since the reply comes after this call has returned.
    exchange->onDone = [report, file, method = request.method](const HttpResponse& response) {
        report(conclude(response, method, file));
    };
    transfers_[request.key] = http_.send(lifetime_, std::move(*exchange));
    return true;
}

void Connection::abort(std::string_view key) {
    // A finished transfer keeps its entry until the key is used again or aborted, so cancel may
    // get a handle whose transfer is already over.
    const auto found = transfers_.find(key);
    if (found == transfers_.end()) return;
    http_.cancel(found->second);
    transfers_.erase(found);
}

void Connection::abortAll() {
    for (const auto& [key, transfer] : transfers_) http_.cancel(transfer);
    transfers_.clear();
}

}  // namespace gm
