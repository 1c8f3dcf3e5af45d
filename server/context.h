// What every handler works with, and the table of routes that it fills.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "server/content.h"
#include "server/database.h"
#include "server/game_server.h"
#include "server/request.h"

namespace gm {

struct Context {
    const ServerOptions& options;
    Database& db;
    const Content& content;
    Path pictures;         ///< Where uploaded pictures are kept.
    Path contentPictures;  ///< The pictures of the content's events, served beside them.
};

using Handler = std::function<Reply(const Context&, const Query&)>;

struct Route {
    enum Method { GET, POST };
    Method method;
    std::string path;
    Handler handler;
};
using Routes = std::vector<Route>;

void addStateRoutes(Routes& routes);
void addMarketRoutes(Routes& routes);
void addArenaRoutes(Routes& routes);
void addBoardRoutes(Routes& routes);
void addEventRoutes(Routes& routes);

/// Supplies the house defence teams of the content, keeping the scores that they have fought for.
void seedArena(Database& database, const Content& content);
/// Offers the content's events from now on, keeping the counts of those offered before.
void seedEvents(Database& database, const Content& content);

/// Unix seconds.
std::int64_t nowSeconds();
/// "2024-05-01 13:45:00", in UTC.
std::string timeText(std::int64_t seconds);

}  // namespace gm
