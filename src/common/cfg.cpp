/*
 * Reduces the configuration file to one value per key for the running store, then lets start-up
 * code redirect its server addresses. The constructor picks the store from the device before it
 * resolves the entries.
 */
#include "common/cfg.h"

#include "base/error.h"
#include "base/fields.h"
#include "common/data_files.h"
#include "common/text_utils.h"
#include "platform/device.h"

namespace gm {
namespace {

constexpr std::string_view CONFIG_FILE = "dat/cfgex.jsn";
constexpr std::string_view ADDRESS_PREFIX = "conn.";

std::string storeOf(const Device& device) {
    // The iOS name is asked first and wins.
    if (device.hasIosName()) return "apple";
    return device.hasAndroidName() ? "google" : "default";
}

/// A store's column may be left out, like an empty one; an entry without a type is no switch.
Value resolve(const Fields& entry, std::string_view store) {
    const Value& own = entry[store];
    const Value& chosen = own.isAbsent() || own == Value("") ? entry["default"] : own;
    // "TRUE" and "true" both become a real true, any other text false. BuildConfig::flag matches
    // only that real value, not the text of an entry without this type.
    if (toLower(entry.text("type", "")) == "bool") return toLower(chosen.toText()) == "true";
    return chosen;
}

/// "http://host:1/a?b" gives "/a?b".
std::string_view withoutServer(std::string_view url) {
    constexpr std::string_view SCHEME_END = "://";
    const std::size_t scheme = url.find(SCHEME_END);
    const std::size_t path = url.find('/', scheme == url.npos ? 0 : scheme + SCHEME_END.size());
    return path == url.npos ? "" : url.substr(path);
}

}  // namespace

BuildConfig::BuildConfig(const DataFiles& files, const Device& device) : targetappstore_(storeOf(device)) {
    const Value file = files.requireObj(CONFIG_FILE);
    const Fields entries(file, std::string(CONFIG_FILE));
    for (const auto& [key, entry] : entries.record()) values_.set(key, resolve(entries.child(key), targetappstore_));
    // Has to follow the loop, since flag reads the values just stored.
    isiOS_ = device.hasIosName() || (device.isSimulator && flag("simulatorpretendios"));
}

void BuildConfig::setServer(std::string_view server) {
    while (server.ends_with('/')) server.remove_suffix(1);
    // Loops over a copy because the body writes to values_. Addresses that are empty stay empty.
    for (const auto& [key, value] : Record(values_)) {
        const std::string url = value.toText();
        if (!key.starts_with(ADDRESS_PREFIX) || url.empty()) continue;
        values_.set(key, server.empty() ? "" : fmt::format("{}{}", server, withoutServer(url)));
    }
}

}  // namespace gm
