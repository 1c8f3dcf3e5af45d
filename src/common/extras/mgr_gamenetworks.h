// Achievements and a high score on the platform's game network, and its leaderboards. Every build takes the Android
// path, where the game does not sign in, so that all of it answers as signed out.
#pragma once

#include <functional>

#include "platform/social.h"

namespace gm {

struct Services;

class GameNetworks {
public:
    using Callback = std::function<void()>;

    GameNetworks(Services& services, GameNetwork& network) : services_(services), network_(network) {}

    /// Reads "dat/gamenetworks.jsn". Then signs in when the app starts, except in the simulator and on Android.
    void init();
    /// Signs in to the game network once the app has started.
    void signInAtStart();

    /// Calls back at once, and again, once, with the next sign-in's result.
    void checkGameCenterLogin(Callback onSuccess, Callback onFailure);
    /// Notes the achievement on this device, the first time only, and sends it when signed in. Returns whether it sent.
    bool unlock(const std::string& id);
    /// Only a score above 0, when signed in. Returns whether it sent.
    bool setScore(double score);
    /// Returns false when signed out.
    bool showBoard();

    bool isLoggedIn() const { return loggedIntoGC_; }
    const Value& achievementItems() const { return AchievementItems_; }

private:
    void onSignIn(const Value& data);

    Services& services_;
    GameNetwork& network_;
    bool loggedIntoGC_ = false;
    Value AchievementItems_;
    Callback onSuccess_, onFailure_;
    Lifetime lifetime_;
};

}  // namespace gm
