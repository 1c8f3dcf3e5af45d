// HTTP transfers that run beside the game and never hold up a frame.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/lifetime.h"

namespace gm {

struct HttpResponse {
    std::string error;  ///< Why the exchange broke off; "" when it ended, whatever the status.
    int status = 0;
    std::string body;
    /// Those of the last reply, after any redirects, in the order they came.
    std::vector<std::pair<std::string, std::string>> headers;

    bool isSuccess() const { return error.empty() && status >= 200 && status < 300; }
    /// The value of the first header of that name, in any letter case.
    std::optional<std::string> header(std::string_view name) const;
};

struct HttpRequest {
    static constexpr double DEFAULT_TIMEOUT = 30;

    std::string url;                   ///< Only http and https are spoken; certificates are verified.
    std::optional<std::string> body;   ///< With a body it is a POST, without one a GET.
    std::vector<std::string> headers;  ///< "Name: value".
    double timeout = DEFAULT_TIMEOUT;  ///< Seconds of real time for the whole exchange.
    bool reportsUpload = false;        ///< Progress counts the bytes sent, not those received.
    /// `all` is 0 while it is not known.
    std::function<void(double done, double all)> onProgress;
    std::function<void(const HttpResponse&)> onDone;
};

/// Callbacks run only inside advance, and may send and cancel transfers.
class HttpClient {
public:
    using TransferId = int;

    HttpClient();
    ~HttpClient();

    /// The transfer is cancelled when its owner dies.
    TransferId send(Owner owner, HttpRequest request);
    /// No further callback runs. Harmless when the transfer is over.
    void cancel(TransferId id);

    /// Once a frame.
    void advance();
    /// Whether any transfer has yet to report its end.
    bool isBusy() const;
    /// Sleeps until the network has news, for at most that many real milliseconds. A game on a virtual clock calls
    /// this between frames while the client is busy, so as not to outrun the server.
    void waitForNews(int milliseconds);

private:
    class Transfer;
    void collectEnded();

    void* multi_;
    std::vector<std::shared_ptr<Transfer>> transfers_;
    TransferId nextId_ = 1;
};

}  // namespace gm
