// A game server on loopback with fixed answers, for pages of the online screens.
#pragma once

#include <httplib.h>

#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace gm {

/// Answers each path with the body that a page gave it, and every other path with 404. Lives for the whole run, so
/// that replies still come while a page's picture is taken. A page that sets `usesServer` gets a game that knows it.
class CannedServer {
public:
    CannedServer() {
        const auto handle = [this](const httplib::Request& request, httplib::Response& response) {
            const std::lock_guard lock(mutex_);
            const auto found = bodies_.find(request.path);
            response.status = found == bodies_.end() ? 404 : 200;
            if (found != bodies_.end()) response.set_content(found->second, "application/json");
        };
        server_.Get(".*", handle);
        server_.Post(".*", handle);
        url_ = "http://127.0.0.1:" + std::to_string(server_.bind_to_any_port("127.0.0.1"));
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~CannedServer() {
        server_.stop();
        thread_.join();
    }
    CannedServer(const CannedServer&) = delete;
    CannedServer& operator=(const CannedServer&) = delete;

    /// The one of the run.
    static CannedServer& shared() {
        static CannedServer server;
        return server;
    }

    const std::string& url() const { return url_; }
    /// Forgets the answers of earlier pages.
    void serve(std::map<std::string, std::string> bodies) {
        const std::lock_guard lock(mutex_);
        bodies_ = std::move(bodies);
    }

private:
    httplib::Server server_;
    std::thread thread_;
    std::mutex mutex_;
    std::map<std::string, std::string> bodies_;
    std::string url_;
};

}  // namespace gm
