// The ways in which a server lets an online screen down, for tables of failure cases.
#pragma once

#include "common/cfg.h"
#include "game/app.h"
#include "support/loopback_server.h"

namespace gm {

struct ServerFault {
    enum class Kind { NoAddress, Down, Answers };

    std::string what;
    Kind kind = Kind::Answers;
    LoopbackServer::Answer answer;  ///< What the loopback server answers, for Answers.
};

/// No server configured, one that is down, error statuses with `errorBody` and with a page, and garbage. A slow
/// server is no failure until the screen gives up, so each screen tests it on its own.
inline std::vector<ServerFault> serverFaults(const std::string& errorBody) {
    using Kind = ServerFault::Kind;
    return {
        {"no address", Kind::NoAddress, {}},
        {"a server that is down", Kind::Down, {}},
        {"an error status", Kind::Answers, {.status = 500, .body = errorBody}},
        {"an error page", Kind::Answers, {.status = 404, .body = "<html><body>Not found</body></html>"}},
        {"garbage", Kind::Answers, {.body = "{\"list\": [{\"id\": "}},
    };
}

/// Points the requests of some keys at a fault, and back at the loopback server.
class FaultyServer {
public:
    FaultyServer(App& app, LoopbackServer& server, const std::vector<std::string>& keys) : app_(app), server_(server) {
        for (const std::string& key : keys) templates_.emplace_back(key, app.cfg["conn." + key]);
    }

    void apply(const ServerFault& fault) {
        for (const auto& [key, url] : templates_) app_.cfg.set("conn." + key, url);
        app_.cfg.setServer(fault.kind == ServerFault::Kind::Down ? CLOSED_PORT : server_.url);
        for (const auto& [key, url] : templates_) {
            if (fault.kind == ServerFault::Kind::NoAddress) app_.cfg.set("conn." + key, "");
            if (fault.kind == ServerFault::Kind::Answers) server_.answer("/" + key, fault.answer);
        }
    }
    /// The loopback server, answering well.
    void heal(const std::string& key, LoopbackServer::Answer answer) {
        apply({});
        server_.answer("/" + key, std::move(answer));
    }

private:
    static constexpr const char* CLOSED_PORT = "http://127.0.0.1:1";

    App& app_;
    LoopbackServer& server_;
    std::vector<std::pair<std::string, Value>> templates_;
};

}  // namespace gm
