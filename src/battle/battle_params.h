// What a battle is opened with, and what it opens the next scene with.
#pragma once

#include "battle/rules/battlefield_data.h"

namespace gm {

/// scn_battle, and scn_stage, which reads only the first two.
struct BattleSceneParams {
    BattlefieldData bfd;
    std::optional<MapPoint> pt;         ///< Makes it a battle of the world map, which is booked to that point.
    std::string nextScene = "scn_map";  ///< Where a win or a retreat leads.
    std::string curScene = "scn_map";   ///< Comes back as BattleReturnParams::nextScene.
    int curPage = 1;
    Value event_id;  ///< The stage of the events mode, if any: a win is reported to the server.
    bool is_arena = false;
    std::optional<std::string> title;  ///< As it is shown, for a battle without a point.
    std::vector<RoleData> team;        ///< Heroes in their saved form, placed after the squad.
};

/// Every scene that follows a battle is opened with these, so one that declares other parameters must accept them too.
struct BattleReturnParams {
    std::string nextScene = "scn_map";
    int curPage = 1;
};

}  // namespace gm
