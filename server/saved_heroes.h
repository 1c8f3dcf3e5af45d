// The heroes of a player's cloud save. Arena requests name heroes by serial only, so the server looks them up in
// the save that the game uploaded last.
#pragma once

#include <SQLiteCpp/Database.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/value.h"

namespace gm {

struct SavedHeroes {
    bool hasSave = false;
    /// The heroes asked for, in the order asked, in their saved form; nothing when one of them is not in the save.
    std::optional<List> heroes;
};

SavedHeroes findSavedHeroes(SQLite::Database& db, std::string_view appid, std::string_view gcId,
                            const std::vector<std::int64_t>& serials);

}  // namespace gm
