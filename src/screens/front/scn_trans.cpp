/*
 * Waits RELAY_DELAY once the scene is fully shown, then goes to the scene named in its parameters.
 */
#include "screens/front/scn_trans.h"

#include "platform/timers.h"

namespace gm {

void RelayScene::show(ScenePhase phase) {
    if (phase != ScenePhase::Did) return;
    app.timers.after(lifetime(), RELAY_DELAY, [this] { gotoScene(app, nextScene_); });
}

}  // namespace gm
