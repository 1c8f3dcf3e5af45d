// The arena battle: one construction for a new challenge and for a fight that is resumed.
#pragma once

#include "battle/battle_params.h"
#include "online/arena/arena_wire.h"

namespace gm {

class ItemCatalog;
struct GameData;

/// A hero that the server sends, which stems from some player's uploaded save, with what belongs to its career taken
/// from the local career table and skills that the skill table lacks dropped; nothing for a career that this build
/// does not know. Its career's scripts, sprite and awards never come from the wire. Throws for a malformed record.
std::optional<RoleData> arenaHero(const Value& record, const GameData& data);

/// A defender as the arena fights it: arenaHero with the skills and properties of its equipment, but without the
/// bonuses of its attributes and without rounding.
std::optional<RoleData> arenaDefender(const Value& record, const GameData& data, ItemCatalog& items);

/// The battle's parameters; nothing without the arena's field, a seed, or a defender that can be fought. A resume
/// leaves out of the fight's team every hero whose serial is in the squad, which the battle places anyway.
std::optional<BattleSceneParams> arenaBattle(App& app, const ArenaFight& fight, bool isResume);

/// Goes to the battle; or toasts "tip.server_failed", stays where it is and returns false.
bool startArenaBattle(App& app, const ArenaFight& fight, bool isResume);

}  // namespace gm
