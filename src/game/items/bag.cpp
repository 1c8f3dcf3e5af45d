/*
 * Keeps the party's items and coins inside the save game, with no copy of its own between calls.
 * An item change copies the saved list, works on that copy and stores it whole. The private rules
 * take the list as an argument, so an exchange can be played through on a copy and simply dropped
 * when one step is refused. Positions handed out count from 1, while the lists inside count from
 * 0.
 */
#include "game/items/bag.h"

#include <algorithm>
#include <cmath>

#include "base/number.h"
#include "game/constants.h"
#include "game/data/item_record.h"
#include "game/items/item_catalog.h"
#include "game/save_game.h"

namespace gm {
namespace {

constexpr std::string_view BAG = "bag";
constexpr std::string_view COIN = "coin";

ItemKey keyOf(const Value& entry) {
    return ItemKey(entry["id"].toText());
}

int amountOf(const Value& entry) {
    // An entry whose amount does not read as a number counts as 0 units.
    return toInt(entry["amount"].toNumber().value_or(0));
}

/// Keeps whatever else the entry holds.
void setAmount(Value& entry, int amount) {
    entry.editRecord().set("amount", amount);
}

/// While the record of a server item has not arrived, the placeholder stands in for it. Its limits are not the
/// item's, so they never cut what the player holds.
bool isStandIn(const ItemRecord& item, const ItemKey& key) {
    return item.id != key.baseId();
}

/// Positions count from 1.
Value* entryAt(List& bag, int position) {
    if (position < 1 || position > std::ssize(bag)) return nullptr;
    return &bag[position - 1];
}

}  // namespace

std::vector<BagEntry> Bag::bagEntries() const {
    std::vector<BagEntry> found;
    for (const Value& entry : entries()) found.push_back({keyOf(entry), amountOf(entry)});
    return found;
}

int Bag::getItemAmount(const ItemKey& key) {
    if (key.empty()) return 0;
    const ItemPtr item = items_.getItemData(key);
    const int held = unitsHeld(entries(), key.baseId());
    // With a limit of 10, entries of 7 "potion" and 5 "*potion" are reported as 10, though the
    // saved amounts stay as they are.
    return isStandIn(*item, key) ? held : std::min(held, item->max);
}

bool Bag::canGetItem(const ItemKey& key) {
    return allows(entries(), key);
}

std::optional<int> Bag::addToInventory(const ItemKey& key, int amount, bool silent, std::optional<int> limit) {
    if (amount < 0) {
        for (int i = 0; i < -amount; ++i) {
            // The position is looked up again for each unit, because the last removal may have
            // erased an entry and moved those behind it. With 2 units held, an amount of -3 takes
            // both and the third round finds nothing.
            if (const std::optional<int> position = getInventoryIdx(key)) removeFromInventoryByIdx(*position);
        }
        return std::nullopt;
    }
    if (amount == 0 || !canGetItem(key)) return std::nullopt;
    if (limit && getItemAmount(key) >= *limit) return std::nullopt;

    // Repeated effects are dropped before stacking, so "sword;keen;keen" and "sword;keen" do not
    // end up as separate entries.
    const ItemKey normal = key.normalised();
    List bag = entries();
    const auto [position, added] = stack(bag, normal, amount);
    store(std::move(bag));
    // Called after the list is stored, so a listener that reads the bag already finds the new
    // units.
    if (!silent && onGain_) onGain_({normal, added});
    save_.save();
    return position;
}

bool Bag::removeFromInventoryByIdx(int position) {
    List bag = entries();
    if (!takeOne(bag, position)) return false;
    store(std::move(bag));
    save_.save();
    return true;
}

bool Bag::removeExactItem(const ItemKey& key) {
    List bag = entries();
    if (!takeExact(bag, key)) return false;
    store(std::move(bag));
    save_.save();
    return true;
}

std::optional<int> Bag::getInventoryIdx(const ItemKey& key) {
    List bag = entries();
    // Moving bound entries forward makes the search below meet a bound twin before the unbound
    // one. The saved order [sword, potion, *sword] becomes [*sword, sword, potion], and a search
    // for "sword" gives 1.
    std::stable_partition(bag.begin(), bag.end(), [](const Value& entry) { return keyOf(entry).isBound(); });
    const ItemKey bound = key.bound();
    const auto found =
        std::ranges::find_if(bag, [&](const Value& entry) { return keyOf(entry) == key || keyOf(entry) == bound; });
    const std::optional<int> position =
        found == bag.end() ? std::nullopt : std::optional<int>(static_cast<int>(found - bag.begin()) + 1);
    // The new order must be stored even when nothing was found, since the returned position refers
    // to it. No save is asked for here; a caller that goes on to remove the unit does that.
    store(std::move(bag));
    return position;
}

void Bag::organizeInventory() {
    List bag = entries();
    std::erase_if(bag, [](const Value& entry) { return amountOf(entry) <= 0; });
    store(std::move(bag));
    save_.save();
}

void Bag::sortBag(const std::function<bool(const BagEntry&, const BagEntry&)>& isBefore) {
    List bag = entries();
    std::ranges::stable_sort(bag, [&](const Value& a, const Value& b) {
        return isBefore({keyOf(a), amountOf(a)}, {keyOf(b), amountOf(b)});
    });
    // Stores the order without asking for a save, unlike organizeInventory.
    store(std::move(bag));
}

bool Bag::canExchange(const ItemKey& leaving, const std::vector<ItemKey>& returning) {
    // The exchange is carried out on this copy, which is then thrown away, so the saved bag stays
    // as it was.
    List bag = entries();
    return exchangeIn(bag, leaving, returning);
}

bool Bag::exchange(const ItemKey& leaving, const std::vector<ItemKey>& returning) {
    List bag = entries();
    if (!exchangeIn(bag, leaving, returning)) return false;
    store(std::move(bag));
    save_.save();
    return true;
}

int Bag::getCoin() const {
    return static_cast<int>(std::floor(save_.getInt(COIN)));
}

void Bag::addCoin(double amount, bool silent) {
    save_.set(COIN, getCoin() + amount);
    // The listener gets whole coins, so a gain of 2.5 is told as 3 while the saved sum takes the
    // 2.5. Losses are not told.
    if (amount > 0 && !silent && onGain_) onGain_({ItemKey(COIN), toInt(roundHalfUp(amount))});
}

List Bag::entries() const {
    const Value& bag = save_.get(BAG);
    if (bag.isList()) return bag.asList();
    // A save may hold the list as a record of its elements; it is written back as a list.
    List elements;
    if (bag.isRecord()) {
        for (const auto& entry : bag.asRecord()) elements.push_back(entry.second);
    }
    return elements;
}

void Bag::store(List bag) {
    save_.set(BAG, std::move(bag));
}

bool Bag::allows(const List& bag, const ItemKey& key) {
    if (key.empty()) return false;
    const ItemPtr item = items_.getItemData(key);
    if (item->style == "quest") {
        // One accepted and uncompleted quest is enough. A quest item that lists no quests is
        // refused, as there is nothing to match.
        const bool isWanted = std::ranges::any_of(item->quest_id, [&](const std::string& questId) {
            return save_.savedQuestState(questId) == QS_ACCEPTED_UNCOMPLETED;
        });
        if (!isWanted) return false;
    }
    // The limit spans all variants of the base item: with a limit of 10, 6 "potion" and 4
    // "*potion" leave no room for either.
    return unitsHeld(bag, key.baseId()) < item->max;
}

int Bag::unitsHeld(const List& bag, const std::string& baseId) const {
    int held = 0;
    for (const Value& entry : bag) {
        if (keyOf(entry).baseId() == baseId) held += amountOf(entry);
    }
    return held;
}

std::pair<int, int> Bag::stack(List& bag, const ItemKey& key, int amount) {
    const ItemPtr item = items_.getItemData(key);
    if (!item->can_folder) {
        // What does not stack gets a new entry of one unit, whatever amount was asked for, and 1
        // is what the caller learns was added.
        bag.push_back(Record{{"id", key.text()}, {"amount", 1}});
        return {static_cast<int>(bag.size()), 1};
    }
    const bool isStandInItem = isStandIn(*item, key);
    int position = 0;
    for (int i = 0; i < std::ssize(bag); ++i) {
        if (keyOf(bag[i]) != key) continue;
        const int held = amountOf(bag[i]);
        const int raised = std::min(item->max, held + amount);
        // For a real record the limit cuts: 8 held plus 5 with a limit of 10 gives 10. For a
        // placeholder with a limit of 1, 30 held plus 5 would fall to 1, so the held 30 is kept
        // instead.
        setAmount(bag[i], isStandInItem ? std::max(held, raised) : raised);
        position = i + 1;
    }
    if (position == 0) {
        bag.push_back(Record{{"id", key.text()}, {"amount", std::min(item->max, amount)}});
        position = static_cast<int>(bag.size());
    }
    return {position, amount};
}

bool Bag::takeOne(List& bag, int position) {
    Value* entry = entryAt(bag, position);
    if (!entry) return false;
    const int held = amountOf(*entry);
    if (held < 1) return false;
    const ItemKey key = keyOf(*entry);
    const ItemPtr item = items_.getItemData(key);
    // Units above the limit go together with the one taken: 12 held with a limit of 10 leaves 9.
    // With the placeholder the limit is ignored and 11 stay.
    const int left = (isStandIn(*item, key) ? held : std::min(item->max, held)) - 1;
    if (left <= 0) {
        // Erasing shifts the later entries forward by one, so their earlier positions no longer
        // hold.
        bag.erase(bag.begin() + (position - 1));
    } else {
        setAmount(*entry, left);
    }
    return true;
}

bool Bag::takeExact(List& bag, const ItemKey& key) {
    const auto found =
        std::ranges::find_if(bag, [&](const Value& entry) { return keyOf(entry) == key && amountOf(entry) >= 1; });
    return found != bag.end() && takeOne(bag, static_cast<int>(found - bag.begin()) + 1);
}

bool Bag::exchangeIn(List& bag, const ItemKey& leaving, const std::vector<ItemKey>& returning) {
    // The leaving unit goes first to free its room. With a limit of 1, swapping "*ring" for "ring"
    // would be refused if the returning one were tested while the other is still in the list.
    if (!leaving.empty() && !takeExact(bag, leaving)) return false;
    for (const ItemKey& key : returning) {
        // Each key is tested against the list with the earlier ones already in it, so two units of
        // an item limited to 1 fail at the second. On failure the list is left half changed, and
        // callers must drop it.
        if (!allows(bag, key)) return false;
        stack(bag, key.normalised(), 1);
    }
    return true;
}

}  // namespace gm
