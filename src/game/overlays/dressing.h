// Putting items on a hero and taking them off. The hero and the bag change together, or neither does.
#pragma once

#include "game/data/item_record.h"
#include "game/roles/role_data.h"

namespace gm {

class GameManager;
class ItemCatalog;

/// What the hero would wear after a change, and what would go back to the bag.
struct Dressing {
    Equipment equipment;
    std::vector<ItemKey> returning;
};

/// The item goes into the slot and whatever was there comes off. A two-handed weapon sends the off-hand item back,
/// and an off-hand item a two-handed weapon, unless the hero holds such weapons in one hand.
Dressing putOn(const RoleData& hero, std::string_view slot, const ItemKey& key, ItemCatalog& items);
Dressing takeOff(const RoleData& hero, std::string_view slot);

/// A unit of this very key leaves the bag, bound or not as it is. False, changing nothing, when the bag lacks the key
/// or cannot take back all that comes off, or when no hero has that serial.
bool equipItem(GameManager& game, int sid, std::string_view slot, const ItemKey& key);
/// False, changing nothing, when the slot is empty or the bag cannot take the item back.
bool unequipItem(GameManager& game, int sid, std::string_view slot);

/// Whether the hero's career may wear the item at all: equipment for that slot, of a genre the career lists.
bool fitsSlot(const ItemRecord& item, std::string_view slot, const Names& allowedGenres);
/// The genres that the hero's career lists; the hero's own copy for a career that this version lacks.
const Names& allowedGenres(const GameManager& game, const RoleData& hero);

}  // namespace gm
