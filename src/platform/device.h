// Facts about the machine that the game runs on, and its way of opening addresses.
#pragma once

#include <functional>
#include <string>

#include "base/file.h"

namespace gm {

/// The defaults describe a machine that opens nothing, which suits headless runs.
class Device {
public:
    /// This machine. Its id is made once at random and kept in `documents`.
    static Device desktop(const Path& documents);

    std::string platformName = "Linux";  ///< Also "Android", "iOS", "iPhoneOS", "iPhone OS" and "Mac OS X".
    int majorVersion = 12;               ///< Of the platform; it only matters on iOS.
    bool isSimulator = false;
    std::string id = "0";
    std::string model = "Desktop";
    std::string name = "Desktop";  ///< What the owner calls the machine.
    std::string architecture = "x86_64";
    std::string language = "en";  ///< Of the user's locale.
    std::string country = "US";   ///< Of the user's locale.
    std::string systemVersion;    ///< Of the layer that the game stands on.
    /// Receives every address that openURL accepts.
    std::function<void(const std::string& url)> opener;

    /// Takes on the name and the behaviour of the desktop simulator.
    void becomeSimulator();

    bool hasIosName() const;
    bool hasAndroidName() const { return platformName == "Android"; }
    bool isApple() const { return platformName == "iPhone OS"; }
    /// "architecture[model]", as the server is told.
    std::string description() const { return architecture + "[" + model + "]"; }

    /// Opens a web or mail address. False for a text that does not begin with a scheme.
    bool openURL(const std::string& url) const;
};

}  // namespace gm
