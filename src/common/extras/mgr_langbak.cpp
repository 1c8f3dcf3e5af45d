/*
 * Works out a language code once in init, derives four file names from it and merges their texts
 * into one map. Every getString looks up a raw text in that map and then fills its placeholders.
 * init must run before the lookups, since the map is empty until load has filled it.
 */
#include "common/extras/mgr_langbak.h"

#include <algorithm>

#include "common/log.h"
#include "common/mgr_settings.h"
#include "common/text_utils.h"
#include "platform/device.h"

namespace gm {
namespace {

/// What the device gives when it names no language.
constexpr std::string_view DEVICE_FALLBACK = "zh-Hans";

// Brings the listed spellings to one code, so "zh-Hans-CN" becomes "zh" and "zh-Hant-HK" becomes
// "zh-Hant_CN". The comparison is exact, and a name outside both lists passes unchanged.
std::string codeOf(const std::string& language) {
    for (const std::string_view name : {"Chinese (Simplified, PRC)", "zh_CN", "zh-Hans_CN", "zh-Hans-CN"}) {
        if (language == name) return "zh";
    }
    for (const std::string_view name : {"zh-Hant-HK", "zh-Hant-CN", "zh-Hant_CN", "zh-Hant_HK"}) {
        if (language == name) return "zh-Hant_CN";
    }
    return language;
}

}  // namespace

OlderLanguage::OlderLanguage(DataFiles files, const Settings& settings, const Device& device, const Log& log)
    : dataFiles_(std::move(files)), settings_(settings), device_(device), log_(log) {}

void OlderLanguage::init() {
    // Tests for presence, not content: a setting that holds an empty text still wins over the
    // device's language.
    const bool isSet = !settings_.get("lang").isAbsent();
    std::string language = isSet ? settings_.getStr("lang") : "";
    log_.debug("current lang", language);
    if (!isSet) language = device_.language.empty() ? std::string(DEVICE_FALLBACK) : device_.language;
    log_.debug("current lang", language);
    language = codeOf(language);
    log_.debug("current lang", language);
    // Lower-cased only after codeOf, whose names contain capitals. "zh-Hant_HK" thus ends as
    // "zh-hant_cn" and reads "lang/lang_zh-hant_cn.jsn".
    language_ = toLower(language);
    log_.debug("current lang", language_);
    files_ = {"lang/lang.jsn", "lang/clang.jsn", "lang/lang_" + language_ + ".jsn", "lang/clang_" + language_ + ".jsn"};
    log_.debug("current lang", language_);
    load();
}

void OlderLanguage::load() {
    // Emptied first, so that a second load does not keep keys that the files no longer hold.
    strings_.clear();
    for (const std::string& file : files_) readLanguageFile(dataFiles_, file, strings_);
}

std::string OlderLanguage::_getString(std::string_view key) const {
    const auto found = strings_.find(key);
    return found == strings_.end() ? "" : found->second;
}

std::string OlderLanguage::getString(std::string_view key, const List& values) const {
    return fillValues(_getString(key), values);
}

std::string OlderLanguage::getString(std::string_view key, const Record& values) const {
    return fillValues(_getString(key), values);
}

std::string OlderLanguage::getString(const std::vector<std::string>& keys, const List& values) const {
    return fillValues(firstText(keys), values);
}

std::string OlderLanguage::getString(const std::vector<std::string>& keys, const Record& values) const {
    return fillValues(firstText(keys), values);
}

std::string OlderLanguage::firstText(const std::vector<std::string>& keys) const {
    // The first key that exists decides, even if its text is empty.
    const auto found = std::ranges::find_if(keys, [this](const std::string& key) { return stringExists(key); });
    return found == keys.end() ? "" : _getString(*found);
}

}  // namespace gm
