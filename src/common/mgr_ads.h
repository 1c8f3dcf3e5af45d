// The launch report: tells the server of this start and stores the settings that it answers with.
#pragma once

#include "base/lifetime.h"
#include "base/value.h"
#include "platform/display/geometry.h"

namespace gm {

class BuildConfig;
class Connection;
class Device;
class Dialogs;
class Random;
class Settings;

class LaunchReport {
public:
    LaunchReport(Connection& conn, const BuildConfig& cfg, Settings& settings, const Device& device, Dialogs& dialogs,
                 Random& random, Size contentSize);

    /// Sends the report and does not wait for the reply.
    void init();
    /// Whether a reply has been stored in this run.
    bool inited() const { return inited_; }
    /// Shows the server's message, unless it is the one shown last time.
    void showAdMsg();

private:
    Record reportParams();
    void storeReply(const Record& reply);
    void storeOverrides(const Record& overrides);

    Connection& conn_;
    const BuildConfig& cfg_;
    Settings& settings_;
    const Device& device_;
    Dialogs& dialogs_;
    Random& random_;
    Size contentSize_;
    bool inited_ = false;
    Lifetime lifetime_;
};

}  // namespace gm
