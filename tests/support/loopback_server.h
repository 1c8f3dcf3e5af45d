// A game server on loopback whose answers a test chooses by path, and which notes what it was sent.
#pragma once

#include <httplib.h>

#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "fmt/format.h"

namespace gm {

class LoopbackServer {
public:
    struct Answer {
        int status = 200;
        std::string body;
        int delayMs = 0;  ///< How long the server thinks before it answers, for a slow server.
    };

    LoopbackServer() {
        server_.Get(".*", [this](const auto& request, auto& response) { handle(request, response); });
        server_.Post(".*", [this](const auto& request, auto& response) { handle(request, response); });
        url = fmt::format("http://127.0.0.1:{}", server_.bind_to_any_port("127.0.0.1"));
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackServer() {
        server_.stop();
        thread_.join();
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    /// A request that the server received: its path and its parameters, from the query and the form body alike.
    struct Request {
        std::string path;
        std::multimap<std::string, std::string> params;

        /// "" when the request has no such parameter.
        std::string param(const std::string& name) const {
            const auto found = params.find(name);
            return found == params.end() ? "" : found->second;
        }
    };

    /// Paths without an answer get 404. A path followed by one parameter, as in "/arena_op?op=restore", answers only
    /// requests with that value, and comes before the answer of the path alone.
    void answer(const std::string& path, Answer answer) {
        const std::lock_guard lock(mutex_);
        answers_[path] = std::move(answer);
    }
    /// The paths of the requests so far, in order.
    std::vector<std::string> paths() {
        const std::lock_guard lock(mutex_);
        return paths_;
    }

    /// The whole targets (path and query) of the requests so far, in order.
    std::vector<std::string> targets() {
        const std::lock_guard lock(mutex_);
        return targets_;
    }

    /// The bodies of the requests so far, in order: a POST's form parameters, "" for a GET.
    std::vector<std::string> bodies() {
        const std::lock_guard lock(mutex_);
        return bodies_;
    }

    /// Every request so far, in order.
    std::vector<Request> requests() {
        const std::lock_guard lock(mutex_);
        return requests_;
    }

    std::string url;

private:
    /// The answer for one parameter's value, else the one for the path.
    const Answer* answerFor(const httplib::Request& request) const {
        for (const auto& [name, value] : request.params) {
            if (const auto found = answers_.find(request.path + "?" + name + "=" + value); found != answers_.end())
                return &found->second;
        }
        const auto found = answers_.find(request.path);
        return found == answers_.end() ? nullptr : &found->second;
    }

    void handle(const httplib::Request& request, httplib::Response& response) {
        std::optional<Answer> answer;
        {
            const std::lock_guard lock(mutex_);
            paths_.push_back(request.path);
            targets_.push_back(request.target);
            bodies_.push_back(request.body);
            requests_.push_back({request.path, {request.params.begin(), request.params.end()}});
            if (const Answer* found = answerFor(request)) answer = *found;
        }
        if (answer && answer->delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(answer->delayMs));
        response.status = answer ? answer->status : 404;
        if (answer) response.set_content(answer->body, "application/json");
    }

    httplib::Server server_;
    std::thread thread_;
    std::mutex mutex_;
    std::map<std::string, Answer> answers_;
    std::vector<std::string> paths_;
    std::vector<std::string> targets_;
    std::vector<std::string> bodies_;
    std::vector<Request> requests_;
};

/// For a fixture that starts the game on this server: list it before the game's base, so that it is built first.
struct WithLoopbackServer {
    LoopbackServer server;
};

}  // namespace gm
