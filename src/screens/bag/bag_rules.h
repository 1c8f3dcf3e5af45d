// The bag overlay's rules: tabs, order, prices, and what a used item does to a hero.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "game/data/item_record.h"
#include "game/roles/role_data.h"

namespace gm {

class Bag;

/// The tabs' filter words, in tab order; a tab's group is "pc" and the word with a capital.
inline constexpr std::array<std::string_view, 6> BAG_FILTERS = {"all",      "equipment", "weapon",
                                                                "resource", "quest",     "other"};

/// Whether an item belongs under the tab of that word.
bool matchesFilter(const ItemRecord& item, std::string_view filter);

/// What one unit fetches: a share of the price, rounded down.
int salePrice(const ItemRecord& item);
/// Only what is removeable leaves the bag: sold when it fetches something, else discarded.
bool canSell(const ItemRecord& item);
bool canDiscard(const ItemRecord& item);

/// Takes one unit of the key, a bound copy first, and answers which entry's key it was taken from; nothing when the
/// bag gave nothing up.
std::optional<ItemKey> takeOneUnit(Bag& bag, const ItemKey& key);

/// Adds what the item's use gives to the saved hero; a field that the hero lacks starts from its career's value.
/// An elixir counts towards the hero's limit. Returns the levels that the experience gained.
int applyBagUse(RoleData& hero, const ItemRecord& item, const CareerRecord* career);

/// Spends experience on levels while it reaches the next one, up to the top level, where it is set to 0. Each level
/// brings an upgrade point. Returns the levels gained.
int levelUpByExperience(RoleData& hero);

}  // namespace gm
