// A game server on loopback that answers each path with a body of the test's choosing, and 404 otherwise.
#pragma once

#include <httplib.h>

#include <map>
#include <mutex>
#include <thread>

#include <fmt/format.h>

namespace gm {

class ItemServer {
public:
    ItemServer() {
        server_.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            const std::lock_guard lock(mutex_);
            if (request.path == LAUNCH_REPORT) return;
            paths_.push_back(request.path + (request.has_param("id") ? "?id=" + request.get_param_value("id") : ""));
            const auto body = bodies_.find(request.path);
            response.status = body == bodies_.end() ? 404 : 200;
            if (body != bodies_.end()) response.set_content(body->second, "application/octet-stream");
        });
        url = fmt::format("http://127.0.0.1:{}", server_.bind_to_any_port("127.0.0.1"));
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~ItemServer() {
        server_.stop();
        thread_.join();
    }
    ItemServer(const ItemServer&) = delete;
    ItemServer& operator=(const ItemServer&) = delete;

    void answer(const std::string& path, std::string body) {
        const std::lock_guard lock(mutex_);
        bodies_[path] = std::move(body);
    }
    /// What was asked for so far, with the id of an item request; the launch report is not counted.
    std::vector<std::string> paths() {
        const std::lock_guard lock(mutex_);
        return paths_;
    }

    std::string url;

private:
    static constexpr std::string_view LAUNCH_REPORT = "/touch";

    httplib::Server server_;
    std::thread thread_;
    std::mutex mutex_;
    std::map<std::string, std::string> bodies_;
    std::vector<std::string> paths_;
};

/// For fixtures that start the game against the server: a base, so that the server is up before the game.
struct WithItemServer {
    ItemServer server;
};

}  // namespace gm
