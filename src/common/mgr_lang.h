// Every text that the player sees, by key, in the current language.
#pragma once

#include <map>

#include "common/data_files.h"

namespace gm {

class Settings;

/// Stands for a text that does not exist.
inline constexpr std::string_view MISSING_TEXT = "[...]";

/// Texts by key, as language files hold them.
using LanguageStrings = std::map<std::string, std::string, std::less<>>;
/// Adds the texts of a language file, with "<br>" as line breaks, over those of the same keys. Nothing for a missing
/// file; throws, naming the file, for one that is malformed or holds anything but texts.
void readLanguageFile(const DataFiles& files, const std::string& path, LanguageStrings& strings);
/// Fills "{1}" to "{9}" with the values that are given, as they are. What a value holds is not filled in turn.
std::string fillValues(std::string text, const List& values);
/// Fills "{name}" with the value of that name, in the same way.
std::string fillValues(std::string text, const Record& values);

class Language {
public:
    /// `fallback` is the language used until the player picks one.
    Language(DataFiles files, const Settings& settings, Path temp, std::string fallback = "zh-Hans");

    /// Takes the language from the setting "lang" and loads its texts. Throws for a malformed language file.
    void init();
    const std::string& getLang() const { return language_; }

    /// Texts from the server do not count.
    bool stringExists(std::string_view key) const { return strings_.contains(key); }
    /// The text with its braces as they were written.
    std::string getRawString(std::string_view key) const;

    /// Fills "{1}" to "{9}": `getString("tip.got", {name, 3})`. Any braces left then give the text of the key they
    /// hold.
    std::string getString(std::string_view key, const List& values = {}) const;
    /// Fills "{name}": `getString(key, Record{{"name", name}})`.
    std::string getString(std::string_view key, const Record& values) const;
    /// As getString, for the first of the keys that exists; "" when none does.
    std::string getFirstString(const std::vector<std::string>& keys, const List& values = {}) const;

    /// The current language's entry of a record from language code to text, as the server sends them.
    std::optional<std::string> pick(const Value& langTexts) const;
    /// Takes in texts from the server: a record from key to such a record. Anything else is ignored.
    void extend(const Value& texts);
    /// Keeps the server's texts in the temporary folder for later runs.
    void save() const;

private:
    void load();
    void loadServerTexts();

    DataFiles files_;
    const Settings& settings_;
    Path serverTextsFile_;
    std::string fallback_;
    std::string language_;
    LanguageStrings strings_;
    Record extend_;
};

}  // namespace gm
