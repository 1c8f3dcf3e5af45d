// What the party owns: items and coins.
#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "base/value.h"
#include "game/items/item_key.h"

namespace gm {

class ItemCatalog;
class SaveGame;

using BagEntry = ItemAmount;

/// Stackable items share one entry per key; all others take one entry per unit. Positions count from 1 and hold until
/// the next change or getInventoryIdx. Changes of items ask for a save; changes of coins leave that to the caller.
class Bag {
public:
    using GainListener = std::function<void(const ItemAmount&)>;

    Bag(SaveGame& save, ItemCatalog& items, GainListener onGain = {})
        : save_(save), items_(items), onGain_(std::move(onGain)) {}

    std::vector<BagEntry> bagEntries() const;
    /// Units of the key's base item, bound or not and with any effects; at most the item's limit.
    int getItemAmount(const ItemKey& key);
    /// False at the item's limit, and for a quest item outside its quests.
    bool canGetItem(const ItemKey& key);

    /// Adds up to the item's limit, and only one unit of what does not stack. Returns the entry's position, or nothing
    /// when the bag refuses the item or holds `limit` of it. A negative amount takes units away, bound ones first.
    std::optional<int> addToInventory(const ItemKey& key, int amount = 1, bool silent = false,
                                      std::optional<int> limit = {});
    /// Takes one unit; false when there is none at that position.
    bool removeFromInventoryByIdx(int position);
    /// Takes one unit of this very key, never of its bound or unbound twin; false when there is none.
    bool removeExactItem(const ItemKey& key);
    /// Moves bound entries to the front, then finds the key or its bound twin.
    std::optional<int> getInventoryIdx(const ItemKey& key);
    /// Drops the entries that hold nothing.
    void organizeInventory();
    /// A stable sort of the saved order.
    void sortBag(const std::function<bool(const BagEntry&, const BagEntry&)>& isBefore);

    /// Whether the bag could give up one unit of `leaving` (this very key; none when empty) and then take one unit of
    /// each returning key, as dressing a hero asks: the item put on leaves before the items taken off come back.
    bool canExchange(const ItemKey& leaving, const std::vector<ItemKey>& returning);
    /// Does that silently and answers true; or changes nothing and answers false.
    bool exchange(const ItemKey& leaving, const std::vector<ItemKey>& returning);

    int getCoin() const;
    /// A negative amount takes coins.
    void addCoin(double amount, bool silent = false);

private:
    /// A copy of the saved list, to be changed and stored whole.
    List entries() const;
    void store(List bag);

    // The rules, on a list that need not be the saved one.

    bool allows(const List& bag, const ItemKey& key);
    int unitsHeld(const List& bag, const std::string& baseId) const;
    /// The amount is above 0. Gives the entry's position and the units that count as added.
    std::pair<int, int> stack(List& bag, const ItemKey& key, int amount);
    bool takeOne(List& bag, int position);
    bool takeExact(List& bag, const ItemKey& key);
    bool exchangeIn(List& bag, const ItemKey& leaving, const std::vector<ItemKey>& returning);

    SaveGame& save_;
    ItemCatalog& items_;
    GainListener onGain_;
};

}  // namespace gm
