/*
 * Decides which items a bag tab lists, what a unit sells for and what using an item does to a
 * hero. The functions keep no state of their own: takeOneUnit changes the bag it is given, and
 * applyBagUse changes the hero, calling levelUpByExperience when the item gave experience.
 */
#include "screens/bag/bag_rules.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "game/constants.h"
#include "game/items/bag.h"

namespace gm {
namespace {

constexpr std::array<std::string_view, 3> ARMOUR_STYLES = {"hat", "body", "shoes"};
constexpr std::array<std::string_view, 6> OTHER_STYLES = {"card", "paper", "book", "potion", "props", "elixir"};

bool isOneOf(std::string_view style, std::span<const std::string_view> styles) {
    return std::ranges::find(styles, style) != styles.end();
}

}  // namespace

bool matchesFilter(const ItemRecord& item, std::string_view filter) {
    const bool isEquipment = item.category == "equipment", isItem = item.category == "item";
    if (filter == "all") return true;
    if (filter == "equipment") return isEquipment && isOneOf(item.style, ARMOUR_STYLES);
    // Weapons are whatever equipment is not armour, so a new equipment style lands here. The
    // "other" tab instead names its styles, and an item with an unlisted one shows under "all"
    // only.
    if (filter == "weapon") return isEquipment && !isOneOf(item.style, ARMOUR_STYLES);
    if (filter == "resource") return isItem && item.style == "res";
    if (filter == "quest") return isItem && item.style == "quest";
    if (filter == "other") return isItem && isOneOf(item.style, OTHER_STYLES);
    return false;
}

int salePrice(const ItemRecord& item) {
    // A low price can floor to 0, and then canDiscard applies in place of canSell.
    return static_cast<int>(std::floor(ITEM_SELL_PERCENT * item.price));
}

bool canSell(const ItemRecord& item) {
    return item.removeable && salePrice(item) > 0;
}

bool canDiscard(const ItemRecord& item) {
    return item.removeable && salePrice(item) <= 0;
}

std::optional<ItemKey> takeOneUnit(Bag& bag, const ItemKey& key) {
    const std::optional<int> position = bag.getInventoryIdx(key);
    if (!position) return std::nullopt;
    // Positions count from 1, hence the - 1. The key is read before the removal, which may take
    // the entry away or shift the ones behind it.
    const ItemKey taken = bag.bagEntries().at(*position - 1).id;
    if (!bag.removeFromInventoryByIdx(*position)) return std::nullopt;
    return taken;
}

int applyBagUse(RoleData& hero, const ItemRecord& item, const CareerRecord* career) {
    if (item.style == "elixir") ++hero.elixir_count;
    bool isExperience = false;
    for (const auto& [field, amount] : item.bag_use_effect) {
        if (field == "exp") {
            hero.exp += amount;
            isExperience = true;
        } else if (field == "level" || field == "upgrade_point" || hero.stats.contains(field)) {
            hero.addToField(field, amount);
        } else {
            // For a stat the hero lacks, a career value of 50 and an amount of 5 store 55; without
            // a career the amount stands alone.
            hero.stats.set(field, (career ? career->stats[field] : 0) + amount);
        }
    }
    // Levels are worked out after the loop, so the order of the effects does not matter to them.
    return isExperience ? levelUpByExperience(hero) : 0;
}

int levelUpByExperience(RoleData& hero) {
    int gained = 0;
    // If the next level costs 100 and the one after it 150, a hero with 270 gains two levels and
    // keeps 20.
    while (hero.level < MAX_LEVEL && hero.exp >= upgradeExp(std::min(MAX_LEVEL, hero.level))) {
        hero.exp -= upgradeExp(std::min(MAX_LEVEL, hero.level));
        ++hero.level;
        if (hero.level >= MAX_LEVEL) {
            hero.level = MAX_LEVEL;
            hero.exp = 0;
        }
        ++hero.upgrade_point;
        ++gained;
    }
    return gained;
}

}  // namespace gm
