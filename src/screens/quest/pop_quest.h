// The quest log: every quest in hand, with its progress and what it asks.
#pragma once

#include "game/ui/screen.h"

namespace gm {

/// It changes nothing; its rows answer no touch.
class PopQuest : public Screen {
public:
    using Screen::Screen;

    void create() override;
    void show(ScenePhase phase) override;
    void destroy() override;

private:
    void onPress(std::string_view id, TuiObject& node) override;

    std::shared_ptr<CustomList<std::string>> list_;
};

}  // namespace gm
