// Requests to the game server, each named by the key of its endpoint.
#pragma once

#include <functional>
#include <map>

#include "base/file.h"
#include "base/lifetime.h"
#include "base/value.h"

namespace gm {

class BuildConfig;
class HttpClient;
class Log;

enum ConnResult {
    CONN_ERR = -1,    ///< The endpoint has no URL: the game has no server. Arrives before `request` returns.
    CONN_FAILED = 0,  ///< The network failed, a file transfer was refused, or the callback threw.
    CONN_OK = 1,      ///< The exchange ended. For GET and POST with any status: the caller judges the body.
    CONN_PROGRESS = 2
};

struct ConnEvent {
    ConnResult ret = CONN_FAILED;
    std::string reason;
    int status = 0;     ///< The HTTP status; 0 when no reply came.
    Value responseObj;  ///< Absent when the body is blank, not JSON, false or null.
    std::string response;
    double done = 0, all = 0;
    Path file;  ///< Where GET_FILE has stored the body.

    bool isFailure() const { return ret == CONN_ERR || ret == CONN_FAILED; }
};

enum class ConnMethod { GET, POST, GET_FILE, UPLOAD };

struct ConnRequest {
    std::string key;
    ConnMethod method = ConnMethod::GET;
    /// Fills the placeholders of the template "conn.<key>". {admin_key} is filled from the configuration.
    Record params;
    /// When it throws on CONN_OK or CONN_PROGRESS, it is called once more with CONN_FAILED.
    std::function<void(const ConnEvent&)> event;
    bool multi_process = false;  ///< Leaves a request that runs under the same key alone.
    /// UPLOAD needs both. GET_FILE defaults to "temp.xxx" in the temporary folder, and writes only on success.
    std::string filename;
    Path baseDirectory;
    std::optional<double> timeout;  ///< Seconds, for POST and UPLOAD.
    std::string contentType;        ///< Of an UPLOAD.
};

class Connection {
public:
    Connection(HttpClient& http, const BuildConfig& cfg, Log& log, Path temp);

    /// False when nothing was sent. The owner's death only silences the callback: the request still reaches the server.
    bool request(Owner owner, ConnRequest request);
    /// Cancels the newest request under the key, whose callback receives nothing more.
    void abort(std::string_view key);
    void abortAll();

private:
    HttpClient& http_;
    const BuildConfig& cfg_;
    Log& log_;
    Path temp_;
    std::map<std::string, int, std::less<>> transfers_;
    Lifetime lifetime_;
};

}  // namespace gm
