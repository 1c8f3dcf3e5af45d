/*
 * Finds the items that can be got for less than they sell for. Costs start unknown and are lowered
 * in rounds: a recipe prices its product from its materials, and breaking an item up prices what
 * comes out of it, so each round builds on the ways found before. Once a round changes nothing, or
 * after the last one allowed, the sellable items with a sale price above their cost are returned.
 */
#include "bot/arbitrage.h"

#include <fmt/format.h>

#include <limits>
#include <map>

#include "game/data/game_data.h"
#include "online/craft_costs.h"
#include "screens/bag/bag_rules.h"

namespace gm {
namespace {

constexpr double UNKNOWN = std::numeric_limits<double>::infinity();
/// Rounds of relaxation; each lets a way grow by one step, and the data has far fewer steps than this.
constexpr int MOST_ROUNDS = 64;

struct Way {
    double cost = UNKNOWN;
    std::string how;
};

}  // namespace

std::vector<Arbitrage> findArbitrage(const GameData& data) {
    std::map<std::string, Way> ways;
    const auto offer = [&](const std::string& item, double cost, const std::string& how) {
        Way& way = ways[item];
        // The margin keeps rounding errors from counting as a cheaper way, which would keep the
        // rounds going.
        if (cost < way.cost - 1e-9) {
            way = {cost, how};
            return true;
        }
        return false;
    };
    for (int round = 0; round < MOST_ROUNDS; ++round) {
        bool changed = false;
        for (const CraftRecipe& recipe : data.craftData) {
            const ItemRecord* product = data.itemsData.find(recipe.item_id.baseId());
            if (!product) continue;
            const std::vector<ItemAmount> materials = recipeMaterials(recipe);
            if (materials.empty()) {
                // A trader's goods go for their price.
                changed |= offer(product->id, product->price, "bought from " + recipe.npc);
                continue;
            }
            double cost = craftCoins(*product);
            for (const ItemAmount& material : materials) {
                const auto found = ways.find(material.id.baseId());
                // One material without a known way makes the whole cost infinite, and the recipe
                // waits for a later round.
                cost += found == ways.end() ? UNKNOWN : found->second.cost * material.amount;
            }
            if (cost < UNKNOWN) changed |= offer(product->id, cost, "made by " + recipe.npc);
        }
        for (const ItemRecord& item : data.itemsData) {
            const auto source = ways.find(item.id);
            if (item.decompose.empty() || source == ways.end() || item.quality <= 0) continue;
            // An item that costs 20 and has quality 4 puts what it breaks into at 5 each.
            changed |= offer(item.decompose, source->second.cost / item.quality, "broken out of " + item.id);
        }
        if (!changed) break;
    }
    std::vector<Arbitrage> found;
    for (const auto& [id, way] : ways) {
        const ItemRecord* item = data.itemsData.find(id);
        if (!item || !canSell(*item) || way.cost == UNKNOWN) continue;
        const int sale = salePrice(*item);
        if (sale > way.cost) found.push_back({id, way.cost, sale, way.how});
    }
    return found;
}

}  // namespace gm
