// Moving items between the bag and a hero, and enchanting them, in any order: nothing is made or lost but what an
// enchantment costs.
#include <map>

#include "items_fixture.h"

namespace gm {
namespace {

/// Units by key, bound mark and effects included.
using Ledger = std::map<std::string, int>;

class ConservationTest : public ItemsFixture {
protected:
    /// One hero's slots.
    std::map<std::string, ItemKey> worn;

    Ledger everything() const {
        Ledger units;
        for (const BagEntry& entry : held()) {
            if (entry.amount > 0) units[entry.id.text()] += entry.amount;
        }
        for (const auto& [slot, key] : worn) units[key.text()] += 1;
        return units;
    }

    /// Puts a bag item on as the equipment overlay does: the item leaves first, then whatever it displaces comes
    /// back; when something cannot come back, nothing happens.
    void putOn(const ItemKey& key) {
        const ItemPtr item = items.getItemData(key);
        if (!item->isEquipment()) return;
        std::vector<std::string> freed = {item->style};
        if (item->twohand) freed.push_back("offhand");
        if (item->style == "offhand" && worn.contains("hand") && items.getItemData(worn["hand"])->twohand) {
            freed.push_back("hand");
        }
        std::vector<ItemKey> displaced;
        for (const std::string& slot : freed) {
            if (worn.contains(slot)) displaced.push_back(worn[slot]);
        }
        if (!bag.exchange(key, displaced)) return;
        for (const std::string& slot : freed) worn.erase(slot);
        worn[item->style] = key;
    }

    void takeOff(const std::string& slot) {
        if (worn.contains(slot) && bag.exchange({}, {worn[slot]})) worn.erase(slot);
    }

    /// As the enchanting overlay does, when the bag covers the cost.
    void enchant(const ItemKey& key) {
        const std::vector<ItemAmount> cost = loot.getEnchantMaterials(key);
        for (const ItemAmount& material : cost) {
            if (bag.getItemAmount(material.id) < material.amount) return;
        }
        Ledger expected = everything();

        const std::optional<ItemKey> enchanted = loot.enchantFromBag(bag, key, cost);
        if (!enchanted) {
            EXPECT_EQ(everything(), expected) << "a refused enchantment takes nothing";
            return;
        }
        ASSERT_TRUE(bag.addToInventory(*enchanted, 1, true)) << enchanted->text();
        expected[key.text()] -= 1;
        expected[enchanted->text()] += 1;
        for (const ItemAmount& material : cost) takeFrom(expected, material);
        std::erase_if(expected, [](const auto& entry) { return entry.second == 0; });
        EXPECT_EQ(everything(), expected) << "enchanting " << key.text();
    }

    /// Units of the material, bound ones first, as the bag gives them up.
    static void takeFrom(Ledger& ledger, const ItemAmount& material) {
        const std::string bound = material.id.bound().text();
        for (int unit = 0; unit < material.amount; ++unit) --ledger[ledger[bound] > 0 ? bound : material.id.text()];
    }

    /// A key from the bag, or nothing when it is empty.
    std::optional<ItemKey> anyHeld(Random& choice) const {
        const std::vector<BagEntry> entries = held();
        if (entries.empty()) return std::nullopt;
        return choice.pick(entries).id;
    }
};

TEST_F(ConservationTest, DressingAndEnchantingInRandomOrderKeepEveryItemAndCoin) {
    const std::vector<ItemKey> gains = {
        "cap",      "*cap", "hood", "hood;keen", "sword",           "*sword",          "maul",        "buckler",
        "*buckler", "herb", "iron", "*herb",     "magic_essence_1", "magic_essence_2", "magic_dust_1"};
    const std::vector<std::string> slots = {"hat", "hand", "offhand"};
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        save.set("bag", List());
        save.set("coin", 500);
        worn.clear();
        Random choice(seed);
        for (int step = 0; step < 150; ++step) {
            const int action = choice.rand(1, 5);
            const Ledger before = everything();
            const int coins = bag.getCoin();
            if (action == 1) {
                const ItemKey& key = choice.pick(gains);
                bag.addToInventory(key, key.baseId().starts_with("magic") ? 4 : 1, true);
                continue;
            }
            if (action == 2) {
                if (const std::optional<ItemKey> key = anyHeld(choice)) putOn(*key);
            } else if (action == 3) {
                takeOff(choice.pick(slots));
            } else {
                const std::optional<ItemKey> key = anyHeld(choice);
                if (key && items.getItemData(*key)->isEquipment()) enchant(*key);
                EXPECT_EQ(bag.getCoin(), coins);
                continue;
            }
            EXPECT_EQ(everything(), before) << "step " << step;
            EXPECT_EQ(bag.getCoin(), coins) << "step " << step;
        }
    }
}

}  // namespace
}  // namespace gm
