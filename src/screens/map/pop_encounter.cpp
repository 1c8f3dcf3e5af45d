/*
 * Takes the first press of either button, closes the popup and then runs the matching callback;
 * isAnswered_ drops later presses.
 */
#include "screens/map/pop_encounter.h"

#include "game/mgr_game.h"

namespace gm {

void PopEncounter::create() {
    loadLayout("pop_encounter.tui");
}

void PopEncounter::hide(ScenePhase phase) {
    if (phase == ScenePhase::Did) app.mgr_game.prepareHide();
}

void PopEncounter::onPress(std::string_view id, TuiObject&) {
    if (isAnswered_ || (id != "btnBribe" && id != "btnFight")) return;
    isAnswered_ = true;
    closeOverlay(app);
    if (id == "btnFight") {
        if (params_.onFight) params_.onFight();
        return;
    }
    if (params_.onBribe) params_.onBribe();
    // Runs after onBribe, so this 0 replaces whatever the callback stored under the key.
    app.mgr_game.set("next_encounter_rate", 0);
}

}  // namespace gm
