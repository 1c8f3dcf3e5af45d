/*
 * Binds nine screen classes to the names by which they are opened. The map's walks ask for
 * "scn_tavern", "scn_stage" and "pop_encounter", and send the relay to "scn_map", so a name
 * changed here must change there too.
 */
#include "screens/hub/hub_screens.h"

#include "screens/bag/pop_bag.h"
#include "screens/map/pop_encounter.h"
#include "screens/map/pop_portal.h"
#include "screens/map/scn_map.h"
#include "screens/quest/pop_quest.h"
#include "screens/stage/scn_stage.h"
#include "screens/tavern/scn_tavern.h"
#include "screens/team/pop_choose_team.h"
#include "screens/team/scn_team.h"

namespace gm {

void registerHubScreens(App& app) {
    addScreen<TavernScene>(app, "scn_tavern");
    addScreen<TeamScene>(app, "scn_team");
    addScreen<PopChooseTeam>(app, "pop_choose_team");
    addScreen<PopQuest>(app, "pop_quest");
    addScreen<MapScene>(app, "scn_map");
    addScreen<PopEncounter>(app, "pop_encounter");
    addScreen<PopPortal>(app, "pop_portal");
    addScreen<StageScene>(app, "scn_stage");
    addScreen<PopBag>(app, "pop_bag");
}

}  // namespace gm
