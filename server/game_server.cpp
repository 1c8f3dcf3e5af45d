#include "server/game_server.h"

#include <httplib.h>

#include <sys/socket.h>

#include <chrono>
#include <thread>

#include "base/error.h"
#include "server/context.h"

namespace gm {
namespace {

/// The largest body of any request: a picture. Each endpoint holds its own bodies to less.
constexpr std::size_t BODY_LIMIT = 8 * 1024 * 1024;
/// Requests that one connection may carry before the server closes it.
constexpr std::size_t KEEP_ALIVE_REQUESTS = 10000;
constexpr int INTERNAL_ERROR = 500;

Path contentFolder(const ServerOptions& options) {
    return options.content.empty() ? Path(SERVER_CONTENT) : options.content;
}

Path databaseFile(const ServerOptions& options) {
    if (options.data.empty()) fail("the server needs a data folder");
    std::filesystem::create_directories(options.data);
    return options.data / "gravenmoor.sqlite";
}

Path picturesFolder(const ServerOptions& options) {
    Path folder = options.data / "uploaded";
    std::filesystem::create_directories(folder);
    return folder;
}

/// For what the library refuses before any handler sees it.
std::string reasonFor(int status) {
    switch (status) {
        case NOT_FOUND: return "No such endpoint.";
        case TOO_LARGE: return "The request is too large.";
        case BAD_REQUEST: return "The request is malformed.";
        default: return fmt::format("Refused with status {}.", status);
    }
}

Routes allRoutes() {
    Routes routes;
    addStateRoutes(routes);
    addMarketRoutes(routes);
    addArenaRoutes(routes);
    addBoardRoutes(routes);
    addEventRoutes(routes);
    return routes;
}

}  // namespace

std::int64_t nowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string timeText(std::int64_t seconds) {
    const std::time_t time = seconds;
    std::tm parts{};
    gmtime_r(&time, &parts);
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
                       parts.tm_hour, parts.tm_min, parts.tm_sec);
}

class GameServer::Impl {
public:
    explicit Impl(ServerOptions options)
        : options_(std::move(options)),
          db_(databaseFile(options_)),
          content_(contentFolder(options_)),
          context_{options_, db_, content_, picturesFolder(options_), contentFolder(options_) / "pictures"} {
        seedArena(db_, content_);
        seedEvents(db_, content_);
        const std::size_t threads = static_cast<std::size_t>(std::max(1, options_.threads));
        http_.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
        http_.set_payload_max_length(BODY_LIMIT);
        http_.set_keep_alive_max_count(KEEP_ALIVE_REQUESTS);
        // Without the library's SO_REUSEPORT, so that a second server on the port fails instead of taking half of
        // the requests to a database of its own.
        http_.set_socket_options([this](int socket) {
            const int yes = 1;
            setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
            listener_ = socket;
        });
        // Replies are small: sent at once, they do not wait for the acknowledgement of the last one.
        http_.set_tcp_nodelay(true);
        for (Route& route : allRoutes()) add(std::move(route));
        http_.set_error_handler([](const httplib::Request&, httplib::Response& response) {
            if (response.body.empty()) response.set_content(reasonFor(response.status), "text/plain");
        });

        if (options_.port == 0) {
            port_ = http_.bind_to_any_port(options_.host);
        } else {
            port_ = http_.bind_to_port(options_.host, options_.port) ? options_.port : -1;
        }
        if (port_ <= 0) fail("cannot listen on {}:{}", options_.host, options_.port);
        // The library queues only five connections that wait to be accepted; beyond them a player's connection is
        // dropped and tried again a second later. Listening once more sets the queue's length.
        ::listen(listener_, SOMAXCONN);
        thread_ = std::thread([this] { http_.listen_after_bind(); });
        while (!http_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~Impl() { stop(); }

    int port() const { return port_; }
    const std::string& host() const { return options_.host; }

    void stop() {
        http_.stop();
        if (thread_.joinable()) thread_.join();
    }

private:
    void add(Route route) {
        auto handler = [this, route](const httplib::Request& request, httplib::Response& response) {
            answer(route, request, response);
        };
        if (route.method == Route::GET) http_.Get(route.path, handler);
        if (route.method == Route::POST) http_.Post(route.path, handler);
    }

    void answer(const Route& route, const httplib::Request& request, httplib::Response& response) const {
        Reply reply;
        try {
            reply = route.handler(context_, Query(request));
        } catch (const Refusal& refusal) {
            reply = {.status = refusal.status(), .body = refusal.what()};
        } catch (const std::exception& error) {
            // The message names tables and columns, never parameters: they are bound, not written into it.
            reply = {.status = INTERNAL_ERROR, .body = "The server failed."};
            log(fmt::format("{} {}: {}", request.method, request.path, error.what()));
        }
        response.status = reply.status;
        response.set_content(reply.body, reply.type);
        log(fmt::format("{} {} {}", request.method, request.path, reply.status));
    }

    void log(const std::string& line) const {
        if (options_.log) options_.log(line);
    }

    ServerOptions options_;
    Database db_;
    Content content_;
    Context context_;
    httplib::Server http_;
    std::thread thread_;
    int listener_ = -1;  ///< The listening socket.
    int port_ = 0;
};

GameServer::GameServer(ServerOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {}

GameServer::~GameServer() = default;

int GameServer::port() const {
    return impl_->port();
}

std::string GameServer::url() const {
    return fmt::format("http://{}:{}", impl_->host(), impl_->port());
}

void GameServer::stop() {
    impl_->stop();
}

}  // namespace gm
