/*
 * Answers the map's questions from the arguments alone: nothing here keeps state or changes the
 * save. The walks use the bribe, encounter and portal rules, while infoPanelFor picks a panel
 * whose layout panelLayout then names.
 */
#include "screens/map/map_rules.h"

#include <algorithm>

#include "base/number.h"
#include "game/save_game.h"

namespace gm {
namespace {

constexpr double BRIBE_SHARE = 0.1;
constexpr std::int64_t NEVER_VISITED = 1;
constexpr int MOST_WALKERS = 4;

}  // namespace

double restTime(const MapPoint& point, std::optional<std::int64_t> footmark, std::int64_t now) {
    // With a remain of 300 and a footmark at 1000, 200 seconds are left at 1100, and -100 at 1400.
    return point.remain - static_cast<double>(now - footmark.value_or(NEVER_VISITED));
}

int bribeCost(int coins) {
    // 37 coins give 3.7, so 4; 4 coins give 0.4, which rounds to 0 and is raised to 1.
    const int asked = std::max(1, toInt(roundHalfUp(coins * BRIBE_SHARE)));
    // With 0 coins the 1 asked falls to 0. The inner max matters because std::clamp needs an upper
    // bound that is not below the lower one, which a negative purse would break.
    return std::clamp(asked, 0, std::max(0, coins));
}

bool meetsEncounter(double rate, const MapPoint& point) {
    // A rate of exactly 200 does not meet one yet.
    return rate > ENCOUNTER_THRESHOLD && point.can_repeat;
}

std::optional<std::string> portalDestination(const GameData& data, const MapPoint& portal, std::string_view party) {
    if (!portal.portal.empty()) return portal.portal;
    for (const MapPoint& point : data.mapData) {
        // If pt7 names pt3 as its portal, a party at pt3 that takes a portal without a destination
        // comes out at pt7.
        if (point.portal == party) return point.id;
    }
    return std::nullopt;
}

std::vector<std::string> portalGateRows(const GameData& data, const SaveGame& save, std::string_view party) {
    // The party's point must be in the map table, so pass one that has been mended.
    const std::string& tavern = data.mapData.at(party).tavern_id;
    std::vector<std::string> rows{tavern};
    for (const MapPoint& point : data.mapData) {
        // The tavern is already the first row and is left out here, or it would be listed twice.
        if (point.is_transit_point && point.tavern_id == tavern && point.id != tavern && save.footmark(point.id))
            rows.push_back(point.id);
    }
    return rows;
}

int walkersShown(std::size_t squadSize) {
    // An empty squad still shows one walker, and a squad of six shows four.
    return std::clamp(static_cast<int>(squadSize), 1, MOST_WALKERS);
}

InfoPanel infoPanelFor(const MapPoint& point, bool isLocked, bool isVisited, bool isPartyThere) {
    if (isLocked) return InfoPanel::Locked;
    // A won battle point shows as cleared only while the party stands on it; seen from elsewhere
    // it offers the battle again.
    if (point.style == "battle") return isVisited && isPartyThere ? InfoPanel::Cleared : InfoPanel::Battle;
    if (point.style == "tavern") return InfoPanel::Tavern;
    if (point.style == "portal") return InfoPanel::Portal;
    return InfoPanel::Info;
}

const char* panelLayout(InfoPanel panel) {
    switch (panel) {
        case InfoPanel::Locked: return "ui_map_locked.tui";
        case InfoPanel::Cleared: return "ui_map_cleared.tui";
        case InfoPanel::Battle: return "ui_map_battle.tui";
        case InfoPanel::Tavern: return "ui_map_tavern.tui";
        case InfoPanel::Portal: return "ui_map_dungeon.tui";
        case InfoPanel::Info: return "ui_map_info.tui";
    }
    // Every named panel has returned above; this covers a value outside the enum.
    return "ui_map_info.tui";
}

}  // namespace gm
