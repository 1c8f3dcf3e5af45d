// New item keys made by chance: awards and enchantments.
#pragma once

#include <optional>

#include "game/items/item_key.h"

namespace gm {

class Bag;
class Clock;
class ItemCatalog;
class Random;
struct GameData;

/// An effect of that level's tier which the key does not carry yet; nothing when the tier has none left.
std::optional<std::string> drawItemEffect(const GameData& data, Random& random, const ItemKey& key, int levelRequire);
/// Whether drawItemEffect would find one. Draws nothing.
bool hasItemEffectLeft(const GameData& data, const ItemKey& key, int levelRequire);

class Loot {
public:
    Loot(const GameData& data, ItemCatalog& items, Random& random, const Clock& clock)
        : data_(data), items_(items), random_(random), clock_(clock) {}

    /// Droppable equipment of that level or up to three below, now and then with effects; nothing when none fits.
    std::optional<ItemKey> getRandomAward(int level);
    std::optional<std::string> getRandomItemEff(const ItemKey& key, int levelRequire);
    /// Always the same for one base item and quality. Leaves the generator seeded from the clock.
    std::vector<ItemAmount> getEnchantMaterials(const ItemKey& key);
    /// The key with one more effect; unchanged at the highest quality or when no effect is left.
    ItemKey enchantItem(const ItemKey& key);
    /// Whether enchantItem would change the key. Draws nothing.
    bool canEnchant(const ItemKey& key);
    /// Enchants a unit of the bag: takes the materials (bound units first; a unit that is missing is not taken) and
    /// one unit of this very key, and gives the new key for the caller to hand over. Nothing when the bag lacks that
    /// key, when nothing was asked or when the item cannot be enchanted: then nothing is taken.
    std::optional<ItemKey> enchantFromBag(Bag& bag, const ItemKey& key, const std::vector<ItemAmount>& materials);

private:
    const GameData& data_;
    ItemCatalog& items_;
    Random& random_;
    const Clock& clock_;
};

}  // namespace gm
