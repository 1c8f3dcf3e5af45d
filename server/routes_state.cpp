// The launch report, the start-up state, cloud saves and the items and careers that the game's tables lack.
#include "base/number.h"
#include "server/players.h"

namespace gm {
namespace {

constexpr std::size_t CLOUD_SAVE_LIMIT = 2 * 1024 * 1024;
constexpr std::size_t APP_ID_LIMIT = 32;
/// The advert network that rewarded adverts go to; the desktop build stands in for it.
constexpr std::string_view AD_NETWORK = "pangle";

/// Every plain field lands in the player's save, so this sends nothing else. The newest version is the sender's
/// own, so that no build is asked to update to one that this server does not know.
Reply touch(const Context&, const Query& query) {
    const double version = parseNumber(query.text("ver")).value_or(0);
    return Reply::json(Record{{"svr_time", static_cast<double>(nowSeconds())},
                              {"ver", version},
                              {"update_url", ""},
                              {"ad", AD_NETWORK},
                              {"ad_rewarded", true},
                              {"ad_interstitial", false}});
}

/// A banned player is told so; the game shows its own text, in the player's language.
Reply remoteState(const Context& context, const Query& query) {
    const std::string id = senderId(context, query);
    const std::string name = query.text("gc_name", NAME_LIMIT);
    const std::string country = countryCode(query);
    context.db.write([&](SQLite::Database& db) { rememberPlayer(db, id, name, country); });
    if (isBanned(context, id)) return Reply::json(Record{{"ret", "2"}});
    return Reply::json(Record());
}

std::string appId(const Query& query) {
    return query.required("appid", APP_ID_LIMIT);
}

/// The bytes are kept as they come: the arena reads the heroes from them, and cloud_get hands them back unchanged.
Reply cloudSync(const Context& context, const Query& query) {
    const std::string id = senderId(context, query);
    const std::string appid = appId(query);
    if (query.body().empty()) refuse(BAD_REQUEST, "The save is empty.");
    if (query.body().size() > CLOUD_SAVE_LIMIT)
        refuse(TOO_LARGE, "The save is larger than {} bytes.", CLOUD_SAVE_LIMIT);
    context.db.write([&](SQLite::Database& db) {
        SQLite::Statement upsert(db,
                                 "INSERT INTO cloud_saves (appid, gc_id, bytes, saved) VALUES (?1, ?2, ?3, ?4) "
                                 "ON CONFLICT (appid, gc_id) DO UPDATE SET bytes = ?3, saved = ?4");
        upsert.bind(1, appid);
        upsert.bind(2, id);
        upsert.bind(3, query.body().data(), static_cast<int>(query.body().size()));
        upsert.bind(4, static_cast<std::int64_t>(nowSeconds()));
        upsert.exec();
    });
    return Reply::raw("1");
}

/// A player without a copy gets an empty reply: the game then uploads its own save, which the arena needs.
Reply cloudGet(const Context& context, const Query& query) {
    if (context.options.cloudPassword.empty()) refuse(FORBIDDEN, "This server keeps no cloud saves.");
    if (!isSameSecret(query.text("pswd"), context.options.cloudPassword)) {
        refuse(FORBIDDEN, "The cloud password is wrong.");
    }
    const std::string id = senderId(context, query);
    const std::string appid = appId(query);
    Reply reply{.type = "application/octet-stream"};
    context.db.read([&](SQLite::Database& db) {
        SQLite::Statement select(db, "SELECT bytes FROM cloud_saves WHERE appid = ? AND gc_id = ?");
        select.bind(1, appid);
        select.bind(2, id);
        if (select.executeStep()) {
            const SQLite::Column bytes = select.getColumn(0);
            reply.body.assign(static_cast<const char*>(bytes.getBlob()), static_cast<std::size_t>(bytes.size()));
        }
    });
    return reply;
}

Reply getItem(const Context& context, const Query& query) {
    const std::string id = query.required("id");
    const Value& item = context.content.item(id);
    if (item.isAbsent()) refuse(NOT_FOUND, "No item {}.", id);
    return Reply::json(item);
}

Reply getCareer(const Context& context, const Query& query) {
    const std::string id = query.required("id");
    const Value& career = context.content.career(id);
    if (career.isAbsent()) refuse(NOT_FOUND, "No career {}.", id);
    return Reply::json(career);
}

}  // namespace

void addStateRoutes(Routes& routes) {
    routes.push_back({Route::GET, "/touch", touch});
    routes.push_back({Route::POST, "/remote_state", remoteState});
    routes.push_back({Route::POST, "/cloud_sync", cloudSync});
    routes.push_back({Route::GET, "/cloud_get", cloudGet});
    routes.push_back({Route::GET, "/get_item", getItem});
    routes.push_back({Route::GET, "/get_career", getCareer});
}

}  // namespace gm
