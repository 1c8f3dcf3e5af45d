// The bridge to the native library (adverts, game network, tracking), and the player's identity.
#pragma once

#include <functional>
#include <map>

#include "base/lifetime.h"
#include "common/pair_list.h"

namespace gm {

class BuildConfig;
class Device;
class Log;
class PluginLibrary;
class Random;
class SceneManager;
class Settings;
class Timers;

/// A message of the library. Fields in use: "phase", "action", "result", "reason" and "style".
using PluginEvent = PairList;
PluginEvent parsePluginEvent(std::string_view message);

class PluginBridge {
public:
    using Listener = std::function<void(const PluginEvent&)>;

    PluginBridge(PluginLibrary& library, const Device& device, const SceneManager& scenes, Timers& timers,
                 const BuildConfig& cfg, Settings& settings, Log& log, Random& random);

    /// The nickname is game state, so the game says how to read it.
    void setNicknameSource(std::function<std::string()> source) { nickname_ = std::move(source); }

    /// Loads the library, except on the simulator, and starts its networks.
    void init();
    bool isAvailabled() const { return isLoaded_; }

    /// The listener hears only the events that arrive while the scene and the overlay that show now are showing.
    int addListener(Owner owner, Listener listener);
    void removeListener(int key) { listeners_.erase(key); }
    /// Delivers the message shortly, as if the library had sent it.
    void dispatchPlugin(std::string message);

    /// An opportunity for an advert; only every few of them show one.
    void showADInterstitial();
    /// False when rewarded adverts are off. The reward comes as an event with action "earnReward" and result true.
    bool showADRewarded();

    std::string getGCPlayerID();
    std::string getGCPlayerName() const;
    /// Whether online features may run.
    bool isGameCenterAvailable();

    // These reach the library on iOS only.
    void initTracking();
    void setGCScore(const std::string& leaderboard, double score);
    void showGCLeaderboard(const std::string& leaderboard);
    void reportGCAchievement(const std::string& achievement, double percent);
    bool recordStart();
    bool recordStop();

private:
    struct Registration {
        Owner owner;
        std::string scene, overlay;
        Listener listener;
    };

    void initAdvertNetworks();
    void deliver(const std::string& message);
    std::string drawNetwork();
    std::string settingOr(std::string_view key, std::string fallback) const;
    bool isLoadedOnIos() const;

    PluginLibrary& library_;
    const Device& device_;
    const SceneManager& scenes_;
    Timers& timers_;
    const BuildConfig& cfg_;
    Settings& settings_;
    Log& log_;
    Random& random_;

    std::function<std::string()> nickname_;
    bool isLoaded_ = false;
    std::map<int, Registration> listeners_;
    int listenerCounter_ = 0;
    std::optional<double> interstitialCountdown_;
    Lifetime lifetime_;
};

}  // namespace gm
