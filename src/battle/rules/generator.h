// Makes a battlefield from a map point's recipe. Equal point, level and seed give an equal field.
#pragma once

#include "battle/rules/battlefield_data.h"

namespace gm {

class ItemCatalog;
class Random;
struct GameData;

// Recipes also come from the server, so they are held to limits that no playable field comes near.
inline constexpr int MIN_FIELD_SIDE = 4;
inline constexpr int MAX_FIELD_SIDE = 100;
inline constexpr int MAX_FIELD_ENEMIES = 100;
inline constexpr int MAX_FIELD_LEVEL = 1000;

/// Whether the recipe holds all that it needs and keeps within the limits.
bool canGenerate(const MapPoint& point, int level);

/// Seeds the generator and leaves it seeded, so that the battle goes on from there. Nothing unless canGenerate.
std::optional<BattlefieldData> generateBattlefield(const MapPoint& point, int level, std::int64_t seed,
                                                   const GameData& data, ItemCatalog& items, Random& random);

}  // namespace gm
