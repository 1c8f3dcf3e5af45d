// The rules of the world map that need no display: rest times, bribes, encounters, portals and the panels.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/data/game_data.h"

namespace gm {

class SaveGame;

/// A pass through a won point may meet an encounter once the rate has grown beyond this.
inline constexpr double ENCOUNTER_THRESHOLD = 200;

/// Seconds until the point's battle can be fought again; 0 or less when it can be now. A point never visited counts
/// as visited at the first second of 1970, so it never rests.
double restTime(const MapPoint& point, std::optional<std::int64_t> footmark, std::int64_t now);

/// A tenth of the coins held, rounded, and at least 1; but never more than the party holds, so no bribe leaves it
/// in debt. The party passes whatever it pays.
int bribeCost(int coins);

/// Whether a pass at that rate meets an encounter.
bool meetsEncounter(double rate, const MapPoint& point);

/// Where a portal jump leads: the portal's own destination, or, for a portal that leads back, the first point of the
/// map table whose portal names the party's point. Nothing when no point does.
std::optional<std::string> portalDestination(const GameData& data, const MapPoint& portal, std::string_view party);

/// The destinations of the portal gate list: the region's tavern, then every visited transit point of the region in
/// the order of the map table. Footmarks of points that no longer exist are passed over.
std::vector<std::string> portalGateRows(const GameData& data, const SaveGame& save, std::string_view party);

/// The party's marker shows one to four walkers.
int walkersShown(std::size_t squadSize);

/// The info panels, in the order in which their conditions are tried.
enum class InfoPanel { Locked, Cleared, Battle, Tavern, Portal, Info };

/// `isVisited` means that the point has a footmark.
InfoPanel infoPanelFor(const MapPoint& point, bool isLocked, bool isVisited, bool isPartyThere);
const char* panelLayout(InfoPanel panel);

}  // namespace gm
