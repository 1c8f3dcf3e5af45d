// The build configuration: the values of "dat/cfgex.jsn" that hold for the running store.
#pragma once

#include "base/value.h"

namespace gm {

class DataFiles;
class Device;

class BuildConfig {
public:
    /// Throws when the file is missing or malformed.
    BuildConfig(const DataFiles& files, const Device& device);

    /// Absent for a key that the file lacks.
    const Value& operator[](std::string_view key) const { return values_[key]; }
    /// "" for a key that the file lacks.
    std::string text(std::string_view key) const { return values_[key].toText(); }
    bool flag(std::string_view key) const { return values_[key] == Value(true); }

    std::string ver() const { return text("ver"); }
    std::string productid() const { return text("productid"); }
    /// "apple", "google" or "default".
    const std::string& targetappstore() const { return targetappstore_; }
    /// Also true on the simulator when `simulatorpretendios` is on.
    bool isiOS() const { return isiOS_; }

    // For start-up only: afterwards the configuration is read-only.
    void set(std::string_view key, Value value) { values_.set(key, std::move(value)); }
    /// Points every "conn." address at a server such as "http://127.0.0.1:9000". With "" the game has no server.
    void setServer(std::string_view server);

private:
    Record values_;
    std::string targetappstore_;
    bool isiOS_ = false;
};

}  // namespace gm
