/*
 * Sorts the bag by a text computed once for each base item, so bound and enchanted variants of one
 * item share a rank.
 */
#include "game/items/bag_order.h"

#include <fmt/core.h>

#include <map>

#include "game/items/bag.h"
#include "game/items/item_catalog.h"

namespace gm {

std::string bagSortText(const ItemRecord& base) {
    return fmt::format("{:>2}{}{}{}{}", base.level_require, base.category, base.style, base.genre, base.quality);
}

void sortBagForLists(Bag& bag, ItemCatalog& catalog) {
    std::map<std::string, std::string> texts;
    for (const BagEntry& entry : bag.bagEntries()) {
        const std::string base = entry.id.baseId();
        if (!texts.contains(base)) texts[base] = bagSortText(*catalog.getItemData(ItemKey(base)));
    }
    // The lookups with at() find every base, because the texts were built from these same entries
    // just before.
    bag.sortBag(
        [&texts](const BagEntry& a, const BagEntry& b) { return texts.at(a.id.baseId()) < texts.at(b.id.baseId()); });
}

}  // namespace gm
