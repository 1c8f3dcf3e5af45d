// The settings overlay: music, sound, helmets, auto battle, language, the cloud copy, a new game and the console.
#pragma once

#include "game/ui/screen.h"

namespace gm {

/// Each switch is a pair of buttons of which the one that shows names what a press does.
class SettingsOverlay : public Screen {
public:
    using Screen::Screen;

    void create() override;
    void show(ScenePhase phase) override;
    void destroy() override;

    /// Shows the right button of each pair; stops the music when it is off.
    void updateButton();

private:
    void onPress(std::string_view id, TuiObject& node) override;

    void markLanguage();
    void showPair(const std::string& onButton, const std::string& offButton, bool isOn);
    void setSwitch(std::string_view id);
    void changeLanguage(const std::string& code);
    void sync();
    void endSync(const char* tipKey);
    void askRestart();

    NodePtr dimmer_;
    bool isSyncing_ = false;
};

}  // namespace gm
