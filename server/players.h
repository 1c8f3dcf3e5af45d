// Who sends a request. The protocol knows a player only by the id that the game sends, which other players see in
// lists and picture names: the server is for people who trust each other.
#pragma once

#include <string>

#include "server/context.h"

namespace gm {

/// The id that the game stands in for in GM mode; the server takes it only with the administrator's key.
inline constexpr std::string_view DEVELOPER_ID = "DEVELOPER";
inline constexpr std::size_t ID_LIMIT = 128;
inline constexpr std::size_t NAME_LIMIT = 256;  ///< Sixty-odd letters of any script.

/// The sender's gc_id; refuses an empty one, and "DEVELOPER" without the key.
std::string senderId(const Context& context, const Query& query);
/// Whether the request carries the administrator's key, which must be set.
bool isAdmin(const Context& context, const Query& query);
/// Refuses a request that lacks the key.
void requireAdmin(const Context& context, const Query& query);
bool isBanned(const Context& context, std::string_view gcId);

/// The country that the game sends, in upper case; "" for anything but two ASCII letters, which shows no flag.
std::string countryCode(const Query& query);
/// Keeps the sender's name and, when it is given, country, for requests that do not carry them.
void rememberPlayer(SQLite::Database& db, std::string_view gcId, std::string_view name, std::string_view country);
/// "" when the player has never said.
std::string knownCountry(SQLite::Database& db, std::string_view gcId);

}  // namespace gm
