// The game server: the market, the arena, the message board, events, server recipes and items, cloud saves and the
// launch report, over HTTP, kept in one SQLite file.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/file.h"

namespace gm {

struct ServerOptions {
    std::string host = "127.0.0.1";
    int port = 0;  ///< 0 takes a free one.
    Path data;     ///< The SQLite file and the uploaded pictures; made when missing.
    /// Moderation, rewards and the id "DEVELOPER" need it. While it is empty they are refused.
    std::string adminKey;
    /// The word that the game sends with cloud_get. While it is empty every download is refused.
    std::string cloudPassword;
    /// The content files: events, arena recipes, the arena field, house teams, server items and careers, texts.
    /// Empty takes the ones that come with the source.
    Path content;
    /// Players whose purchases and postings are refused, and who are told so.
    std::vector<std::string> banned;
    int threads = 64;  ///< Each open connection holds one while it is kept alive.
    /// One line per request: method, path and status, never the parameters, which hold passwords and keys.
    std::function<void(std::string_view line)> log;
};

/// Listens as soon as it is built and answers on threads of its own until stop.
class GameServer {
public:
    /// Throws when the port is taken or the data folder cannot be used.
    explicit GameServer(ServerOptions options);
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    int port() const;
    /// "http://HOST:PORT", for the game's --server.
    std::string url() const;
    /// Waits for the requests in hand. Calling it twice is harmless.
    void stop();

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace gm
