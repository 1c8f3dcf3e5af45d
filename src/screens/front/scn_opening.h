// The opening film, shown once: the three lamps go out, the dead wake, and a company sets out.
#pragma once

#include "common/ui/asprite.h"
#include "game/ui/screen.h"

namespace gm {

class OpeningScene : public Screen {
public:
    static constexpr double FILM_WIDTH = 240, FILM_HEIGHT = 160;
    static constexpr double FILM_SECONDS = 5;

    using Screen::Screen;

    void create() override;
    void destroy() override;

    /// Goes into play as the title does, leaving the bag as it is.
    void enterMain();

private:
    void onPress(std::string_view id, TuiObject& node) override;

    void playFilm();
    void tellStory(int step);
    void endFilm();

    AnimatedSpritePtr film_;
};

}  // namespace gm
