/*
 * Checks how the bag adds, counts, orders, removes and exchanges items and coins. The bag's state
 * lives in the save under "bag" and "coin", so tests can set it there directly, act through the
 * bag and then compare the entries held. Positions count from one, and a refused call must leave
 * the entries as they were. Toasts are gathered on the side, to show which gains the player is
 * told about.
 */
#include "items_fixture.h"

namespace gm {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Entries are written straight into the save, past the bag's own limits. That allows states that
// adding would not build, such as 120 herbs or an entry of zero units.
class BagTest : public ItemsFixture {
protected:
    void hold(std::vector<BagEntry> entries) {
        List list;
        for (const BagEntry& entry : entries) list.push_back(Record{{"id", entry.id.text()}, {"amount", entry.amount}});
        save.set("bag", std::move(list));
    }
};

TEST_F(BagTest, AddsStacksAndSingleUnits) {
    // Three are asked for but one unit goes in, since this item does not stack. The repeated
    // effect is dropped from the key, and the result is the entry's position.
    EXPECT_EQ(bag.addToInventory("hood;keen;keen", 3), 1);
    EXPECT_EQ(bag.addToInventory("herb", 98), 2);
    // 98 + 5 would be 103; the stack stops at 99 and the call still succeeds.
    EXPECT_EQ(bag.addToInventory("herb", 5), 2);
    // The last argument keeps the gain quiet, so the sword is missing from the toasts below.
    EXPECT_EQ(bag.addToInventory("sword", 1, true), 3);
    EXPECT_THAT(held(), ElementsAre(BagEntry{"hood;keen", 1}, BagEntry{"herb", 99}, BagEntry{"sword", 1}));
    // A stack's toast tells what was asked for, even when the limit cut it.
    EXPECT_THAT(toasts, ElementsAre(ItemAmount{"hood;keen", 1}, ItemAmount{"herb", 98}, ItemAmount{"herb", 5}));
}

TEST_F(BagTest, RefusesWithoutChangingAnything) {
    hold({{"cap", 1}, {"herb", 40}});
    setQuestState("q_post", QS_ACCEPTED_COMPLETED);
    struct Case {
        ItemKey key;
        int amount;
        std::optional<int> limit;
    };
    const std::vector<Case> cases = {
        {"cap;keen", 1, {}},  // the bag holds the most of it
        {"herb", 0, {}},      // nothing asked
        {"herb", 2, 40},      // the limit is reached
        {"letter", 1, {}},    // its quest is over
        {"", 1, {}},
    };
    for (const Case& c : cases) {
        // The fourth argument is the caller's own limit. With 40 herbs held, a limit of 40 leaves
        // no room although the stack could grow to 99.
        EXPECT_EQ(bag.addToInventory(c.key, c.amount, false, c.limit), std::nullopt) << c.key.text();
    }
    EXPECT_THAT(held(), ElementsAre(BagEntry{"cap", 1}, BagEntry{"herb", 40}));
    EXPECT_THAT(toasts, IsEmpty());
}

TEST_F(BagTest, QuestItemsComeOnlyDuringTheirQuests) {
    // With no quest state set, the letter is refused; only an accepted and uncompleted quest lets
    // it in.
    EXPECT_FALSE(bag.canGetItem("letter"));
    setQuestState("q_mail", QS_ACCEPTED_UNCOMPLETED);
    EXPECT_TRUE(bag.canGetItem("letter"));
    setQuestState("q_mail", QS_ACCEPTED_COMPLETED);
    EXPECT_FALSE(bag.canGetItem("letter"));
}

TEST_F(BagTest, CountsEveryCopyOfTheBaseUpToItsLimit) {
    hold({{"*hood", 1}, {"hood;keen", 1}, {"herb", 3}, {"hood", 1}, {"hood;tough", 1}});
    // Bound and enchanted copies all count towards the base. Four hoods are held, but the answer
    // stops at the limit of 3.
    EXPECT_EQ(bag.getItemAmount("hood"), 3);
    // The mark and the effects of the key asked for are ignored too.
    EXPECT_EQ(bag.getItemAmount("*herb;keen"), 3);
    EXPECT_EQ(bag.getItemAmount("iron"), 0);
    EXPECT_FALSE(bag.canGetItem("hood"));
}

TEST_F(BagTest, TakesBoundUnitsFirstAndSortsThemToTheFront) {
    hold({{"herb", 2}, {"cap", 1}, {"*cap", 1}});
    // Asking for a position reorders the bag: the bound cap moves from third to first place, and
    // its new position is returned. Positions noted before such a call may be stale.
    EXPECT_EQ(bag.getInventoryIdx("cap"), 1);
    EXPECT_THAT(held(), ElementsAre(BagEntry{"*cap", 1}, BagEntry{"herb", 2}, BagEntry{"cap", 1}));
    // A negative amount removes units, the bound cap first. The result is empty even though the
    // removal worked.
    EXPECT_EQ(bag.addToInventory("cap", -1), std::nullopt);
    EXPECT_THAT(held(), ElementsAre(BagEntry{"herb", 2}, BagEntry{"cap", 1}));
    EXPECT_EQ(bag.getInventoryIdx("iron"), std::nullopt);
    bag.addToInventory("iron", -3);
    EXPECT_THAT(held(), ElementsAre(BagEntry{"herb", 2}, BagEntry{"cap", 1}));
}

TEST_F(BagTest, RemovesExactlyTheKeyAsked) {
    hold({{"*cap", 1}, {"cap", 1}});
    // Here the unbound cap goes although a bound one stands before it, unlike removal by a
    // negative amount.
    EXPECT_TRUE(bag.removeExactItem("cap"));
    EXPECT_THAT(held(), ElementsAre(BagEntry{"*cap", 1}));
    EXPECT_FALSE(bag.removeExactItem("cap"));
    EXPECT_FALSE(bag.removeExactItem("*cap;keen"));
    EXPECT_THAT(held(), ElementsAre(BagEntry{"*cap", 1}));
}

TEST_F(BagTest, TakesOneUnitByPosition) {
    hold({{"herb", 120}, {"cap", 1}, {"iron", 0}});
    // An entry above the limit falls to the limit first.
    EXPECT_TRUE(bag.removeFromInventoryByIdx(1));
    // Taking the last cap removes its entry, so iron moves up to position 2.
    EXPECT_TRUE(bag.removeFromInventoryByIdx(2));
    // Position 2 now holds zero iron and has nothing to give; 0, 3 and -1 lie outside the two
    // entries.
    for (int position : {0, 2, 3, -1}) EXPECT_FALSE(bag.removeFromInventoryByIdx(position)) << position;
    // 120 herbs fall to 99, and then one is taken, which leaves 98.
    EXPECT_THAT(held(), ElementsAre(BagEntry{"herb", 98}, BagEntry{"iron", 0}));
    // Organizing drops the entry with zero units.
    bag.organizeInventory();
    EXPECT_THAT(held(), ElementsAre(BagEntry{"herb", 98}));
}

TEST_F(BagTest, ThePlaceholdersLimitsNeverCutWhatIsHeld) {
    // Ghost has no record of its own, so the placeholder's limit of 5 would apply to it.
    data.itemsData.add({.id = "unknow", .category = "item", .max = 5, .can_folder = true});
    hold({{"ghost", 8}, {"ghost;keen", 3}});
    // All 8 + 3 = 11 units count, and taking one leaves 7 rather than cutting the stack to 5
    // first. The limit still keeps new units out.
    EXPECT_EQ(bag.getItemAmount("ghost"), 11);
    EXPECT_TRUE(bag.removeFromInventoryByIdx(1));
    EXPECT_EQ(bag.addToInventory("ghost;keen", 1), std::nullopt);
    EXPECT_THAT(held(), ElementsAre(BagEntry{"ghost", 7}, BagEntry{"ghost;keen", 3}));
}

TEST_F(BagTest, KeepsWhatItDoesNotKnowInAnEntry) {
    // The bag must change the amount inside the saved record; rebuilding the record from id and
    // amount would lose "found_at".
    save.set("bag", List{Record{{"id", "herb"}, {"amount", 2}, {"found_at", "fen"}}});
    bag.addToInventory("herb", 1);
    EXPECT_EQ(save.get("bag").asList().at(0), (Value(Record{{"id", "herb"}, {"amount", 3}, {"found_at", "fen"}})));
}

TEST_F(BagTest, ExchangesOnlyWhenEveryDisplacedItemFits) {
    struct Case {
        std::string name;
        std::vector<BagEntry> before;
        ItemKey leaving;
        std::vector<ItemKey> returning;
        std::vector<BagEntry> after;  ///< Empty when refused.
    };
    // An empty `leaving` key means that nothing leaves. The leaving item makes room first, so
    // cap;keen can be swapped for cap at a limit of one. In the case with maul, the sword would
    // fit but the second cap does not, so the maul stays as well.
    const std::vector<Case> cases = {
        {"a worn item comes back", {{"herb", 1}}, {}, {"cap;keen"}, {{"herb", 1}, {"cap;keen", 1}}},
        {"taking off at the limit", {{"cap", 1}}, {}, {"cap;keen"}, {}},
        {"a swap at the limit", {{"cap;keen", 1}}, "cap;keen", {"cap"}, {{"cap", 1}}},
        {"the bound twin stays", {{"*cap", 1}, {"cap", 1}}, "cap", {}, {{"*cap", 1}}},
        {"one of two does not fit", {{"cap", 1}, {"maul", 1}}, "maul", {"sword", "cap"}, {}},
        {"both fit", {{"maul", 1}}, "maul", {"sword", "buckler"}, {{"sword", 1}, {"buckler", 1}}},
        {"the item put on is not there", {{"cap", 1}}, "*cap", {}, {}},
        {"a stack comes back", {{"herb", 3}}, {}, {"herb"}, {{"herb", 4}}},
    };
    for (const Case& c : cases) {
        hold(c.before);
        // Asking first gives the expected answer for the exchange, so the two calls must agree in
        // each case.
        const bool isPossible = bag.canExchange(c.leaving, c.returning);
        EXPECT_THAT(held(), testing::ContainerEq(c.before)) << c.name << ": asking changes nothing";
        EXPECT_EQ(bag.exchange(c.leaving, c.returning), isPossible) << c.name;
        // An empty `after` stands for a refusal, so a case that succeeds must leave at least one
        // item in the bag.
        EXPECT_EQ(isPossible, !c.after.empty()) << c.name;
        EXPECT_THAT(held(), testing::ContainerEq(c.after.empty() ? c.before : c.after)) << c.name;
    }
    EXPECT_THAT(toasts, IsEmpty());
}

TEST_F(BagTest, CoinsDropTheFractionHeldAndToastOnlyGains) {
    // The held fraction goes before each change: 250.7 counts as 250 and leaves 150. Adding 2.5
    // stores 152.5, and the next 10 start from 152 and give 162.
    save.set("coin", 250.7);
    bag.addCoin(-100);
    EXPECT_EQ(bag.getCoin(), 150);
    bag.addCoin(2.5);
    EXPECT_DOUBLE_EQ(save.getInt("coin"), 152.5);
    bag.addCoin(10, true);
    EXPECT_EQ(bag.getCoin(), 162);
    // The loss and the quiet gain show nothing; the gain of 2.5 is shown as 3.
    EXPECT_THAT(toasts, ElementsAre(ItemAmount{"coin", 3}));
}

}  // namespace
}  // namespace gm
