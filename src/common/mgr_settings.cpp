/*
 * Keeps the save in memory and writes it out in two stages: save() merely marks a write as due,
 * and the repeating task carries it out and retries after a failure. Each successful write raises
 * a generation number by one. A cloud copy goes through the same decoding as the local file, and
 * its generation is compared with the store's to tell which is newer.
 */
#include "common/mgr_settings.h"

#include "base/error.h"
#include "base/json.h"
#include "base/number.h"
#include "common/cfg.h"
#include "common/log.h"
#include "common/taskengine.h"

namespace gm {
namespace {

constexpr double SAVE_INTERVAL = 1000;
constexpr double SAVE_TICK = 100;
constexpr std::string_view GENERATION = "sync_ver";
constexpr std::string_view REMOTE_UPDATE = "remote_update";
constexpr JsonStyle SAVE_STYLE = {.pretty = true, .sortKeys = true, .afterComma = "\r\n"};
constexpr JsonStyle CLOUD_STYLE = {.pretty = true, .sortKeys = true};

}  // namespace

Settings::Settings(Folders folders, const BuildConfig& cfg, Cipher enc, Log& log, const Clock& clock, TaskEngine& te,
                   SettingsPrompts prompts)
    : folders_(std::move(folders)),
      cfg_(cfg),
      enc_(std::move(enc)),
      log_(log),
      clock_(clock),
      te_(te),
      prompts_(std::move(prompts)) {}

void Settings::init() {
    // Loading comes first because it replaces the whole store, and with it a count made earlier.
    // The new count reaches the file with the next write.
    load();
    incInt("launchTimes", SaveMode::NoSave);
    te_.addTask(lifetime_, {.name = "saveTask", .spendTime = SAVE_TICK, .loop = LOOP_FOREVER, .onEnded = [this] {
                                onSaveTick();
                            }});
}

void Settings::load() {
    const Path file = folders_.documents / SETTINGS_FILE;
    // Having no file is not an error: the store just starts empty.
    if (std::error_code ignored; !std::filesystem::exists(file, ignored)) return clear();
    const auto bytes = readFile(file);
    if (!bytes) return setAsideUnreadable("the file cannot be read");
    try {
        // A blank file yields no record, and the values in memory then stay as they are.
        if (const auto stored = decode(*bytes)) replaceWith(*stored);
    } catch (const std::exception& error) {
        setAsideUnreadable(error.what());
    }
}

/// Nothing for a blank text; throws for anything else that is not an object.
std::optional<Record> Settings::decode(std::string_view bytes) const {
    // Every save passes through here, the plain cloud copy included. Blankness is tested before
    // parsing, since a blank text is not valid JSON.
    const std::string text = enc_.fromNzText(bytes);
    if (text.find_first_not_of(" \t\r\n") == text.npos) return std::nullopt;
    Value value = decodeJson(text);
    if (!value.wasMadeAsRecord()) fail("expected a record, found {}", value.kindName());
    return std::move(value.editRecord());
}

void Settings::setAsideUnreadable(std::string_view reason) {
    const Path file = folders_.documents / SETTINGS_FILE;
    std::error_code error;
    // Moving the file keeps its bytes from being overwritten by the next write. A failed move is
    // logged rather than thrown, so the player is told either way.
    std::filesystem::rename(file, Path(file) += ".bad", error);
    if (error) log_.error("cannot set the unreadable save aside", error.message());
    if (prompts_.showAlert) prompts_.showAlert("Error", fmt::format("Saved file load failed\r\n{}", reason));
}

void Settings::replaceWith(const Record& record) {
    values_ = {record.begin(), record.end()};
}

const Value& Settings::get(std::string_view key) const {
    // One shared absent value stands in for every missing key, so the returned reference does not
    // dangle.
    static const Value ABSENT;
    const auto found = values_.find(key);
    return found == values_.end() ? ABSENT : found->second;
}

Value& Settings::edit(std::string_view key) {
    // An unknown key gets an absent entry here. record() leaves such entries out, so they do not
    // reach the file unless they are filled.
    return values_[std::string(key)];
}

int Settings::getInt(std::string_view key) const {
    return toInt(getNumber(key));
}

bool Settings::getBool(std::string_view key) const {
    const Value& value = get(key);
    // The number 0.5 is true and -1 is false, but the text "1" is false, because texts are only
    // compared with the three spellings.
    if (value.isNumber()) return value.asNumber() > 0;
    const std::string text = value.toText();
    return text == "true" || text == "True" || text == "TRUE";
}

Record Settings::record() const {
    std::vector<Record::Entry> entries;
    for (const auto& [key, value] : values_) {
        if (!value.isAbsent()) entries.emplace_back(key, value);
    }
    return Record(std::move(entries));
}

void Settings::set(std::string_view key, Value value, SaveMode mode) {
    if (value.isAbsent()) {
        values_.erase(std::string(key));
    } else {
        edit(key) = std::move(value);
    }
    if (mode == SaveMode::Save) save();
}

void Settings::setInt(std::string_view key, const Value& value, SaveMode mode) {
    set(key, value.isNumber() ? value : Value(0), mode);
}

void Settings::save() {
    // With the last counted request at 5000, a call at 5400 only waits. The task repeats it at
    // each tick until 6000 is reached, when it counts and the write becomes due.
    isRequestWaiting_ = clock_.now() - lastSaveTime_ < SAVE_INTERVAL;
    if (isRequestWaiting_) return;
    lastSaveTime_ = clock_.now();
    isWriteDue_ = true;
}

bool Settings::saveNow() {
    // This write already holds whatever a waiting request wanted saved, so that request is
    // dropped. A failure leaves the write due for the next tick.
    isRequestWaiting_ = false;
    isWriteDue_ = !write();
    return !isWriteDue_;
}

void Settings::onSaveTick() {
    // The waiting request is tried first, so once its second has passed it is written in this same
    // tick.
    if (isRequestWaiting_) save();
    if (isWriteDue_) isWriteDue_ = !write();
}

std::string Settings::encode() const {
    Record stored = record();
    // The raised generation goes into the copy alone; write() raises the one in the store after
    // the file is in place.
    stored.set(GENERATION, getNumber(GENERATION) + 1);
    std::string text = encodeJson(std::move(stored), SAVE_STYLE);
    // The text is enciphered only with "settings_compressed" on and "debug" off.
    if (cfg_.flag("settings_compressed") && !cfg_.flag("debug")) text = enc_.toNzText(text);
    return text;
}

bool Settings::write() {
    const double began = clock_.now();
    // This must match the number encode() puts in the file. From 7 the file gets 8, and the store
    // follows only on success, so a failed attempt is repeated as 8 and not 9. The store is
    // updated with NoSave, as otherwise each write would ask for another.
    const double generation = getNumber(GENERATION) + 1;
    const std::string text = encode();
    const Path file = folders_.documents / SETTINGS_FILE;
    if (!writeFileAtomically(file, text)) {
        // Once is enough: the task tries again ten times a second.
        if (!std::exchange(hasWriteFailed_, true)) log_.error("cannot write the save", file.string());
        return false;
    }
    hasWriteFailed_ = false;
    set(GENERATION, generation, SaveMode::NoSave);
    log_.print(fmt::format("setting save in {}", roundHalfUp(clock_.now() - began)));
    return true;
}

// The generation is copied as it stands, so a copy made right after a write carries the same
// number as the local file.
bool Settings::saveToTemp() const {
    if (writeFileAtomically(folders_.temp / SETTINGS_FILE, encodeJson(record(), CLOUD_STYLE))) return true;
    // An older copy must not be uploaded in its place.
    clearTemp();
    return false;
}

void Settings::clearTemp() const {
    std::error_code ignored;
    std::filesystem::remove(folders_.temp / SETTINGS_FILE, ignored);
}

bool Settings::loadFromTemp(const std::function<void()>& onNotNewer) {
    const auto bytes = readFile(folders_.temp / SETTINGS_FILE);
    if (!bytes) return false;
    // Deleted before decoding, so that a malformed copy, which throws below, is not met again at
    // the next call.
    clearTemp();
    const auto copy = decode(*bytes);
    if (!copy) return false;

    if (prompts_.hideActivityIndicator) prompts_.hideActivityIndicator();
    // Equal counts as not newer: with 8 in the store, a copy at 8 calls onNotNewer and one at 9 is
    // offered. A copy without a numeric generation counts as 0. Whichever branch runs, the copy's
    // "remote_update" is then taken over, and the key is removed if the copy has none.
    if (getNumber(GENERATION) >= (*copy)[GENERATION].toNumber().value_or(0)) {
        if (onNotNewer) onNotNewer();
    } else if (prompts_.offerNewerSave) {
        // The answer may come after this method has returned, so the callback holds its own copy
        // of the record. The values are replaced before onAdopted is emitted, so that its
        // listeners read the new ones.
        prompts_.offerNewerSave(Owner(lifetime_).guard([this, newer = *copy] {
            replaceWith(newer);
            onAdopted.emit();
            clearTemp();
            save();
        }));
    }
    set(REMOTE_UPDATE, (*copy)[REMOTE_UPDATE], SaveMode::NoSave);
    return true;
}

}  // namespace gm
