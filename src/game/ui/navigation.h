// Moving between screens, with the game's usual effects. Screens know each other by name only.
#pragma once

#include <any>
#include <initializer_list>
#include <string>

namespace gm {

class Screen;
struct Services;

constexpr double SCREEN_CHANGE_TIME = 300;
constexpr double QUICK_CLOSE_TIME = 200;

void gotoScene(Services& services, const std::string& name, std::any params = {});
void openOverlay(Services& services, const std::string& name, std::any params = {});
void closeOverlay(Services& services, double time = SCREEN_CHANGE_TIME);
/// Whether a scene or overlay of that name has been registered: a door to one that this build lacks stays shut.
bool isSceneKnown(Services& services, std::string_view name);

/// The scene that shows, when it is one of those named; else null.
Screen* currentSceneAmong(Services& services, std::initializer_list<std::string_view> names);
/// How an overlay tells the scene below that coins, items or heroes have changed.
void updateSceneAmong(Services& services, std::initializer_list<std::string_view> names);
/// Shows the new purse and bag on the tavern or the stage point below, the scenes whose HUD an overlay covers.
void updateHubScene(Services& services);
/// Rebuilds the hero roster, when that is the scene below.
void updateRoster(Services& services);

}  // namespace gm
