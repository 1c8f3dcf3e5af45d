// What a recipe or an enchantment costs, and whether the bag covers it. Rules only: no display.
#pragma once

#include <string_view>
#include <vector>

#include "game/data/item_record.h"
#include "game/items/bag.h"

namespace gm {

struct GameData;

/// One material of a cost: what is asked, and what the bag holds of it that could be taken.
struct CostLine {
    ItemKey id;
    int amount = 0;
    int held = 0;
    bool isAdequate = false;
};

/// The units that taking `key` away can reach: the entries of that very key and of its bound twin. Copies that carry
/// other effects count for nothing, as the removal never finds them.
int takableUnits(const std::vector<BagEntry>& bag, const ItemKey& key);

/// One line a material, in the order given. A material named on several lines is covered only when the bag holds what
/// all of them ask together, so that every unit counted can also be taken.
std::vector<CostLine> materialLines(const std::vector<BagEntry>& bag, const std::vector<ItemAmount>& materials);
bool isCovered(const std::vector<CostLine>& lines);

/// The recipes, or goods, of one NPC, in the order of the data.
std::vector<CraftRecipe> recipesOf(const GameData& data, std::string_view npc);
/// A recipe's materials as units of items, in the order the recipe names them.
std::vector<ItemAmount> recipeMaterials(const CraftRecipe& recipe);
/// The coins that crafting the product costs: a tenth of its price, not rounded.
double craftCoins(const ItemRecord& product);

}  // namespace gm
