/*
 * Loads texts by key from language files, keeps the server's texts beside them and builds the
 * finished string on request. A lookup tries the files, then the server's texts, and ends with a
 * visible marker. Building a string takes two passes: the caller's values go in first, then the
 * braces that are left are replaced by the texts of the keys they name. The constructor loads
 * nothing, so init has to run before the first lookup.
 */
#include "common/mgr_lang.h"

#include <algorithm>

#include "base/error.h"
#include "base/fields.h"
#include "base/json.h"
#include "common/mgr_settings.h"
#include "common/text_utils.h"

namespace gm {
namespace {

constexpr std::size_t MAX_VALUES = 9;

std::string withLineBreaks(std::string_view text) {
    return replaceAll(text, "<br>", "\n");
}

/// Replaces each "{name}" that has a value, in one pass over the text: a value is never filled in turn.
template <class ValueOf>
std::string fillOnce(std::string_view text, const ValueOf& valueOf) {
    std::string result;
    while (true) {
        // Without an opening brace the inner find gives npos, and so does the outer one, which
        // ends the loop with the rest of the text.
        const std::size_t close = text.find('}', text.find('{'));
        if (close == text.npos) return result.append(text);
        // Goes back from the closing brace to the innermost opening one: "{x {1}}" with the value
        // "A" finds "1" and becomes "{x A}".
        const std::size_t open = text.rfind('{', close);
        const Value* value = valueOf(text.substr(open + 1, close - open - 1));
        result.append(text.substr(0, open));
        // A placeholder without a value is copied with its braces, so that Expansion can still
        // read it as a key.
        result.append(value && !value->isAbsent() ? value->toText() : text.substr(open, close - open + 1));
        text.remove_prefix(close + 1);
    }
}

/// Replaces each "{key}" by that key's text. Texts and values may come from the server or from other players, so the
/// work is bounded in depth and in all.
class Expansion {
public:
    // The starting key counts as open, so a text that names its own key gets the marker instead of
    // recursing.
    Expansion(const Language& language, std::string_view key) : language_(language), openKeys_{key} {}

    std::string expand(std::string_view text) {
        std::string result;
        while (true) {
            const std::size_t open = text.find('{');
            const std::size_t close = text.find('}', open);
            if (close == text.npos) return result.append(text);
            result.append(text.substr(0, open)).append(textOf(text.substr(open + 1, close - open - 1)));
            text.remove_prefix(close + 1);
        }
    }

private:
    static constexpr std::size_t MAX_DEPTH = 16;
    static constexpr int MAX_LOOKUPS = 1000;

    std::string textOf(std::string_view key) {
        const bool isOpen = std::ranges::find(openKeys_, key) != openKeys_.end();
        // Open keys stop cycles: if "a" holds "{b}" and "b" holds "{a}", then "a" ends as "[...]".
        // The depth test limits the recursion, and the lookup count, shared by the whole
        // expansion, limits texts that branch widely without being deep.
        if (isOpen || openKeys_.size() > MAX_DEPTH || ++lookups_ > MAX_LOOKUPS) return std::string(MISSING_TEXT);
        openKeys_.push_back(key);
        // The raw text is a temporary that lives until expand returns, so the key views which the
        // nested calls push into openKeys_ stay valid while they are in use.
        std::string text = expand(language_.getRawString(key));
        openKeys_.pop_back();
        return text;
    }

    const Language& language_;
    std::vector<std::string_view> openKeys_;
    int lookups_ = 0;
};

}  // namespace

void readLanguageFile(const DataFiles& files, const std::string& path, LanguageStrings& strings) {
    const Value file = files.readObjfromFile(path);
    if (file.isAbsent()) return;
    const Fields texts(file, path);
    for (const auto& [key, text] : texts.record()) {
        if (!text.isText()) texts.reject(key, "must be a text");
        strings[key] = withLineBreaks(text.asText());
    }
}

std::string fillValues(std::string text, const List& values) {
    return fillOnce(text, [&](std::string_view name) -> const Value* {
        // One digit exactly, so "{10}" is no place and stays as written. "{3}" gives index 2, and
        // with just two values it stays as well.
        const bool isPlace = name.size() == 1 && name.front() >= '1' && name.front() <= '9';
        const std::size_t place = isPlace ? static_cast<std::size_t>(name.front() - '1') : MAX_VALUES;
        return place < std::min(values.size(), MAX_VALUES) ? &values[place] : nullptr;
    });
}

std::string fillValues(std::string text, const Record& values) {
    return fillOnce(text, [&](std::string_view name) { return values.find(name); });
}

// language_ is copied from fallback_, which works because fallback_ is declared, and so
// initialised, before it.
Language::Language(DataFiles files, const Settings& settings, Path temp, std::string fallback)
    : files_(std::move(files)),
      settings_(settings),
      serverTextsFile_(temp / "extend_lang.jsn"),
      fallback_(std::move(fallback)),
      language_(fallback_) {}

void Language::init() {
    language_ = settings_.get("lang").isAbsent() ? fallback_ : settings_.getStr("lang");
    load();
    loadServerTexts();
}

void Language::load() {
    strings_.clear();
    // The order matters: the current language is read second and overwrites the defaults, so a key
    // that it lacks keeps its default text.
    for (const std::string_view name : {std::string_view("default"), std::string_view(language_)}) {
        readLanguageFile(files_, fmt::format("lang/lang_{}.jsn", name), strings_);
    }
}

void Language::loadServerTexts() {
    const auto bytes = readFile(serverTextsFile_);
    if (!bytes) return;
    // Emptied once a file has been read, so its contents replace the texts in memory. Without a
    // file those stay.
    extend_ = {};
    try {
        extend(decodeJson(files_.enc().fromNzText(*bytes)));
    } catch (const std::exception&) {
        // Only a cache: those who need the texts fetch them again.
    }
}

void Language::extend(const Value& texts) {
    if (!texts.isRecord()) return;
    for (const auto& [key, langTexts] : texts.asRecord()) extend_.set(key, langTexts);
}

void Language::save() const {
    // A failed write is ignored on purpose: the texts in memory still serve this run.
    std::ignore = writeFileAtomically(serverTextsFile_, encodeJson(extend_, {.pretty = true}));
}

std::optional<std::string> Language::pick(const Value& langTexts) const {
    const Value& text = langTexts[language_];
    // A number or other plain value is accepted and turned into text; just a table or a missing
    // language gives nothing.
    if (text.isAbsent() || text.isTable()) return std::nullopt;
    return withLineBreaks(text.toText());
}

std::string Language::getRawString(std::string_view key) const {
    if (const auto found = strings_.find(key); found != strings_.end()) return found->second;
    return pick(extend_[key]).value_or(std::string(MISSING_TEXT));
}

std::string Language::getString(std::string_view key, const List& values) const {
    // Values go in before keys, so a value can complete a key: "{item.{1}}" with 5 becomes
    // "{item.5}" and then that key's text. Braces inside a value are therefore read as keys too,
    // which is why Expansion needs its limits.
    return Expansion(*this, key).expand(fillValues(getRawString(key), values));
}

std::string Language::getString(std::string_view key, const Record& values) const {
    return Expansion(*this, key).expand(fillValues(getRawString(key), values));
}

std::string Language::getFirstString(const std::vector<std::string>& keys, const List& values) const {
    // Tests the language files alone, so a key known just from the server is passed over.
    const auto found = std::ranges::find_if(keys, [this](const std::string& key) { return stringExists(key); });
    return found == keys.end() ? "" : getString(*found, values);
}

}  // namespace gm
