// The native library behind adverts, the game network and tracking.
#pragma once

#include <functional>
#include <string>

#include "base/lifetime.h"

namespace gm {

/// The library answers through one callback, always on a later frame, with messages such as
/// "phase:pangle|action:earnReward|result:true". An operation that a platform does not have does nothing.
class PluginLibrary {
public:
    using Listener = std::function<void(const std::string& message)>;

    virtual ~PluginLibrary() = default;

    /// Replaces the callback.
    virtual void init(Owner owner, Listener listener) = 0;

    virtual void initChartboost(const std::string& appId, const std::string& signature) = 0;
    /// The placements are "" when only the app id is known.
    virtual void initVungle(const std::string& appId, const std::string& interstitial, const std::string& rewarded) = 0;
    virtual void initPangle(const std::string& appId, const std::string& appName) = 0;
    virtual void showChartboostInterstitial() = 0;
    virtual void showChartboostRewarded() = 0;
    virtual void showVungleAd(const std::string& placement) = 0;
    virtual void showPangleInterstitial(const std::string& placement) = 0;
    virtual void showPangleRewarded(const std::string& placement) = 0;

    virtual void initGC() {}
    virtual bool isGameCenterAvailable() const { return false; }
    virtual void setGCScore(const std::string& /*leaderboard*/, double /*score*/) {}
    virtual void showGCLeaderboard(const std::string& /*leaderboard*/) {}
    virtual void reportGCAchievement(const std::string& /*achievement*/, double /*percent*/) {}

    virtual void initTracking() {}
    virtual void recordStart() {}
    virtual void recordStop() {}
};

}  // namespace gm
