/*
 * Draws random equipment as awards, and works out what an enchantment costs and which effect it
 * adds. Effects come from the tier that belongs to the item's required level, and one already in
 * the key is not drawn again. All draws share one random source, which the cost calculation
 * reseeds for a while to get repeatable results. Enchanting from the bag takes the materials and
 * the old item but only returns the new key; putting it anywhere is left to the caller.
 */
#include "game/items/loot.h"

#include <algorithm>

#include "base/clock.h"
#include "base/random.h"
#include "game/constants.h"
#include "game/data/game_data.h"
#include "game/items/bag.h"
#include "game/items/item_catalog.h"

namespace gm {
namespace {

/// Awards roll for an effect at most this many times.
constexpr int MAX_AWARD_EFFECTS = 4;
constexpr int PERCENT = 100;
constexpr std::string_view RESOURCE_STYLE = "res";

/// The parts of a key as written, its base with any "*" first.
Names keyParts(const ItemKey& key) {
    return splitAt(key.text(), ';');
}

/// Levels 1 to 6 take the first magic material, 7 to 11 the second, 12 to 20 the third.
std::optional<int> magicMark(int levelRequire) {
    if (levelRequire >= 1 && levelRequire <= 6) return 1;
    if (levelRequire >= 7 && levelRequire <= 11) return 2;
    if (levelRequire >= 12 && levelRequire <= MAX_LEVEL) return 3;
    return std::nullopt;
}

int byteSum(std::string_view text) {
    int sum = 0;
    // The cast keeps bytes above 127 positive where char is signed, so the sum is the same on
    // every platform.
    for (const char byte : text) sum += static_cast<unsigned char>(byte);
    return sum;
}

/// The effects of the tier for that level; null outside the tiers.
const Names* tierEffects(const GameData& data, int levelRequire) {
    const std::optional<int> tier = itemEffLevel(levelRequire);
    if (!tier) return nullptr;
    const auto effects = data.itemEffDistribution.find(*tier);
    return effects == data.itemEffDistribution.end() ? nullptr : &effects->second;
}

}  // namespace

bool hasItemEffectLeft(const GameData& data, const ItemKey& key, int levelRequire) {
    const Names* effects = tierEffects(data, levelRequire);
    if (!effects) return false;
    const Names parts = keyParts(key);
    return std::ranges::any_of(*effects, [&](const std::string& id) { return !contains(parts, id); });
}

std::optional<std::string> drawItemEffect(const GameData& data, Random& random, const ItemKey& key, int levelRequire) {
    // This test also guarantees that the loop below can end: at least one effect of the tier is
    // not in the key yet. It covers the missing tier as well, so the pointer may be followed on
    // the next line.
    if (!hasItemEffectLeft(data, key, levelRequire)) return std::nullopt;
    const Names& effects = *tierEffects(data, levelRequire);
    const Names parts = keyParts(key);
    while (true) {
        const std::string& drawn = random.pick(effects);
        if (!contains(parts, drawn)) return drawn;
    }
}

std::optional<ItemKey> Loot::getRandomAward(int level) {
    std::vector<const ItemRecord*> candidates;
    for (const ItemRecord& item : data_.itemsData) {
        // At level 10 this admits items that require level 7 to 10.
        const bool isInBand = item.level_require >= level - 3 && item.level_require <= level;
        if (item.isEquipment() && item.can_drop && isInBand && item.price > 0) candidates.push_back(&item);
    }
    if (candidates.empty()) return std::nullopt;
    const ItemRecord& chosen = *random_.pick(candidates);

    ItemKey key(chosen.id);
    for (int i = 0; i < MAX_AWARD_EFFECTS; ++i) {
        const int roll = random_.rand(1, PERCENT);
        // The first roll at or above AWARD_PLUS_RATE ends the effects, so a second effect needs
        // two low rolls in a row.
        if (roll >= AWARD_PLUS_RATE) break;
        // When the tier has no effect left, the key stays as it is and the remaining rolls go on.
        if (const std::optional<std::string> effect = getRandomItemEff(key, chosen.level_require)) {
            key = key.withEffect(*effect);
        }
    }
    return key;
}

std::optional<std::string> Loot::getRandomItemEff(const ItemKey& key, int levelRequire) {
    return drawItemEffect(data_, random_, key, levelRequire);
}

std::vector<ItemAmount> Loot::getEnchantMaterials(const ItemKey& key) {
    const ItemPtr item = items_.getItemData(key);
    Names resources;
    for (const ItemRecord& record : data_.itemsData) {
        if (record.style == RESOURCE_STYLE && record.genre.empty()) resources.push_back(record.id);
    }
    // Sorted, so that the cost stays the same however the table grew.
    std::ranges::sort(resources);

    std::vector<ItemAmount> materials;
    // Seeding from the item's id makes the same item ask for the same resources each time, as long
    // as the resource list is unchanged. An id of "ab" would give the seed 97 + 98 = 195.
    random_.seed(byteSum(item->id));
    const int count = random_.rand(1, 2);
    for (int i = 0; i < count && !resources.empty(); ++i) {
        // Picks are independent, so the same resource can appear as two entries of one unit each.
        const std::string& resource = random_.pick(resources);
        materials.push_back({ItemKey(resource), 1});
    }
    if (const std::optional<int> mark = magicMark(item->level_require)) {
        const std::string kind = item->style == "hand" ? "magic_essence_" : "magic_dust_";
        // A "hand" item of level 8 and quality 3 asks for 3 units of "magic_essence_2"; another
        // style asks for "magic_dust_2".
        materials.push_back({ItemKey(kind + std::to_string(*mark)), item->quality});
    }
    // The source is shared, so without this new seed the draws that follow would repeat a sequence
    // fixed by the item's id.
    random_.seed(static_cast<std::uint64_t>(clock_.epochSeconds()));
    return materials;
}

ItemKey Loot::enchantItem(const ItemKey& key) {
    const ItemPtr item = items_.getItemData(key);
    // Returning the key unchanged is how callers learn that nothing was added, here and when no
    // effect is left.
    if (item->quality >= MAX_QUALITY) return key;
    const ItemKey normal = key.normalised();
    const std::optional<std::string> effect = getRandomItemEff(ItemKey(normal.text() + ';'), item->level_require);
    return effect ? normal.withEffect(*effect) : key;
}

bool Loot::canEnchant(const ItemKey& key) {
    const ItemPtr item = items_.getItemData(key);
    const ItemKey normal = key.normalised();
    // Applies the same conditions as enchantItem but draws nothing, so asking does not advance the
    // random source.
    return item->quality < MAX_QUALITY && hasItemEffectLeft(data_, ItemKey(normal.text() + ';'), item->level_require);
}

std::optional<ItemKey> Loot::enchantFromBag(Bag& bag, const ItemKey& key, const std::vector<ItemAmount>& materials) {
    if (key.empty() || materials.empty()) return std::nullopt;
    const std::vector<BagEntry> held = bag.bagEntries();
    const bool isHeld =
        std::ranges::any_of(held, [&](const BagEntry& entry) { return entry.id == key && entry.amount >= 1; });
    if (!isHeld) return std::nullopt;
    const ItemKey enchanted = enchantItem(key);
    // Checked before anything is taken, so a failed enchantment costs neither materials nor the
    // item.
    if (enchanted == key) return std::nullopt;

    for (const ItemAmount& material : materials) {
        for (int i = 0; i < material.amount; ++i) {
            // Looked up for each unit, because getInventoryIdx may reorder the bag and a removal
            // may shift it. Bound materials are used up first.
            if (const std::optional<int> position = bag.getInventoryIdx(material.id)) {
                bag.removeFromInventoryByIdx(*position);
            }
        }
    }
    // Removes this very key, so a bound or unbound twin in the bag is not taken in its place.
    bag.removeExactItem(key);
    return enchanted;
}

}  // namespace gm
