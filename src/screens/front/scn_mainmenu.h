// The title screen: the beacon on the moor under a wheeling sky, and the gate into the game.
#pragma once

#include <optional>

#include "common/taskengine.h"
#include "common/transition_sp.h"
#include "game/ui/screen.h"
#include "screens/front/title_sky.h"

namespace gm {

/// Its buttons wait behind the consent overlay until the policy is accepted. Start then asks for a nickname, stops at
/// an announced newer build, and otherwise enters the game once, with the cloud copy of the save synchronised
/// alongside.
class MainMenuScene : public Screen {
public:
    static constexpr double POLICY_DELAY = 500;
    static constexpr const char* MUSIC = "mainmenu";

    using Screen::Screen;

    void create() override;
    void destroy() override;

    /// Goes into play: the tavern or the map.
    void enterMain();
    void login() { enterMain(); }

private:
    void onPress(std::string_view id, TuiObject& node) override;

    void showTitle();
    void holdBehindPolicy();
    void start();
    void askForUpdate();
    void writeToUs();
    void setButtonsEnabled(bool isEnabled);

    std::optional<TitleSky> sky_;
    TaskPtr cloudTask_;
    TransitionChain startTrans_;
};

}  // namespace gm
