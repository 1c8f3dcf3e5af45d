/*
 * Starts one pop-in chain for each logo when the scene is created, and both chains count down the
 * same counter as they end. Only the main logo's chain may open the title screen, and it does so
 * at the end of its hold. Leaving play to the chains means that the scene has no timer of its own
 * to stop.
 */
#include "screens/front/scn_splash.h"

#include "common/mgr_plugin.h"

namespace gm {
namespace {

constexpr double FIRST_SCALE = 0.1;
constexpr double OVERSHOOT = 1.5;
constexpr double POP_TIME = 200;
constexpr double SETTLE_TIME = 120;

}  // namespace

void SplashScene::create() {
    loadLayout("scn_splash.tui");
    secondLogo_ = popIn("sprIcon2", 200, 0, false);
    logo_ = popIn("sprIcon", 500, 1800, true);
}

TransitionChain SplashScene::popIn(const std::string& id, double delay, double hold, bool leadsOn) {
    TuiObject& logo = tui().node(id);
    // The steps scale the logo as the layout has it.
    const double scale = logo.xScale;
    std::vector<ChainStep> steps = {
        {.time = 0, .xScale = scale * FIRST_SCALE, .yScale = scale * FIRST_SCALE, .alpha = 0},
        {.time = delay},
        {.time = POP_TIME, .xScale = scale * OVERSHOOT, .yScale = scale * OVERSHOOT, .alpha = 1},
        {.time = SETTLE_TIME, .xScale = scale, .yScale = scale},
    };
    if (hold > 0) steps.push_back({.time = hold});
    return app.transitionSP.to(logo, std::move(steps), [this, leadsOn] {
        --countdown_;
        // The other chain must have ended by now: it takes 200 + 200 + 120 = 520, this one 500 +
        // 200 + 120 + 1800 = 2620.
        if (leadsOn && countdown_ <= 0) gotoScene(app, "scn_mainmenu");
    });
}

void SplashScene::show(ScenePhase phase) {
    if (phase == ScenePhase::Did) app.mgr_plugin.initTracking();
}

void SplashScene::hide(ScenePhase phase) {
    if (phase == ScenePhase::Did) tui().tui_removeSelf();
}

// The chains' end callbacks use this scene, so neither may outlive it.
void SplashScene::destroy() {
    logo_.cancel();
    secondLogo_.cancel();
}

}  // namespace gm
