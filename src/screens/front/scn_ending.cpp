#include "screens/front/scn_ending.h"

#include "common/mgr_audio.h"

namespace gm {

void EndingScene::create() {
    app.mgr_audio.stopMusic();
    loadLayout("scn_end.tui");
}

void EndingScene::onPress(std::string_view id, TuiObject&) {
    // The splash opens at once, as when the game starts.
    if (id == "btnContinue") app.scenes.gotoScene("scn_splash");
}

}  // namespace gm
