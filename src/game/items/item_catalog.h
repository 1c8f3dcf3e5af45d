// Turns item keys into item records.
#pragma once

#include "game/data/game_data.h"

namespace gm {

class ItemCatalog {
public:
    /// Asked for every id that the item table lacks. What it gives is adopted into the table.
    using Fallback = std::function<std::optional<ItemRecord>(const std::string& id)>;

    explicit ItemCatalog(GameData& data, Fallback fallback = {}) : data_(data), fallback_(std::move(fallback)) {}

    /// The record with the key's effects applied. Never null: an item that nobody knows yet gives the placeholder.
    ItemPtr getItemData(const ItemKey& key);
    /// Ranks items for the better-item arrow; 0 for an empty key.
    double getItemScore(const ItemKey& key);

private:
    const ItemRecord* findBase(const std::string& id);
    ItemRecord withEffects(ItemRecord item, const ItemKey& key) const;

    GameData& data_;
    Fallback fallback_;
    std::map<std::string, ItemPtr> itemsCache_;
    std::deque<std::string> cachedKeys_;  ///< Oldest first.
};

}  // namespace gm
