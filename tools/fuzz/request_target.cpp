// Requests to the server, handed to the route handlers without a socket. The input reads like a request:
//
//     /market_list?page=1
//     Content-Type: application/x-www-form-urlencoded
//
//     gc_id=p1&ver=2.1
//
// The first line is the path and its query, header lines follow up to an empty one, and the rest is the body, whose
// parameters count when it is a form, as the HTTP library has it.
#include <httplib.h>

#include <regex>

#include "fuzz_targets.h"
#include "server/context.h"

namespace gm {
namespace {

constexpr std::string_view FORM = "application/x-www-form-urlencoded";

struct ServerWorld {
    ServerWorld() {
        std::filesystem::create_directories(context.pictures);
        seedArena(db, content);
        seedEvents(db, content);
        addStateRoutes(routes);
        addMarketRoutes(routes);
        addArenaRoutes(routes);
        addBoardRoutes(routes);
        addEventRoutes(routes);
        for (const Route& route : routes) patterns.emplace_back(route.path);
    }

    FuzzScratch folder;
    ServerOptions options{.data = folder.path(), .adminKey = "fuzz-admin", .cloudPassword = "fuzz-cloud"};
    Database db{folder.path() / "gravenmoor.sqlite"};
    Content content{SERVER_CONTENT};
    Context context{options, db, content, folder.path() / "uploaded", Path(SERVER_CONTENT) / "pictures"};
    Routes routes;
    std::vector<std::regex> patterns;
};

/// Takes the next line off the front, without its line break.
std::string_view takeLine(std::string_view& rest) {
    const std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end == rest.npos ? rest.size() : end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    return line;
}

/// The request that the input stands for, filled as the HTTP library fills it; nothing for a path of no route.
const Route* readRequest(const ServerWorld& world, std::string_view input, httplib::Request& request) {
    const std::string_view target = takeLine(input);
    // The library answers a longer request line itself, before any route sees it.
    if (target.size() > CPPHTTPLIB_REQUEST_URI_MAX_LENGTH) return nullptr;
    const std::size_t question = target.find('?');
    request.path = std::string(target.substr(0, question));
    if (question != target.npos)
        httplib::detail::parse_query_text(std::string(target.substr(question + 1)), request.params);
    for (std::string_view line = takeLine(input); !line.empty(); line = takeLine(input)) {
        const std::size_t colon = line.find(':');
        if (colon == line.npos) continue;
        std::string_view value = line.substr(colon + 1);
        while (value.starts_with(' ')) value.remove_prefix(1);
        request.headers.emplace(std::string(line.substr(0, colon)), std::string(value));
    }
    request.body = std::string(input);

    for (std::size_t index = 0; index < world.routes.size(); ++index) {
        if (!std::regex_match(request.path, request.matches, world.patterns[index])) continue;
        const Route& route = world.routes[index];
        request.method = route.method == Route::GET ? "GET" : "POST";
        if (route.method == Route::POST && request.get_header_value("Content-Type").starts_with(FORM)) {
            httplib::detail::parse_query_text(request.body, request.params);
        }
        return &route;
    }
    return nullptr;
}

}  // namespace

void fuzzRequest(std::string_view input) {
    static ServerWorld world;
    httplib::Request request;
    const Route* route = readRequest(world, input, request);
    if (!route) return;
    try {
        (void)route->handler(world.context, Query(request));
    } catch (const Refusal&) {
    }
}

}  // namespace gm
