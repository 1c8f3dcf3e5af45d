// The settings store: the whole save game as one flat record, and the task that writes it to "settings.jsn".
#pragma once

#include <functional>
#include <map>

#include "base/event_signal.h"
#include "base/value.h"
#include "common/enc.h"
#include "platform/folders.h"

namespace gm {

class BuildConfig;
class Clock;
class Log;
class TaskEngine;

/// The name of the save in the documents folder, and of its cloud copy in the temporary folder.
inline constexpr std::string_view SETTINGS_FILE = "settings.jsn";

/// What the store has to show the player. One that is left empty shows nothing.
struct SettingsPrompts {
    std::function<void(const std::string& title, const std::string& message)> showAlert;
    std::function<void()> hideActivityIndicator;
    /// The box "msgbox.found_newer_save", with only an OK button.
    std::function<void(std::function<void()> onOk)> offerNewerSave;
};

enum class SaveMode { Save, NoSave };

class Settings {
public:
    Settings(Folders folders, const BuildConfig& cfg, Cipher enc, Log& log, const Clock& clock, TaskEngine& te,
             SettingsPrompts prompts = {});

    /// A cloud copy has replaced the store: whatever was derived from it is stale, and the game restarts at the splash.
    Signal<> onAdopted;

    /// Loads the save, counts the launch and starts the save task.
    void init();
    /// A file that cannot be read is moved aside to "settings.jsn.bad", and the player is told.
    void load();

    /// The reference stays valid until that key is removed or the store is cleared, loaded or replaced.
    const Value& get(std::string_view key) const;
    /// The stored value, to be changed in place before a `save`. Valid for as long as that of `get`.
    Value& edit(std::string_view key);
    std::string getStr(std::string_view key) const { return get(key).toText(); }
    /// 0 when absent or not numeric.
    double getNumber(std::string_view key) const { return get(key).toNumber().value_or(0); }
    /// The same, rounded down.
    int getInt(std::string_view key) const;
    /// True, a number above 0, or "true", "True" or "TRUE".
    bool getBool(std::string_view key) const;
    std::string getBoolStr(std::string_view key) const { return getBool(key) ? "true" : "false"; }
    /// A copy of everything.
    Record record() const;

    /// An absent value removes the key.
    void set(std::string_view key, Value value, SaveMode mode = SaveMode::Save);
    /// Stores 0 for anything but a number.
    void setInt(std::string_view key, const Value& value, SaveMode mode = SaveMode::Save);
    /// The whole number, plus or minus one.
    void incInt(std::string_view key, SaveMode mode = SaveMode::Save) { set(key, getInt(key) + 1, mode); }
    void decInt(std::string_view key, SaveMode mode = SaveMode::Save) { set(key, getInt(key) - 1, mode); }
    /// Empties the store in memory only.
    void clear() { values_.clear(); }

    /// Asks for a write. Requests count at most once a second; one that comes sooner waits its turn.
    void save();
    /// What a write puts in the file: everything, one generation on, enciphered unless the build says otherwise.
    std::string encode() const;
    /// Writes before it returns, for suspend and exit. After a failure the old file stands and the save task tries on.
    bool saveNow();

    /// Writes the plain cloud copy to the temporary folder.
    bool saveToTemp() const;
    void clearTemp() const;
    /// Reads and deletes a downloaded cloud copy. A newer one is offered to the player; otherwise `onNotNewer` is
    /// called. False, and neither happens, when the copy is missing or blank. Throws when it is malformed.
    bool loadFromTemp(const std::function<void()>& onNotNewer = {});

private:
    void onSaveTick();
    bool write();
    void replaceWith(const Record& record);
    std::optional<Record> decode(std::string_view bytes) const;
    void setAsideUnreadable(std::string_view reason);

    Folders folders_;
    const BuildConfig& cfg_;
    Cipher enc_;
    Log& log_;
    const Clock& clock_;
    TaskEngine& te_;
    SettingsPrompts prompts_;

    std::map<std::string, Value, std::less<>> values_;
    double lastSaveTime_ = 0;
    bool isRequestWaiting_ = false;  ///< Asked for, but too soon after the last to count yet.
    bool isWriteDue_ = false;
    bool hasWriteFailed_ = false;
    Lifetime lifetime_;
};

}  // namespace gm
