// Events (battle stages that the server hands out, won and counted by players) and the recipes of server stores.
#include <algorithm>

#include "server/players.h"

namespace gm {
namespace {

// Serves the content's events page by page, counts the wins that players report, and hands out a
// store's recipes. The event records come from the content; the events table adds the time of the
// first offering and the total of wins, and event_completions notes who won which. seedEvents must
// run before wins are reported, because eventOp updates an event's row and does not create one.
constexpr std::size_t EVENTS_A_PAGE = 8;
constexpr std::size_t STORE_LIMIT = 32;

// Returns a pointer into the content's own list, or null for an unknown id, so it must not outlive
// that list.
const Value* findEvent(const Content& content, std::string_view id) {
    const auto found =
        std::ranges::find_if(content.events(), [id](const Value& event) { return event["id"] == Value(id); });
    return found == content.events().end() ? nullptr : &*found;
}

/// A picture of the content is named plainly there; the game fetches it from this server, by the address it used.
std::string pictureAddress(const Query& query, const std::string& picture) {
    // An empty name stays empty, and one that already holds a scheme is passed on as it is.
    if (picture.empty() || picture.find("://") != std::string::npos) return picture;
    return fmt::format("http://{}/uploaded/{}", query.header("Host"), picture);
}

struct EventCounts {
    std::int64_t offered = 0, completed = 0;
};

// An event without a row reads as 0 and 0.
EventCounts countsOf(SQLite::Database& db, std::string_view id) {
    SQLite::Statement select(db, "SELECT offered, completed FROM events WHERE event_id = ?");
    select.bind(1, std::string(id));
    if (!select.executeStep()) return {};
    return {select.getColumn(0).getInt64(), select.getColumn(1).getInt64()};
}

/// Each event is a whole battlefield record. `current` counts the events that the asker has won.
Reply getEvents(const Context& context, const Query& query) {
    const std::string id = senderId(context, query);
    // Page 2 starts at index 8 and ends before 16. A page past the end gives an empty list, not an
    // error.
    const std::size_t first = static_cast<std::size_t>(query.page() - 1) * EVENTS_A_PAGE;
    const List& events = context.content.events();
    List page;
    std::int64_t won = 0;
    context.db.read([&](SQLite::Database& db) {
        for (std::size_t i = first; i < events.size() && i < first + EVENTS_A_PAGE; ++i) {
            // A copy, so the fields set below do not change the content that other requests read.
            Record event = events[i].asRecord();
            const EventCounts counts = countsOf(db, event["id"].asText());
            event.set("completed_count", counts.completed);
            event.set("createtime", counts.offered);
            event.set("img", pictureAddress(query, event["img"].toText()));
            page.push_back(std::move(event));
        }
        // Not limited to the page shown, just as the count sent beside it is that of the whole
        // list.
        SQLite::Statement count(db, "SELECT COUNT(*) FROM event_completions WHERE gc_id = ?");
        count.bind(1, id);
        count.executeStep();
        won = count.getColumn(0).getInt64();
    });
    return Reply::json(Record{{"list", std::move(page)},
                              {"rec", Record{{"current", won}, {"count", static_cast<double>(events.size())}}}});
}

/// "mark": the sender won the event.
Reply eventOp(const Context& context, const Query& query) {
    const std::string op = query.required("op");
    if (op != "mark") refuse(BAD_REQUEST, "No event op {}.", op);
    const std::string id = senderId(context, query);
    const std::string event = query.required("event_id");
    if (!findEvent(context.content, event)) refuse(NOT_FOUND, "No event {}.", event);
    context.db.write([&](SQLite::Database& db) {
        SQLite::Statement count(db, "UPDATE events SET completed = completed + 1 WHERE event_id = ?");
        count.bind(1, event);
        count.exec();
        // A repeated report adds no second row here, so it does not raise the player's own count,
        // while the total above rises with each report.
        SQLite::Statement mark(db, "INSERT OR IGNORE INTO event_completions (event_id, gc_id) VALUES (?, ?)");
        mark.bind(1, event);
        mark.bind(2, id);
        mark.exec();
    });
    return Reply::raw("1");
}

Reply craft(const Context& context, const Query& query) {
    senderId(context, query);
    const std::string store = query.required("store", STORE_LIMIT);
    const Value& recipes = context.content.recipes(store);
    if (recipes.isAbsent()) refuse(NOT_FOUND, "No store {}.", store);
    return Reply::json(recipes);
}

}  // namespace

void seedEvents(Database& database, const Content& content) {
    database.write([&](SQLite::Database& db) {
        for (const Value& event : content.events()) {
            // A row already there is kept, so running this again resets neither the wins nor the
            // time of the first offering.
            SQLite::Statement insert(db, "INSERT OR IGNORE INTO events (event_id, offered) VALUES (?, ?)");
            insert.bind(1, event["id"].asText());
            insert.bind(2, static_cast<std::int64_t>(nowSeconds()));
            insert.exec();
        }
    });
}

void addEventRoutes(Routes& routes) {
    routes.push_back({Route::GET, "/get_events", getEvents});
    routes.push_back({Route::POST, "/event_op", eventOp});
    routes.push_back({Route::GET, "/craft", craft});
}

}  // namespace gm
