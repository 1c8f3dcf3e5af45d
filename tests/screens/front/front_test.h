// The running game, with stand-ins for the scenes that the way in leads to.
#pragma once

#include "common/mgr_settings.h"
#include "game/mgr_game.h"
#include "game/ui/navigation.h"
#include "game/ui/screen.h"
#include "support/game_test.h"

namespace gm {

/// What the stand-ins of the tavern and the map saw.
struct Arrival {
    std::string scene, position;
    int updates = 0;
    int emblemsAtUpdate = 0;  ///< The emblems held when the last update came, as the coin bar would show them.
};

/// Remembers the position that it was built at, as the tavern reads it, and each update that an overlay asks for.
class StandIn : public Screen {
public:
    StandIn(App& app, std::string name, std::vector<Arrival>& arrivals)
        : Screen(app), name_(std::move(name)), arrivals_(arrivals) {}

    void create() override { arrivals_.push_back({name_, app.mgr_game.position()}); }
    void update() override {
        ++arrivals_.back().updates;
        arrivals_.back().emblemsAtUpdate = app.mgr_game.getItemAmount("emblem");
    }

private:
    std::string name_;
    std::vector<Arrival>& arrivals_;
};

class FrontTest : public GameTest {
protected:
    explicit FrontTest(LaunchOptions options = {}) : GameTest(std::move(options)) { addStandIns(); }

    void addStandIns() {
        for (const char* name : {"scn_tavern", "scn_map"}) {
            app().scenes.add(
                name, [this, name](const std::any&) { return std::make_unique<StandIn>(app(), name, arrivals); });
        }
    }

    GameManager& game() { return app().mgr_game; }
    Settings& settings() { return app().mgr_settings; }

    /// A returning player on the title screen: consent given, a name chosen.
    void toTitle(bool hasAccepted = true, std::string_view nickname = "Rowan") {
        if (hasAccepted) settings().set("policy.accept", true);
        game().set("android_gc_name", std::string(nickname));
        gotoScene(app(), "scn_mainmenu");
        untilScene("scn_mainmenu");
    }

    /// A hero in the roster and in the squad.
    void formSquad() {
        game().genRecruitList("c_knight");
        RoleData hero = game().recruitList().front();
        game().clearRecruitList();
        game().setSquad({game().addToTeam(std::move(hero))});
    }

    std::vector<Arrival> arrivals;
};

}  // namespace gm
