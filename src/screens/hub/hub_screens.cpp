#include "screens/hub/hub_screens.h"

#include "screens/quest/pop_quest.h"
#include "screens/tavern/scn_tavern.h"
#include "screens/team/pop_choose_team.h"
#include "screens/team/scn_team.h"

namespace gm {

void registerHubScreens(App& app) {
    addScreen<TavernScene>(app, "scn_tavern");
    addScreen<TeamScene>(app, "scn_team");
    addScreen<PopChooseTeam>(app, "pop_choose_team");
    addScreen<PopQuest>(app, "pop_quest");
}

}  // namespace gm
