/*
 * Maps property names to keys of the settings store through their declarations, and builds the
 * helpers for map, party and quests on top of that. An undeclared name reads as absent, and
 * writing it does nothing. Single entries of a table are changed through setEntry, which stores
 * the whole table anew. Writes only alter the store; the caller groups them and then calls save.
 */
#include "game/save_game.h"

#include "base/number.h"
#include "common/mgr_settings.h"
#include "game/data/game_data.h"

namespace gm {
namespace {

/// Marks a store whose defaults have been written. Only a new store and a restart lack it.
constexpr std::string_view INITED_FLAG = "settings.inited";

// get returns a reference, so an undeclared property needs an object that outlives the call.
const Value ABSENT;

/// The elements of a list, or the values of a record in their order, since a save may hold either.
std::vector<Value> elementsOf(const Value& table) {
    if (table.isList()) return table.asList();
    std::vector<Value> elements;
    if (table.isRecord()) {
        for (const auto& entry : table.asRecord()) elements.push_back(entry.second);
    }
    return elements;
}

// A value that gives no number counts as 0, which lets counters begin without an entry.
double numberIn(const Value& value) {
    return value.toNumber().value_or(0);
}

}  // namespace

const Value& SaveGame::get(std::string_view name) const {
    const SavePropertyDecl* decl = data_.basePropertiesData.find(name);
    return decl ? settings_.get(decl->key) : ABSENT;
}

std::string SaveGame::getString(std::string_view name) const {
    const SavePropertyDecl* decl = data_.basePropertiesData.find(name);
    // Only properties declared as strings are read; one declared as another type gives "" even
    // when it holds a value.
    if (!decl || decl->type != SavePropertyDecl::Type::String) return "";
    return settings_.get(decl->key).toText();
}

double SaveGame::getInt(std::string_view name) const {
    return numberIn(get(name));
}

bool SaveGame::getBool(std::string_view name) const {
    const SavePropertyDecl* decl = data_.basePropertiesData.find(name);
    return decl && settings_.getBool(decl->key);
}

Value& SaveGame::getTable(std::string_view name) {
    const SavePropertyDecl* decl = data_.basePropertiesData.find(name);
    // Both the declaration and the stored value must be a table, since a save may hold another
    // form than the one declared.
    if (decl && decl->type == SavePropertyDecl::Type::Table && settings_.get(decl->key).isTable()) {
        return settings_.edit(decl->key);
    }
    // Emptied on every such call, so that nothing written by an earlier caller shows up.
    // References handed out before refer to this same object.
    unstoredTable_ = Record{};
    return unstoredTable_;
}

void SaveGame::set(std::string_view name, Value value) {
    if (const SavePropertyDecl* decl = data_.basePropertiesData.find(name)) {
        settings_.set(decl->key, std::move(value), SaveMode::NoSave);
    }
}

void SaveGame::save() {
    settings_.save();
}

void SaveGame::writeDefaults() {
    // Without this check a second call would overwrite the player's progress with the first
    // values.
    if (settings_.getBool(INITED_FLAG)) return;
    settings_.set(INITED_FLAG, true, SaveMode::NoSave);
    for (const SavePropertyDecl& decl : data_.basePropertiesData)
        settings_.set(decl.key, decl.initial, SaveMode::NoSave);
}

std::string SaveGame::position() const {
    return get("position")["pt"].toText();
}

void SaveGame::setPosition(std::string_view mapId) {
    setEntry("position", "pt", mapId);
}

std::optional<std::int64_t> SaveGame::footmark(std::string_view mapId) const {
    // No number means no footmark, which keeps an unvisited point apart from a time of 0.
    const auto time = get("footmark")[mapId].toNumber();
    if (!time) return {};
    return toInt64(*time);
}

void SaveGame::setFootmark(std::string_view mapId, std::int64_t time) {
    // Numbers are stored as doubles, which hold whole seconds exactly up to 2^53.
    setEntry("footmark", mapId, static_cast<double>(time));
}

int SaveGame::chestsTaken(std::string_view mapId) const {
    return toInt(numberIn(get("map_chest")[mapId]));
}

void SaveGame::setChestsTaken(std::string_view mapId, int count) {
    setEntry("map_chest", mapId, count);
}

bool SaveGame::isMapLocked(std::string_view mapId) const {
    // The presence of an entry unlocks the point, whatever its value. Only without one does the
    // map data decide.
    if (!get("unlocked_map")[mapId].isAbsent()) return false;
    return data_.mapData.at(mapId).is_locked;
}

void SaveGame::unlockMap(std::string_view mapId) {
    setEntry("unlocked_map", mapId, true);
}

void SaveGame::forgetMapSeed(std::string_view mapId) {
    // An unset value takes the seed's place, so the entry reads as absent again.
    setEntry("map_seed", mapId, {});
}

std::vector<int> SaveGame::squadSids() const {
    std::vector<int> sids;
    for (const Value& sid : elementsOf(get("squad"))) {
        // Elements that give no number are dropped, so the result may be shorter than the saved
        // list.
        if (const auto number = sid.toNumber()) sids.push_back(toInt(*number));
    }
    return sids;
}

void SaveGame::setSquad(const std::vector<int>& sids) {
    List squad;
    for (const int sid : sids) squad.emplace_back(sid);
    set("squad", std::move(squad));
}

int SaveGame::recruitLevel(std::string_view careerId) const {
    const auto level = get("recruit_level")[careerId].toNumber();
    // A career with no recorded level starts its recruits at 1.
    return level ? toInt(*level) : 1;
}

void SaveGame::setRecruitLevel(std::string_view careerId, int level) {
    setEntry("recruit_level", careerId, level);
}

void SaveGame::countBattle(std::string_view mapId, bool isWon) {
    const std::string_view total = isWon ? "summary_battle_won" : "summary_battle_failed";
    set(total, getInt(total) + 1);
    if (mapId.empty()) return;
    const Value& held = get("summary_battle")[mapId];
    // `held` refers into the save, so both counts are copied out before setEntry replaces the
    // table. A point with 2 won and 1 failed holds 3 and 1 after a victory; a first battle starts
    // from 0 and 0.
    Record counts{{"won", numberIn(held["won"])}, {"failed", numberIn(held["failed"])}};
    const std::string_view side = isWon ? "won" : "failed";
    counts.set(side, numberIn(counts[side]) + 1);
    setEntry("summary_battle", mapId, std::move(counts));
}

int SaveGame::battlesWon() const {
    return toInt(getInt("summary_battle_won"));
}

void SaveGame::countKills(std::string_view careerId, int kills) {
    setEntry("kill_record", careerId, numberIn(get("kill_record")[careerId]) + kills);
}

QuestState SaveGame::savedQuestState(std::string_view questId) const {
    const auto state = get("quest")[questId]["state"].toNumber();
    if (!state) return QS_NOT_AVALIABLED;
    const int number = toInt(*state);
    // Only the two accepted states are taken from the save. Any other number reads as not
    // available, so the cast never makes a state outside the enum.
    if (number == QS_ACCEPTED_UNCOMPLETED || number == QS_ACCEPTED_COMPLETED) return static_cast<QuestState>(number);
    return QS_NOT_AVALIABLED;
}

void SaveGame::setEntry(std::string_view table, std::string_view key, Value value) {
    // A table that a damaged save holds in another form is replaced rather than left to throw on every write.
    Value held = get(table);
    if (!held.isRecord()) held = Record{};
    // `held` is a copy, so the change reaches the store only through the set that follows. For an
    // undeclared table that set does nothing and the entry is lost.
    held.editRecord().set(key, std::move(value));
    set(table, std::move(held));
}

}  // namespace gm
