// The order in which the bag's lists show its entries: lower level requirements first, then by category, style,
// genre and quality.
#pragma once

#include <string>

namespace gm {

class Bag;
class ItemCatalog;
struct ItemRecord;

/// The text that the entries of a base item sort by: the level asked for, right-aligned in two places so that level 5
/// comes before level 12, then category, style, genre and quality.
std::string bagSortText(const ItemRecord& base);

/// Sorts the bag in place, stably. Each base item is looked up once: looking up one that this build lacks asks the
/// server every time.
void sortBagForLists(Bag& bag, ItemCatalog& catalog);

}  // namespace gm
