// The game's share of the save: the properties declared in "dat/base_properties.jsn".
#pragma once

#include <cstdint>

#include "base/value.h"
#include "game/constants.h"

namespace gm {

class Settings;
struct GameData;

/// Nothing here asks for a save by itself: change what belongs together, then call save.
class SaveGame {
public:
    SaveGame(Settings& settings, const GameData& data) : settings_(settings), data_(data) {}

    // By name. An undeclared property reads as unset and cannot be written.

    const Value& get(std::string_view name) const;
    std::string getString(std::string_view name) const;
    /// The number, not rounded; 0 for anything that is none.
    double getInt(std::string_view name) const;
    bool getBool(std::string_view name) const;
    /// The stored table itself, or an empty one that is not stored. Do not keep it: the save can be replaced.
    Value& getTable(std::string_view name);
    void set(std::string_view name, Value value);
    void addToInt(std::string_view name, double amount) { set(name, getInt(name) + amount); }
    void save();

    // The world map

    /// The point where the party stands; "" before the first game.
    std::string position() const;
    void setPosition(std::string_view mapId);
    /// When the point was last won or visited, in seconds since 1970.
    std::optional<std::int64_t> footmark(std::string_view mapId) const;
    void setFootmark(std::string_view mapId, std::int64_t time);
    int chestsTaken(std::string_view mapId) const;
    void setChestsTaken(std::string_view mapId, int count);
    /// Throws for an unknown point.
    bool isMapLocked(std::string_view mapId) const;
    void unlockMap(std::string_view mapId);
    void forgetMapSeed(std::string_view mapId);

    // The party and its deeds

    /// As chosen; some may name heroes who are gone.
    std::vector<int> squadSids() const;
    void setSquad(const std::vector<int>& sids);
    int recruitLevel(std::string_view careerId) const;
    void setRecruitLevel(std::string_view careerId, int level);
    /// Counts a battle in the totals and, unless the id is empty, for its point.
    void countBattle(std::string_view mapId, bool isWon);
    int battlesWon() const;
    void countKills(std::string_view careerId, int kills);
    QuestState savedQuestState(std::string_view questId) const;

protected:
    /// Gives every property its first value, once for each save.
    void writeDefaults();

private:
    void setEntry(std::string_view table, std::string_view key, Value value);

    Settings& settings_;
    const GameData& data_;
    Value unstoredTable_;
};

}  // namespace gm
