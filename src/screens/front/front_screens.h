// The way into the game: splash, title, consent, nickname, the opening film, and the screens that frame play.
#pragma once

namespace gm {

struct App;

/// scn_splash, scn_mainmenu, scn_opening, scn_ending, scn_trans (RelayParams), pop_policy, pop_new_nickname,
/// pop_settings and pop_award (AwardParams).
void registerFrontScreens(App& app);

}  // namespace gm
