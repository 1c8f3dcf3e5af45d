// The server's own data, read once at start from its content folder: what one player alone needs to try every
// mode (events, arena recipes, the arena field, house defence teams), the items and careers that the game's tables
// lack, and the messages that replies carry in the game's six languages.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/file.h"
#include "base/value.h"

namespace gm {

/// The game's language codes, in which every message is written.
inline constexpr std::string_view LANGUAGES[] = {"zh-Hans", "zh-Hant", "en", "ja", "ko", "sp"};

/// A defence team that the server supplies, so that a fresh server has opponents.
struct HouseTeam {
    std::string gcId, gcName;
    int score = 0;
    List team;  ///< Five heroes in their saved form.
};

class Content {
public:
    /// Throws naming the file and the record at fault.
    explicit Content(const Path& folder);

    /// Absent for an unknown id.
    const Value& item(std::string_view id) const;
    const Value& career(std::string_view id) const;
    /// Events in the order in which they are offered; each has a text `id`.
    const List& events() const { return events_; }
    /// Absent for an unknown store.
    const Value& recipes(std::string_view store) const;
    /// The battlefield record of every arena fight.
    const Value& arenaField() const { return arenaField_; }
    const std::vector<HouseTeam>& houses() const { return houses_; }
    /// The message in all six languages, with "{1}", "{2}" ... filled in that order. Throws for an unknown key.
    Value text(std::string_view key, const std::vector<std::string>& values = {}) const;

private:
    Record items_, careers_, recipes_, texts_;
    List events_;
    Value arenaField_;
    std::vector<HouseTeam> houses_;
};

}  // namespace gm
