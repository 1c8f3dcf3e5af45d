/*
 * Puts equipment on heroes and takes it off again, and checks that no unit is lost or doubled
 * between the hero and the bag. The first test calls putOn, which works out a new outfit and the
 * items to hand back without saving anything. The others use equipItem and unequipItem, which
 * change the saved hero and the bag together or refuse and leave both alone. The last test mixes
 * these with hiring and enchanting over 200 random steps and compares the totals after each one.
 */
#include "game/overlays/dressing.h"

#include "base/random.h"
#include "game/overlays/recruiting.h"
#include "game/roles/role_formulas.h"
#include "overlay_test.h"

namespace gm {
namespace {

// The test items ask for level 1, so level does not stand in the way for any hero. The hats have a
// max of 1, which lets one unit fill the bag's share, while the hand items have room for 99.
class DressingTest : public OverlayTest {
protected:
    DressingTest() {
        addItem(
            R"({"id": "test_greatsword", "category": "equipment", "level_require": 1, "style": "hand", "genre": "sword",
                    "twohand": true, "max": 99, "properties": "phy_dmg:9", "icon": "item_sword_1"})");
        addItem(
            R"({"id": "test_sword", "category": "equipment", "level_require": 1, "style": "hand", "genre": "sword", "max": 99,
                    "properties": "phy_dmg:4", "icon": "item_sword_1"})");
        addItem(
            R"({"id": "test_shield", "category": "equipment", "level_require": 1, "style": "offhand", "genre": "shield", "max": 99,
                    "properties": "phy_def:3", "icon": "item_shield_1"})");
        addItem(
            R"({"id": "test_helm", "category": "equipment", "level_require": 1, "style": "hat", "genre": "helm", "max": 1,
                    "properties": "max_hp:4", "icon": "item_helm_1"})");
        addItem(
            R"({"id": "test_crown", "category": "equipment", "level_require": 1, "style": "hat", "genre": "helm", "max": 1,
                    "properties": "max_hp:6", "icon": "item_helm_1"})");
        knight = hire("c_knight");
        // Takes off the gear that a new hero brings, so that each test knows exactly what is worn.
        edit(knight, [](RoleData& hero) { hero.equipment = {}; });
    }

    // Writes straight to the hero without touching the bag, so the item appears from nowhere. A
    // later unequip can then leave more units in the bag than the test gave.
    void wear(std::string_view slot, std::string_view key) {
        edit(knight, [&](RoleData& hero) { hero.equipment.set(slot, ItemKey(key)); });
    }
    std::string worn(std::string_view slot) { return saved(knight).equipment[slot].text(); }

    int knight = 0;
};

TEST_F(DressingTest, TwoHandedWeaponsAndOffHandItemsPushEachOtherOff) {
    struct Case {
        std::string hand, offhand;  ///< Worn before.
        std::string slot, item;     ///< Put on.
        bool isOneHanded;           ///< The career holds two-handed weapons in one hand.
        std::string handAfter, offhandAfter;
        std::vector<std::string> returned;
    };
    // The item that was in the chosen slot is returned first, then the one pushed out of the other
    // hand, as the last case shows. The order matters because the lists are compared entry by
    // entry.
    const std::vector<Case> cases = {
        {"", "test_shield", "hand", "test_greatsword", false, "test_greatsword", "", {"test_shield"}},
        {"", "test_shield", "hand", "test_greatsword", true, "test_greatsword", "test_shield", {}},
        {"test_greatsword", "", "offhand", "test_shield", false, "", "test_shield", {"test_greatsword"}},
        {"test_sword", "", "offhand", "test_shield", false, "test_sword", "test_shield", {}},
        {"test_sword",
         "test_shield",
         "hand",
         "test_greatsword",
         false,
         "test_greatsword",
         "",
         {"test_sword", "test_shield"}},
    };
    for (const Case& test : cases) {
        RoleData hero = saved(knight);
        // An empty key stands for an empty slot, and an empty slot adds nothing to the returned
        // items.
        hero.equipment.set("hand", ItemKey(test.hand));
        hero.equipment.set("offhand", ItemKey(test.offhand));
        // The flag is set on a copy of the hero, so the cases do not affect each other or the
        // save.
        hero.ignore_two_hand_equipment = test.isOneHanded;
        const Dressing dressing = putOn(hero, test.slot, ItemKey(test.item), game());
        EXPECT_EQ(dressing.equipment["hand"].text(), test.handAfter) << test.item << " in " << test.slot;
        EXPECT_EQ(dressing.equipment["offhand"].text(), test.offhandAfter) << test.item << " in " << test.slot;
        std::vector<std::string> returned;
        for (const ItemKey& key : dressing.returning) returned.push_back(key.text());
        EXPECT_EQ(returned, test.returned) << test.item << " in " << test.slot;
    }
}

TEST_F(DressingTest, SwappingAHelmetLeavesOneOfEachAndKeepsTheBoundMark) {
    wear("hat", "test_helm");
    give("test_crown");
    ASSERT_TRUE(equipItem(game(), knight, "hat", ItemKey("test_crown")));
    EXPECT_EQ(worn("hat"), "test_crown");
    // The helmet was worn without coming from the bag, so the one found here was put there by the
    // swap.
    EXPECT_EQ(held("test_helm"), 1);
    EXPECT_EQ(held("test_crown"), 0);

    // The bound unit is the one that is put on; the plain one stays plain in the bag.
    give("test_sword");
    give("*test_sword");
    ASSERT_TRUE(equipItem(game(), knight, "hand", ItemKey("*test_sword")));
    EXPECT_EQ(worn("hand"), "*test_sword");
    EXPECT_EQ(held("test_sword"), 1);
    EXPECT_EQ(held("*test_sword"), 0);
    ASSERT_TRUE(unequipItem(game(), knight, "hand"));
    EXPECT_EQ(held("*test_sword"), 1);
    EXPECT_EQ(worn("hand"), "");
}

TEST_F(DressingTest, AnItemTheBagCannotTakeBackStaysOn) {
    // The bag holds as many helmets as it may.
    wear("hat", "test_helm");
    give("test_helm");
    // One helmet lies in the bag and the max is 1, so the worn one has no room to return to. The
    // refusal must leave both where they are.
    EXPECT_FALSE(unequipItem(game(), knight, "hat"));
    EXPECT_EQ(worn("hat"), "test_helm");
    EXPECT_EQ(held("test_helm"), 1);

    // A swap for another of the same helmet works: the new one leaves the bag before the old one returns.
    ASSERT_TRUE(equipItem(game(), knight, "hat", ItemKey("test_helm")));
    EXPECT_EQ(worn("hat"), "test_helm");
    EXPECT_EQ(held("test_helm"), 1);

    // But not a crown while a full bag would have to take the helmet back.
    ASSERT_TRUE(game().addToInventory(ItemKey("test_crown"), 1, true));
    EXPECT_FALSE(equipItem(game(), knight, "hat", ItemKey("test_crown")));
    EXPECT_EQ(worn("hat"), "test_helm");
    // The crown has to be in the bag again after the refusal, even if it was taken out to try.
    EXPECT_EQ(held("test_crown"), 1);
    EXPECT_FALSE(equipItem(game(), knight, "hat", ItemKey("test_missing")));
}

/// Every unit of the test's items by base item, worn or in the bag, and the coins plus what the heroes cost. New heroes
/// bring their own gear, and enchanting takes its materials, which are not counted.
struct Belongings {
    // Keyed by base item, so a unit that gets enchanted or bound still counts as the same one.
    std::map<std::string, int> units;
    // Hiring moves money from the coins to the hero's price, which leaves this sum unchanged.
    double wealth = 0;
    bool operator==(const Belongings&) const = default;
};

TEST_F(DressingTest, DressingHiringAndEnchantingInAnyOrderKeepEveryItemAndCoin) {
    const std::vector<std::string> items = {"test_greatsword", "test_sword", "*test_sword",
                                            "test_shield",     "test_helm",  "*test_crown"};
    // One of each key gives two swords, plain and bound, and one unit of each of the other four.
    for (const std::string& item : items) game().addToInventory(ItemKey(item), 1, true);
    game().addCoin(5000, true);
    for (const ItemRecord& item : game().itemsData) {
        // Plenty of materials, so that enchanting does not soon fail for want of them.
        if (item.style == "res" || item.id.starts_with("magic_")) game().addToInventory(ItemKey(item.id), 99, true);
    }
    const int squire = hire("c_knight");
    const auto count = [&] {
        Belongings all{.wealth = static_cast<double>(game().getCoin())};
        for (const BagEntry& entry : game().bagEntries()) all.units[entry.id.baseId()] += entry.amount;
        for (const RoleData& hero : game().getSavedTeam()) {
            // Empty slots add 0 under an empty name; the clean-up below drops that entry along
            // with the heroes' own gear.
            for (const auto& [slot, key] : hero.equipment) all.units[key.baseId()] += key.empty() ? 0 : 1;
            // The knight and the squire were hired before the first count, so their price is not
            // part of the coins being followed.
            if (hero.sid != knight && hero.sid != squire) all.wealth += hirePrice(hero);
        }
        std::erase_if(all.units, [](const auto& entry) { return !entry.first.starts_with("test_"); });
        return all;
    };
    const Belongings before = count();
    // The fixed seed repeats the same steps, so a failure at a given step can be reproduced.
    Random random(11);
    int changes = 0;
    for (int step = 0; step < 200; ++step) {
        const int sid = random.rand(2) == 1 ? knight : squire;
        // A key as written, or one that the bag holds now, enchanted ones included.
        std::vector<ItemKey> held;
        for (const BagEntry& entry : game().bagEntries()) {
            if (entry.id.baseId().starts_with("test_")) held.push_back(entry.id);
        }
        // The written keys may be absent from the bag, which tries the refusals too. Testing for
        // an empty list first keeps pick from being handed nothing to choose from.
        const ItemKey item = held.empty() || random.rand(2) == 1 ? ItemKey(random.pick(items)) : random.pick(held);
        // For equipment the style is the name of the slot it goes into, so the slot suits the
        // item.
        const std::string slot = game().getItemData(item)->style;
        switch (random.rand(5)) {
            case 1: changes += unequipItem(game(), sid, slot); break;
            case 2: {
                game().genRecruitList("c_ranger");
                // A hire that is refused, for example for lack of coins, counts as no change and
                // must leave the totals alone.
                changes += hireCandidate(game(), game().recruitList().front()) == HireResult::Hired;
                break;
            }
            case 3: {
                // As the enchanting overlay does: the enchanted unit takes the place of the plain one.
                const auto enchanted = game().enchantFromBag(game(), item, game().getEnchantMaterials(item));
                // enchantFromBag has already taken the unit and the materials. Were the result not
                // added here, the unit would be missing from the next count.
                if (enchanted) changes += game().addToInventory(*enchanted, 1, true).has_value();
                break;
            }
            default: changes += equipItem(game(), sid, slot, item);
        }
        const Belongings now = count();
        // ASSERT ends the test at the first step that breaks the balance, so the reported number
        // is the culprit and not a later consequence.
        ASSERT_EQ(now.wealth, before.wealth) << "after step " << step;
        ASSERT_EQ(now.units, before.units) << "after step " << step;
    }
    // Without this the test would also pass if nearly every step were refused.
    EXPECT_GT(changes, 50);
}

}  // namespace
}  // namespace gm
