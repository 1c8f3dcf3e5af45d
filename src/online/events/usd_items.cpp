/*
 * Turns the shop's catalogue file into a sorted list of entries, rejecting the whole catalogue at
 * the first entry that could not be sold.
 */
#include "online/events/usd_items.h"

#include <algorithm>

#include "base/error.h"
#include "base/fields.h"
#include "game/data/field_forms.h"

namespace gm {

std::vector<UsdItem> parseUsdItems(const Value& catalogue) {
    if (!catalogue.isRecord()) fail("dat/usditems.jsn: expected an object of entries, found {}", catalogue.kindName());
    std::vector<UsdItem> entries;
    for (const auto& [id, record] : catalogue.asRecord()) {
        // The id goes into the error prefix, so a rejected field can be found in the file.
        const Fields fields(record, "dat/usditems.jsn: " + id);
        UsdItem entry{.id = id,
                      .sort = fields.number("sort", 0),
                      .image = fields.text("image", ""),
                      .price_type = fields.text("price_type", ""),
                      .price = fields.number("price", 0),
                      .count = fields.number("count", 0),
                      .type = fields.text("type", ""),
                      .is_consume = readFlag(fields, "is_consume", true)};
        // Only an empty price_type means an advert; a misspelt one is rejected here.
        if (!entry.isAdvert() && entry.price_type != TOKEN_ITEM) fields.reject("price_type", "names no price");
        // Coin entries are known by their id and need no item.
        if (!entry.isAdvert() && !entry.sellsCoins() && entry.type.empty()) fields.reject("type", "names no item");
        entries.push_back(std::move(entry));
    }
    // Sort values 2, 1, 1 for a, b, c give b, c, a.
    std::ranges::stable_sort(entries, {}, &UsdItem::sort);
    return entries;
}

}  // namespace gm
