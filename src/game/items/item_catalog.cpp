/*
 * Resolves a key to a record: first from the cache of computed records, then straight from the
 * item table, and last by applying the key's effects to its base. A base that the table lacks is
 * asked of the fallback and added to the table. The placeholder is handed out when that fails too,
 * and it is not cached, so a later call asks again.
 */
#include "game/items/item_catalog.h"

#include <algorithm>

#include "game/constants.h"

namespace gm {
namespace {

/// Records of keys with effects are computed once; beyond this many the oldest is forgotten.
constexpr std::size_t MAX_CACHED_ITEMS = 200;

/// What each point of a property is worth when equipment is ranked; any other property counts 1.
constexpr std::array<std::pair<std::string_view, double>, 10> SCORE_WEIGHTS = {{{"max_hp", 10},
                                                                                {"phy_dmg", 20},
                                                                                {"phy_dmg_max", 10},
                                                                                {"spl_dmg", 20},
                                                                                {"phy_def", 6},
                                                                                {"spl_def", 6},
                                                                                {"dodge_rate", 2},
                                                                                {"critical_rate", 5},
                                                                                {"parry_rate", 4},
                                                                                {"threat", 0.2}}};
/// Cards and papers rank above any equipment, and those that cannot be sold above the rest.
constexpr double PAPER_SCORE = 10000;
constexpr double KEPT_ITEM_SCORE = 5000;

double scoreWeight(std::string_view property) {
    for (const auto& [name, weight] : SCORE_WEIGHTS) {
        if (name == property) return weight;
    }
    return 1;
}

/// The table's records live as long as the table, which outlives every caller.
ItemPtr shared(const ItemRecord& record) {
    // The empty owner makes a pointer that counts no references and deletes nothing, so the table
    // keeps ownership.
    return ItemPtr(ItemPtr(), &record);
}

}  // namespace

ItemPtr ItemCatalog::getItemData(const ItemKey& key) {
    if (const auto cached = itemsCache_.find(key.text()); cached != itemsCache_.end()) return cached->second;
    if (const ItemRecord* record = data_.itemsData.find(key.text())) return shared(*record);
    if (key.isBound()) {
        // A bound key of a table item gets a copy with only the flag changed, as the table's
        // record must stay unbound. This copy is built anew on each call and does not enter the
        // cache.
        if (const ItemRecord* record = data_.itemsData.find(key.unbound().text())) {
            ItemRecord bound = *record;
            bound.isBound = true;
            return std::make_shared<const ItemRecord>(std::move(bound));
        }
    }
    const ItemKey normal = key.unbound().normalised();
    const ItemRecord* base = findBase(normal.baseId());
    if (!base) return shared(data_.itemsData.at(UNKNOWN_ITEM));

    // The size is tested before the insertion, so the cache can reach 201 entries before the
    // oldest goes. The map and the queue must change together, or the front key would no longer
    // name a cached entry.
    if (itemsCache_.size() > MAX_CACHED_ITEMS) {
        itemsCache_.erase(cachedKeys_.front());
        cachedKeys_.pop_front();
    }
    // The full key goes in, not the normalised one, because the bound mark is read from it.
    auto item = std::make_shared<const ItemRecord>(withEffects(*base, key));
    itemsCache_.emplace(key.text(), item);
    cachedKeys_.push_back(key.text());
    return item;
}

double ItemCatalog::getItemScore(const ItemKey& key) {
    if (key.empty()) return 0;
    const ItemPtr item = getItemData(key);
    if (!item->isEquipment()) {
        const bool isPaper = item->style == "card" || item->style == "paper";
        // The two parts add up: a card that must be kept scores 15000, a plain paper 10000 and any
        // other ordinary item 0.
        return (isPaper ? PAPER_SCORE : 0) + (item->removeable ? 0 : KEPT_ITEM_SCORE);
    }
    double score = 0;
    // For example, 10 points of "max_hp" and 3 of "phy_dmg" score 100 + 60 = 160.
    for (const Amounts::Entry& property : item->properties) score += property.amount * scoreWeight(property.name);
    return score;
}

const ItemRecord* ItemCatalog::findBase(const std::string& id) {
    if (id.empty()) return nullptr;
    if (const ItemRecord* record = data_.itemsData.find(id)) return record;
    if (!fallback_) return nullptr;
    std::optional<ItemRecord> fetched = fallback_(id);
    if (!fetched) return nullptr;
    // Filed under the id that was asked for, so that the next search finds it in the table.
    fetched->id = id;
    return &data_.itemsData.add(std::move(*fetched));
}

ItemRecord ItemCatalog::withEffects(ItemRecord item, const ItemKey& key) const {
    const std::vector<std::string> effects = key.effects();
    const std::size_t counted = std::min<std::size_t>(effects.size(), ItemKey::MAX_EFFECTS);
    for (std::size_t i = 0; i < counted; ++i) {
        const ItemEffectRecord* effect = data_.itemEffData.find(effects[i]);
        // An unknown effect adds nothing but still uses up one of the counted places.
        if (!effect) continue;
        for (const Amounts::Entry& property : effect->property) item.properties.add(property.name, property.amount);
        // Each known effect lifts the quality by one step, up to MAX_QUALITY.
        item.quality = std::min(item.quality + 1, MAX_QUALITY);
    }
    item.isBound = key.isBound();
    return item;
}

}  // namespace gm
