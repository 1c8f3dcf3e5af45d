// Breaking items down by touch: what the pick list offers, what a unit yields, and a yield that the bag refuses.
#include "craft_test.h"
#include "drive/node_query.h"

namespace gm {
namespace {

// Each test puts made-up items into the bag, opens the salvage overlay, picks a unit from the list
// and breaks it down, then checks the bag against what the overlay shows. The constructor adds the
// item records, so yields follow from qualities and limits given here and not from the game's own
// data. The pick list has to be opened before a row can be used, and a row used before the
// decompose button works.
class SalvageTest : public CraftTest {
protected:
    SalvageTest() {
        addItem(R"({"id": "test_blade", "category": "equipment", "style": "hand", "quality": 2, "level_require": 3,
                    "max": 9, "decompose": "test_dust", "icon": "item_sword_1"})");
        addItem(R"({"id": "test_relic", "category": "equipment", "style": "hand", "quality": 5, "max": 9,
                    "decompose": "test_dust", "icon": "item_sword_2"})");
        // Has no decompose field, so the pick list leaves it out, though it still takes part in
        // the bag's order.
        addItem(R"({"id": "test_junk", "category": "equipment", "style": "hand", "quality": 3, "max": 9,
                    "icon": "item_axe_1"})");
        addItem(R"({"id": "test_pile", "category": "item", "style": "res", "quality": 2, "max": 99, "can_folder": true,
                    "decompose": "test_dust", "icon": "item_hide"})");
        // The limit of 10 is what the refusal cases push against; the dust itself has no decompose
        // field and is not offered for salvage.
        addItem(R"({"id": "test_dust", "category": "item", "style": "res", "quality": 1, "max": 10, "can_folder": true,
                    "icon": "item_dust_1"})");
        nameItems({"test_blade", "test_relic", "test_junk", "test_pile", "test_dust"});
    }
    void openSalvage() { openOver("scn_stage", "pop_decompose", NpcServiceParams{"salvager"}); }
    // Opens the pick list as a side effect, so some tests call it just for that and drop the
    // result.
    std::vector<std::string> pickRows() {
        tap("btnPick");
        std::vector<std::string> rows;
        for (const NodePtr& node : findAll("layerPickItem/lblText")) rows.push_back(*textOf(node));
        return rows;
    }
    // The cast is unchecked, so the node has to be a group; its children are the icons, one for
    // each unit of the yield.
    std::size_t resultIcons() { return static_cast<Group&>(*node("layerDecompose")).children().size(); }
    std::vector<std::string> bagOrder() {
        std::vector<std::string> keys;
        for (const BagEntry& entry : game().bagEntries()) keys.push_back(entry.id.text());
        return keys;
    }
};

TEST_F(SalvageTest, AStackGivesOneUnitForAsMuchDustAsItsQuality) {
    give("test_pile", 5);
    openSalvage();
    EXPECT_FALSE(isEnabled("btnDecompose"));
    EXPECT_EQ(pickRows(), (std::vector<std::string>{"Test test_pile x5"}));
    tap("layerPickItem/btnUse");
    EXPECT_FALSE(isShown("layerPickItem/btnUse"));
    // Quality 2 gives two units of dust, shown as two icons before anything is spent. Breaking the
    // unit down takes the stack from 5 to 4 and adds 2 dust.
    EXPECT_EQ(resultIcons(), 2);
    EXPECT_EQ(text("lblResultName"), "Test test_dust x2");
    tap("btnDecompose");
    wait(100);
    EXPECT_EQ(held("test_pile"), 4);
    EXPECT_EQ(held("test_dust"), 2);
    EXPECT_EQ(resultIcons(), 0);
    // The choice is gone after a success even though the stack has units left: another one has to
    // be picked before the button works again.
    EXPECT_FALSE(isEnabled("btnDecompose"));
    EXPECT_TRUE(isShown("lblEmpty"));
    EXPECT_FALSE(isShown("listDetail/lblText"));
    EXPECT_EQ(pickRows(), (std::vector<std::string>{"Test test_pile x4"}));
}

TEST_F(SalvageTest, EffectsRaiseTheYield) {
    give("test_blade;keen_1;runed_1");
    openSalvage();
    pickRows();
    tap("layerPickItem/btnUse");
    // The blade has quality 2, as the pile has, but its two effects bring the yield to 4 units.
    EXPECT_EQ(resultIcons(), 4);
    tap("btnDecompose");
    wait(100);
    EXPECT_EQ(held("test_dust"), 4);
    EXPECT_TRUE(game().bagEntries().size() == 1);
    EXPECT_EQ(pickRows(), std::vector<std::string>{});
    EXPECT_TRUE(isShown("layerPickItem/lblNothing"));
}

// With 10 dust there is no room, so the pile stays at 5. With 9, one of the two units fits: dust
// ends at 10 and the pile at 4. With none, both fit.
TEST_F(SalvageTest, AYieldThatTheBagRefusesCostsNothing) {
    struct Case {
        int dustBefore;
        int pileAfter, dustAfter;
        bool isRefused;
    };
    // A yield that fits only in part still costs the unit: the bag keeps what it can.
    for (const Case& test : std::vector<Case>{{10, 5, 10, true}, {9, 4, 10, false}, {0, 4, 2, false}}) {
        SCOPED_TRACE(test.dustBefore);
        // The cases share one running game, so the bag is emptied before each.
        game().set("bag", List{});
        give("test_pile", 5);
        if (test.dustBefore > 0) game().addToInventory(ItemKey("test_dust"), test.dustBefore, true);
        openSalvage();
        pickRows();
        tap("layerPickItem/btnUse");
        tap("btnDecompose");
        wait(100);
        EXPECT_EQ(held("test_pile"), test.pileAfter);
        EXPECT_EQ(held("test_dust"), test.dustAfter);
        EXPECT_EQ(isToastShown("tip.cannot_get_this_item"), test.isRefused);
        // A refusal keeps the chosen unit in place, so the button stays enabled; a success clears
        // the choice.
        EXPECT_EQ(isEnabled("btnDecompose"), test.isRefused);
        tap("btnClose");
        untilOverlay("");
        // Gives the toast of a refused case time to leave, because the next case expects none.
        wait(3000);
    }
}

TEST_F(SalvageTest, ThePickListShowsTheBestFirstAndTheBagKeepsThatOrder) {
    for (const char* item : {"test_blade", "test_junk", "test_relic"}) give(item);
    openSalvage();
    EXPECT_EQ(pickRows(), (std::vector<std::string>{"Test test_relic", "Test test_blade"}));
    // The bag itself is now sorted by falling quality, 5, 3, 2, although the items were given in
    // another order. The junk keeps its place in the middle without being offered.
    EXPECT_EQ(bagOrder(), (std::vector<std::string>{"test_relic", "test_junk", "test_blade"}));

    // Opened again without a decomposition, the list is the one built before.
    tap("btnClosePic");
    give("test_pile");
    EXPECT_EQ(pickRows().size(), 2);
    // The second row is still the blade, because the pile given meanwhile is not in the list yet.
    // Breaking the blade down makes the next opening build the list anew, now with the pile.
    tap("layerPickItem/btnUse:2");
    tap("btnDecompose");
    wait(100);
    EXPECT_EQ(pickRows(), (std::vector<std::string>{"Test test_relic", "Test test_pile"}));
}

}  // namespace
}  // namespace gm
