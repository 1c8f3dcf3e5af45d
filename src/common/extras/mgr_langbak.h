// The earlier form of the language service: four files, later ones over earlier, and placeholders filled once. It
// knows no texts from the server and does not expand keys within texts.
#pragma once

#include "common/mgr_lang.h"

namespace gm {

class Device;
class Log;

class OlderLanguage {
public:
    OlderLanguage(DataFiles files, const Settings& settings, const Device& device, const Log& log);

    /// Takes the language from the setting "lang", else from the device, and loads its texts. Throws for a malformed
    /// language file.
    void init();
    void load();
    /// Lower case.
    const std::string& getLang() const { return language_; }
    const std::vector<std::string>& files() const { return files_; }

    bool stringExists(std::string_view key) const { return strings_.contains(key); }
    /// "" for a key without a text.
    std::string _getString(std::string_view key) const;
    /// Fills "{1}" to "{9}" with the values that are given.
    std::string getString(std::string_view key, const List& values = {}) const;
    /// Fills "{name}".
    std::string getString(std::string_view key, const Record& values) const;
    /// The same for the first of the keys that has a text; "" when none has.
    std::string getString(const std::vector<std::string>& keys, const List& values = {}) const;
    std::string getString(const std::vector<std::string>& keys, const Record& values) const;

private:
    std::string firstText(const std::vector<std::string>& keys) const;

    DataFiles dataFiles_;
    const Settings& settings_;
    const Device& device_;
    const Log& log_;
    std::string language_;
    std::vector<std::string> files_;
    LanguageStrings strings_;
};

}  // namespace gm
