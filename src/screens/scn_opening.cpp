#include "screens/scn_opening.h"

#include <array>

#include "common/mgr_audio.h"
#include "common/ui/ui_label.h"
#include "game/mgr_game.h"
#include "screens/game_entry.h"

namespace gm {
namespace {

/// The steps of the film at which the story moves on: the first lamp goes out, the dead rise, the company comes.
struct StoryBeat {
    int step;
    const char* key;
};
constexpr std::array<StoryBeat, 4> STORY = {
    {{1, "text.opening.1"}, {4, "text.opening.2"}, {11, "text.opening.3"}, {16, "text.opening.4"}}};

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
        if (beat.step == step) tui().label("lblStory").setText(text(beat.key));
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
