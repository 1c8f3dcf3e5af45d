/*
 * Ties the screen classes of the front part to the names under which they are opened. Callers such
 * as MainMenuScene and SettingsOverlay pass only these strings to gotoScene and openOverlay.
 */
#include "screens/front/front_screens.h"

#include "screens/front/pop_award.h"
#include "screens/front/pop_new_nickname.h"
#include "screens/front/pop_policy.h"
#include "screens/front/pop_settings.h"
#include "screens/front/scn_ending.h"
#include "screens/front/scn_mainmenu.h"
#include "screens/front/scn_opening.h"
#include "screens/front/scn_splash.h"
#include "screens/front/scn_trans.h"

namespace gm {

void registerFrontScreens(App& app) {
    // A name changed here has to change at its callers too, since the compiler does not compare
    // the strings.
    addScreen<SplashScene>(app, "scn_splash");
    addScreen<MainMenuScene>(app, "scn_mainmenu");
    addScreen<OpeningScene>(app, "scn_opening");
    addScreen<EndingScene>(app, "scn_ending");
    addScreen<RelayScene>(app, "scn_trans");
    addScreen<PolicyOverlay>(app, "pop_policy");
    addScreen<NicknameOverlay>(app, "pop_new_nickname");
    addScreen<SettingsOverlay>(app, "pop_settings");
    addScreen<AwardOverlay>(app, "pop_award");
}

}  // namespace gm
