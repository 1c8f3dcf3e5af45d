// The plug-in library of a desktop, which has no advert network and no game network behind it.
#pragma once

#include "platform/display/node.h"
#include "platform/plugin_library.h"

namespace gm {

class Platform;

/// An advert is a plain card, closed by the button "advertClose". A rewarded one sends its reward once it has stayed
/// open for three seconds.
class DesktopPluginLibrary final : public PluginLibrary {
public:
    static constexpr double WATCH_TIME = 3000;

    explicit DesktopPluginLibrary(Platform& platform) : platform_(platform) {}

    void init(Owner owner, Listener listener) override;
    void initChartboost(const std::string& appId, const std::string& signature) override;
    void initVungle(const std::string& appId, const std::string& interstitial, const std::string& rewarded) override;
    void initPangle(const std::string& appId, const std::string& appName) override;
    void showChartboostInterstitial() override { showAdvert("chartboost", false); }
    void showChartboostRewarded() override { showAdvert("chartboost", true); }
    /// Rewarded, unless it is the placement that initVungle was given for interstitials.
    void showVungleAd(const std::string& placement) override;
    void showPangleInterstitial(const std::string&) override { showAdvert("pangle", false); }
    void showPangleRewarded(const std::string&) override { showAdvert("pangle", true); }
    /// The desktop needs no sign-in.
    bool isGameCenterAvailable() const override { return true; }

private:
    void showAdvert(const std::string& network, bool isRewarded);
    void addWatchBar(const std::string& network);
    void send(const std::string& network, const std::string& action);

    Platform& platform_;
    Lifetime lifetime_;
    Listener listener_;
    std::string vungleInterstitial_;
    GroupPtr card_;
};

}  // namespace gm
