#include "screens/front/scn_opening.h"

#include <array>

#include "common/mgr_audio.h"
#include "common/transition_sp.h"
#include "common/ui/ui_label.h"
#include "game/mgr_game.h"
#include "screens/front/game_entry.h"

namespace gm {
namespace {

/// The steps of the film at which the story moves on: the first lamp goes out, the dead rise, the company comes.
/// Each line stays, so that the whole story can be read once the film has ended.
struct StoryBeat {
    int step;
    const char* label;
    const char* key;
};
constexpr std::array<StoryBeat, 4> STORY = {{{1, "lblStory1", "text.opening.1"},
                                             {4, "lblStory2", "text.opening.2"},
                                             {11, "lblStory3", "text.opening.3"},
                                             {16, "lblStory4", "text.opening.4"}}};
constexpr double LINE_FADE_TIME = 400;

}  // namespace

void OpeningScene::create() {
    app.mgr_audio.stopMusic();
    loadLayout("scn_opening.tui");
    TuiObject& proceed = tui().node("layerContinue");
    proceed.isVisible = false;
    proceed.alpha = 0;
    playFilm();
}

void OpeningScene::playFilm() {
    film_ = app.asprite.newSprite(app.asprite.newSpriteData("dat/sprite_begining.jsn"), FILM_WIDTH, FILM_HEIGHT);
    film_->onFrameChanged = [this](const std::string&, int step) { tellStory(step); };
    film_->setAnimation("film");
    film_->setTimeScaleBySpendTime(FILM_SECONDS);
    film_->moveTo({0, 0});
    tui().node("layerFilm").insert(film_);
    film_->play(1, [this] { endFilm(); });
}

void OpeningScene::tellStory(int step) {
    for (const StoryBeat& beat : STORY) {
        if (beat.step != step) continue;
        TuiLabel& line = tui().label(beat.label);
        line.setText(text(beat.key));
        app.transitionSP.to(line, {{.time = 0, .alpha = 0}, {.time = LINE_FADE_TIME, .alpha = 1}});
    }
}

void OpeningScene::endFilm() {
    film_->clear();
    film_->removeSelf();
    film_ = nullptr;
    TuiObject& proceed = tui().node("layerContinue");
    proceed.isVisible = true;
    proceed.alpha = 1;
}

void OpeningScene::destroy() {
    if (!film_) return;
    film_->clear();
    film_->removeSelf();
}

void OpeningScene::onPress(std::string_view id, TuiObject&) {
    if (id != "btnContinue") return;
    // Written with the next save, which entering the game asks for.
    app.mgr_game.set("opening_watched", true);
    enterMain();
}

void OpeningScene::enterMain() {
    gm::enterMain(app, BagCleanup::Keep);
}

}  // namespace gm
