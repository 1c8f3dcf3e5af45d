// The end of the story: the moor at sunrise, and a way back to the title.
#pragma once

#include "game/ui/screen.h"

namespace gm {

class EndingScene : public Screen {
public:
    using Screen::Screen;

    void create() override;

private:
    void onPress(std::string_view id, TuiObject& node) override;
};

}  // namespace gm
