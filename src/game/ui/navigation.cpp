/*
 * Wraps the scene manager's calls with the game's effects and times, and lets an overlay refresh
 * the scene below it. The update helpers go through currentSceneAmong, so they do nothing when
 * another scene shows.
 */
#include "game/ui/navigation.h"

#include <algorithm>

#include "game/ui/screen.h"

namespace gm {

void gotoScene(Services& services, const std::string& name, std::any params) {
    services.scenes.gotoScene(name, {SceneEffect::CrossFade, SCREEN_CHANGE_TIME, std::move(params)});
}

void openOverlay(Services& services, const std::string& name, std::any params) {
    services.scenes.showOverlay(name, {SceneEffect::Fade, SCREEN_CHANGE_TIME, std::move(params)});
    // The overlay can be looked up only after showOverlay. The name is compared as well, so that
    // the bar is not covered for some other overlay that is current instead.
    auto* overlay = dynamic_cast<Screen*>(services.scenes.currentOverlay());
    const auto* scene = dynamic_cast<const Screen*>(services.scenes.currentScene());
    if (overlay && scene && services.scenes.overlayName() == name) overlay->coverBarBelow(*scene);
}

void closeOverlay(Services& services, double time) {
    services.scenes.hideOverlay(SceneEffect::Fade, time);
}

bool isSceneKnown(Services& services, std::string_view name) {
    const std::vector<std::string> names = services.scenes.names();
    return std::ranges::find(names, name) != names.end();
}

// Also null when the scene has a listed name but is not a Screen.
Screen* currentSceneAmong(Services& services, std::initializer_list<std::string_view> names) {
    if (std::ranges::find(names, services.scenes.sceneName()) == names.end()) return nullptr;
    return dynamic_cast<Screen*>(services.scenes.currentScene());
}

void updateSceneAmong(Services& services, std::initializer_list<std::string_view> names) {
    if (Screen* scene = currentSceneAmong(services, names)) scene->update();
}

void updateHubScene(Services& services) {
    updateSceneAmong(services, {"scn_stage", "scn_tavern"});
}

// The roster is refreshed through updateList, not through update as the hub scenes are.
void updateRoster(Services& services) {
    if (Screen* roster = currentSceneAmong(services, {"scn_team"})) roster->updateList();
}

}  // namespace gm
