/*
 * Works out whether a bag covers a list of materials, and what a recipe asks in items and coins.
 * recipeMaterials turns a recipe into item amounts, materialLines sets these against the bag, and
 * isCovered sums up the lines.
 */
#include "online/craft_costs.h"

#include <algorithm>

#include "base/number.h"
#include "game/constants.h"
#include "game/data/game_data.h"

namespace gm {

int takableUnits(const std::vector<BagEntry>& bag, const ItemKey& key) {
    const ItemKey bound = key.bound();
    int units = 0;
    for (const BagEntry& entry : bag) {
        // An entry that matches both tests still counts once, and a negative amount counts as
        // zero, so it cannot eat into the units of other entries.
        if (entry.id == key || entry.id == bound) units += std::max(entry.amount, 0);
    }
    return units;
}

std::vector<CostLine> materialLines(const std::vector<BagEntry>& bag, const std::vector<ItemAmount>& materials) {
    std::vector<CostLine> lines;
    for (const ItemAmount& material : materials) {
        // The whole need for the item is summed anew for each line. With lines of 2 and 3 of one
        // item and 4 held, both lines compare 5 with 4 and fail, though each alone would pass; the
        // line still shows its own amount.
        int needed = 0;
        for (const ItemAmount& other : materials) {
            if (other.id == material.id) needed += other.amount;
        }
        const int held = takableUnits(bag, material.id);
        lines.push_back({material.id, material.amount, held, needed <= held});
    }
    return lines;
}

// No lines at all count as covered, so a cost without materials never stands in the way.
bool isCovered(const std::vector<CostLine>& lines) {
    return std::ranges::all_of(lines, &CostLine::isAdequate);
}

std::vector<CraftRecipe> recipesOf(const GameData& data, std::string_view npc) {
    std::vector<CraftRecipe> recipes;
    std::ranges::copy_if(data.craftData, std::back_inserter(recipes),
                         [&](const CraftRecipe& recipe) { return recipe.npc == npc; });
    return recipes;
}

std::vector<ItemAmount> recipeMaterials(const CraftRecipe& recipe) {
    std::vector<ItemAmount> materials;
    for (const Amounts::Entry& entry : recipe.material) {
        // The data's amounts may be fractions, while the bag counts whole units: 2.5 becomes 3.
        materials.push_back({ItemKey(entry.name), toInt(roundHalfUp(entry.amount))});
    }
    return materials;
}

double craftCoins(const ItemRecord& product) {
    return product.price * CRAFT_PRICE_DISCOUNT;
}

}  // namespace gm
