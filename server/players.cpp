/*
 * Decides who a request speaks for and what that sender may do, and keeps what is known of players
 * in the players table. Rights rest on comparing the request's admin_key with the configured one;
 * the other checks build on that comparison or on the configured list of banned ids.
 */
#include "server/players.h"

#include <algorithm>

namespace gm {

std::string senderId(const Context& context, const Query& query) {
    std::string id = query.required("gc_id", ID_LIMIT);
    if (id == DEVELOPER_ID && !isAdmin(context, query)) refuse(FORBIDDEN, "The id {} is the administrator's.", id);
    return id;
}

bool isAdmin(const Context& context, const Query& query) {
    return isSameSecret(query.text("admin_key"), context.options.adminKey);
}

// The first test only gives a clearer reason: with an empty key isAdmin is false for everyone
// anyway.
void requireAdmin(const Context& context, const Query& query) {
    if (context.options.adminKey.empty()) refuse(FORBIDDEN, "This server has no administrator.");
    if (!isAdmin(context, query)) refuse(FORBIDDEN, "Only the administrator may do this.");
}

bool isBanned(const Context& context, std::string_view gcId) {
    return std::ranges::find(context.options.banned, gcId) != context.options.banned.end();
}

std::string countryCode(const Query& query) {
    std::string code = query.text("country");
    const bool isCode = code.size() == 2 && std::ranges::all_of(code, [](char c) {
                            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
                        });
    if (!isCode) return "";
    // Lower-case ASCII letters lie 32 above their capitals: 'd' is 100 and becomes 68, 'D'.
    // Capitals are below 'a' and stay.
    std::ranges::transform(code, code.begin(), [](char c) { return c >= 'a' ? static_cast<char>(c - 32) : c; });
    return code;
}

// One statement covers new and known players. An empty name or country leaves the stored one in
// place, while seen is always renewed.
void rememberPlayer(SQLite::Database& db, std::string_view gcId, std::string_view name, std::string_view country) {
    SQLite::Statement upsert(db,
                             "INSERT INTO players (gc_id, gc_name, country, seen) VALUES (?1, ?2, ?3, ?4) "
                             "ON CONFLICT (gc_id) DO UPDATE SET seen = ?4, "
                             "gc_name = CASE WHEN ?2 = '' THEN gc_name ELSE ?2 END, "
                             "country = CASE WHEN ?3 = '' THEN country ELSE ?3 END");
    upsert.bind(1, std::string(gcId));
    upsert.bind(2, std::string(name));
    upsert.bind(3, std::string(country));
    upsert.bind(4, static_cast<std::int64_t>(nowSeconds()));
    upsert.exec();
}

// An unknown player and one stored without a country both give "".
std::string knownCountry(SQLite::Database& db, std::string_view gcId) {
    SQLite::Statement select(db, "SELECT country FROM players WHERE gc_id = ?");
    select.bind(1, std::string(gcId));
    return select.executeStep() ? select.getColumn(0).getString() : "";
}

}  // namespace gm
