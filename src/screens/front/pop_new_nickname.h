// Asks for the nickname under which the player appears to other players.
#pragma once

#include "common/ui/ui_text.h"
#include "game/ui/screen.h"

namespace gm {

/// OK stores the text as it was typed; the player then presses Start again.
class NicknameOverlay : public Screen {
public:
    static constexpr double TEXT_SIZE = 16;

    using Screen::Screen;

    void create() override;
    void hide(ScenePhase phase) override;

private:
    void onPress(std::string_view id, TuiObject& node) override;

    void confirm();
    void close();

    std::shared_ptr<TextInput> field_;
    bool isClosing_ = false;
};

}  // namespace gm
