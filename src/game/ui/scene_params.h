// What scenes and overlays are opened with, kept low enough for every opener to include.
#pragma once

#include <any>
#include <string>

#include "game/data/amounts.h"
#include "game/roles/role_data.h"

namespace gm {

/// For a scene that is reached from several others: where its Close leads, and what that scene is opened with.
struct ReturnTo {
    std::string nextScene = "scn_tavern";
    std::any params;
};

/// scn_trans: the scene that it goes on to, rebuilt even when it is the one that the player came from.
struct RelayParams {
    std::string nextScene = "scn_map";
};

/// scn_team
struct TeamParams {
    std::string nextScene = "scn_tavern";
    bool canRecruit = false;   ///< Offers the recruit row and dismissal.
    bool inAdventure = false;  ///< Only the squad's heroes can be acted on.
};

/// pop_choose_team
struct ChooseTeamParams {
    std::string nextScene = "scn_map";
    std::string curScene = "scn_tavern";
};

/// pop_award
struct AwardParams {
    AwardTable award;
};

/// pop_shop, pop_decompose and pop_enchant
struct NpcServiceParams {
    std::string npc;
};

/// pop_craft
struct CraftParams {
    std::string npc;
    std::string tui = "pop_craft";  ///< The layout, without its ending.
    std::string category = "hat";   ///< The tab that it opens on.
};

/// pop_craft_remote: the crafting overlay of a store whose recipes the server keeps.
struct RemoteCraftParams {
    std::string store = "arena";   ///< Sent to the server; names the title.
    std::string category = "hat";  ///< The tab that it opens on.
};

/// pop_role_equipment and pop_upgrade: the hero, by serial.
struct RoleSidParams {
    int roleSid = 0;
};

/// What buffs add to a role in battle, one entry a buff: amounts, then percents of the value.
struct PropertyAdds {
    std::vector<Amounts::Entry> value, percent;
};

/// pop_role_info: any role, hero or enemy, in its computed form.
struct RoleInfoParams {
    RoleData roleData;
    PropertyAdds propertyAdds;
};

}  // namespace gm
