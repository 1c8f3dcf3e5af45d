// What tests, drive files and the gallery need to reach a battle before the world map leads to one.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "battle/rules/battlefield_data.h"
#include "platform/display/geometry.h"

namespace gm {

class BattleField;
class BattleScene;
class Driver;

/// Hires a hero of each career at that level, named, and makes them the squad in that order. Returns their serials.
std::vector<int> hireSquad(Driver& driver, const std::vector<std::string>& careers, int level = 1);

/// Opens scn_battle on the map point's field, generated with that level and seed, and waits for the scene to show.
void openBattle(Driver& driver, const std::string& mapId, int level, std::int64_t seed);
/// The same on a field made elsewhere; the point, when given, makes it a battle of the world map.
void openBattle(Driver& driver, BattlefieldData bfd, const std::optional<MapPoint>& point = {});

/// The battle scene that shows, or null.
BattleScene* battleScene(Driver& driver);
/// Its field; throws when no battle shows.
BattleField& battleField(Driver& driver);
/// Where the middle of the cell is on the screen, in content units.
Point cellOnScreen(Driver& driver, Cell cell);

}  // namespace gm
