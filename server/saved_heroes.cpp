/*
 * Picks the heroes with given serials out of the save that a player last uploaded for one appid.
 * findSavedHeroes loads the stored bytes and teamOf decodes them. The result separates three
 * cases: no usable save, a save that lacks one of the heroes, and a full list.
 */
#include "server/saved_heroes.h"

#include <SQLiteCpp/Statement.h>

#include <algorithm>

#include "base/json.h"

namespace gm {
namespace {

/// The save's team, or nothing when the bytes are no save.
std::optional<List> teamOf(std::string_view bytes) {
    // Stored bytes are unchecked uploads, so a decoding error counts as no save instead of failing
    // the request.
    try {
        const Value save = decodeJson(bytes);
        if (!save["team"].isList()) return std::nullopt;
        return save["team"].asList();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

SavedHeroes findSavedHeroes(SQLite::Database& db, std::string_view appid, std::string_view gcId,
                            const std::vector<std::int64_t>& serials) {
    SQLite::Statement select(db, "SELECT bytes FROM cloud_saves WHERE appid = ? AND gc_id = ?");
    select.bind(1, std::string(appid));
    select.bind(2, std::string(gcId));
    if (!select.executeStep()) return {};
    const SQLite::Column column = select.getColumn(0);
    const std::optional<List> team =
        teamOf(std::string_view(static_cast<const char*>(column.getBlob()), static_cast<std::size_t>(column.size())));
    if (!team) return {};

    List heroes;
    for (const std::int64_t serial : serials) {
        const auto hero = std::ranges::find_if(*team, [serial](const Value& candidate) {
            // The comparison is made in doubles, which hold whole serials exactly up to 2 to the
            // power of 53.
            return candidate.isRecord() && candidate["sid"].toNumber() == static_cast<double>(serial);
        });
        if (hero == team->end()) return {.hasSave = true};
        heroes.push_back(*hero);
    }
    return {.hasSave = true, .heroes = std::move(heroes)};
}

}  // namespace gm
