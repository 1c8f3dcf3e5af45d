// The door to the battle engine: makes battlefield data for the map, events, the arena and NPCs, and fields from it.
#pragma once

#include <memory>

#include "battle/field/events.h"
#include "battle/rules/battlefield_data.h"

namespace gm {

class BattleField;
class TuiObject;
struct App;

/// The field of a point of the map table; nothing when the point is locked or has none. At a point that was visited
/// before, a level below the squad's average is raised to it. Throws for an unknown point.
std::optional<BattlefieldData> genBattlefieldData(App& app, std::string_view mapId, std::optional<int> level = {},
                                                  std::optional<std::int64_t> seed = {});

/// The field of any recipe; nothing when it has no `auto_gen` or is unsound. Reseeds the game's random generator.
std::optional<BattlefieldData> genBattlefieldDataByData(App& app, const MapPoint& record, int level = 1,
                                                        std::optional<std::int64_t> seed = {});

/// The host inserts the field into its layout, calls init, then enterFrame every frame. `tuiScene` is for the NPCs.
std::shared_ptr<BattleField> newBattleField(App& app, BattlefieldData bfd, BattleFieldSink sink = {},
                                            TuiObject* tuiScene = nullptr);

}  // namespace gm
