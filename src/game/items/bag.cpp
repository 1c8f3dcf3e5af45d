#include "game/items/bag.h"

#include <algorithm>

#include "game/items/item_catalog.h"
#include "game/save_game.h"

namespace gm {
namespace {

constexpr std::string_view BAG = "bag";

ItemKey entryKey(const Value& entry) {
    return ItemKey(entry["id"].toText());
}

int entryAmount(const Value& entry) {
    return static_cast<int>(entry["amount"].toNumber().value_or(0));
}

}  // namespace

std::vector<BagEntry> Bag::bagEntries() const {
    std::vector<BagEntry> entries;
    const Value& bag = save_.get(BAG);
    if (!bag.isList()) return entries;
    for (const Value& entry : bag.asList()) entries.push_back({entryKey(entry), entryAmount(entry)});
    return entries;
}

int Bag::getItemAmount(const ItemKey& key) {
    if (key.empty()) return 0;
    const ItemPtr item = items_.getItemData(key);
    const int held = unitsHeld(key.baseId());
    // The placeholder's limit says nothing about the item that it stands for.
    if (item->id != key.baseId()) return held;
    return std::min(held, item->max);
}

int Bag::unitsHeld(const std::string& baseId) const {
    int held = 0;
    for (const BagEntry& entry : bagEntries()) {
        if (entry.id.baseId() == baseId) held += entry.amount;
    }
    return held;
}

}  // namespace gm
