// The bot at a trader's: the best piece on sale for each slot of each hero, bought while the purse allows.
#include <algorithm>

#include "bot/bot.h"
#include "drive/node_query.h"
#include "game/app.h"
#include "game/mgr_game.h"
#include "game/overlays/dressing.h"
#include "platform/scenes.h"

namespace gm {
namespace {

// Wishes come out in this order for each hero, so an earlier slot spends the coins before a later
// one is weighed.
constexpr std::array<std::string_view, 6> SLOTS = {"hat", "body", "hand", "offhand", "shoes", "accessory"};
/// Coins kept back for hiring after a loss, for each level of the squad.
constexpr int RESERVE_PER_LEVEL = 150;
// Waited in full once the shop's overlay is up, before its labels are read, and for a third after
// each tap on a buy button.
constexpr double FILL_TIME = 1500;
// Ends the buying of books on one visit even while the purse would still allow more.
constexpr int MOST_BOOKS = 20;

}  // namespace

/// What each hero should wear from these goods and does not yet.
std::vector<Bot::Wish> Bot::wishesAt(const std::vector<std::string>& goods) {
    const GameManager& game = driver_.app().mgr_game;
    std::vector<Wish> wishes;
    for (const Hero& hero : roster_) {
        const CareerRecord* career = game.careerData.find(hero.career);
        if (!career) continue;
        for (std::string_view slot : SLOTS) {
            const ItemRecord* best = nullptr;
            for (const std::string& id : goods) {
                const ItemRecord* item = game.itemsData.find(id);
                // A piece above the hero's level is passed over, however good it is.
                if (!item || !fitsSlot(*item, slot, career->available_genre) || item->level_require > hero.level)
                    continue;
                // The higher level wins, and price decides between equals: of two pieces of level
                // 5 at 300 and 400 coins, the second is taken. On a full tie the earlier one in
                // goods stays.
                if (!best || item->level_require > best->level_require ||
                    (item->level_require == best->level_require && item->price > best->price)) {
                    best = item;
                }
            }
            const auto worn = worn_[hero.name].find(std::string(slot));
            // An empty slot counts as level 0, so a piece that requires level 0 is never wished
            // for.
            const int wornLevel = worn == worn_[hero.name].end() ? 0 : worn->second;
            if (best && best->level_require > wornLevel) wishes.push_back({hero.name, std::string(slot), best->id});
        }
    }
    return wishes;
}

// Does nothing when the trader's button cannot be tapped; otherwise it closes the shop again
// before it returns.
void Bot::buyGear(const std::string& trader) {
    if (!driver_.canTap(trader + "/btnTrigger")) return;
    driver_.tap(trader + "/btnTrigger");
    driver_.untilOverlay("pop_shop");
    driver_.wait(FILL_TIME);
    const GameManager& game = driver_.app().mgr_game;
    // A label's place in this list is also its row in the shop, which is how the buy buttons are
    // found later.
    const std::vector<NodePtr> names = driver_.findAll("layerList/lblText");
    std::vector<std::string> goods;
    for (const NodePtr& label : names) {
        const std::string shown = textOf(label).value_or("");
        for (const ItemRecord& item : game.itemsData) {
            // The shop shows names only, so ids are found by comparing names. Records that share a
            // name all enter goods.
            if (item.category == "equipment" && game.getItemName(ItemKey(item.id)) == shown) goods.push_back(item.id);
        }
    }
    for (const Wish& wish : wishesAt(goods)) {
        const ItemRecord& item = game.itemsData.at(wish.item);
        // Skips this wish only, since a cheaper one may follow. With a reserve of 300 and 500
        // coins, a price of 200 passes and 201 does not.
        if (coinsShown() - item.price < reserve()) continue;
        const std::string name = game.getItemName(ItemKey(wish.item));
        for (std::size_t row = 0; row < names.size(); ++row) {
            if (textOf(names[row]) != name) continue;
            const int coins = coinsShown();
            // Rows count from 0 here and buttons from 1.
            driver_.tap(fmt::format("layerList/btnBuy:{}", row + 1));
            driver_.wait(FILL_TIME / 3);
            // Only a drop in the coins shown proves the purchase. Without it worn_ keeps its old
            // level, which is what wishesAt compares with.
            if (coinsShown() < coins) {
                note("buy {} for {} ({})", wish.item, wish.hero, wish.slot);
                tally_.coinsSpent += coins - coinsShown();
                worn_[wish.hero][wish.slot] = item.level_require;
            }
            // One tap for each wish, whether or not it succeeded, even if the name stands in
            // several rows.
            break;
        }
    }
    // Books come after gear, so they get only what the gear left.
    buyBooks(names);
    driver_.tap("btnClose");
    driver_.untilOverlay("");
}

// Levels below 2 count as 2: level 1 keeps back 300 coins and level 5 keeps 750.
int Bot::reserve() const {
    return RESERVE_PER_LEVEL * std::max(2, level_);
}

/// The coins to spare go on the best book on sale.
void Bot::buyBooks(const std::vector<NodePtr>& names) {
    const GameManager& game = driver_.app().mgr_game;
    const ItemRecord* best = nullptr;
    std::size_t bestRow = 0;
    for (std::size_t row = 0; row < names.size(); ++row) {
        const std::string shown = textOf(names[row]).value_or("");
        for (const ItemRecord& item : game.itemsData) {
            if (item.style != "book" || game.getItemName(ItemKey(item.id)) != shown) continue;
            if (!best || item.price > best->price) best = &item, bestRow = row;
        }
    }
    if (!best) return;
    // The purse is read anew before each book. With a reserve of 300, a price of 100 and 550
    // coins, two are bought and 350 coins stay.
    for (int bought = 0; coinsShown() - best->price >= reserve() && bought < MOST_BOOKS; ++bought) {
        const int coins = coinsShown();
        driver_.tap(fmt::format("layerList/btnBuy:{}", bestRow + 1));
        driver_.wait(FILL_TIME / 3);
        // A tap that cost nothing would most likely cost nothing again, so the loop ends here.
        if (coinsShown() >= coins) break;
        tally_.coinsSpent += coins - coinsShown();
        note("buy {}", best->id);
    }
}

}  // namespace gm
