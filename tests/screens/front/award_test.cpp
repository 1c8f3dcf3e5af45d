// The award overlay: what it lists, what it gives, and that it gives it once and for good.
#include "base/file.h"
#include "base/json.h"
#include "common/enc.h"
#include "common/ui/ui_label.h"
#include "drive/node_query.h"
#include "game/ui/scene_params.h"
#include "platform/folders.h"
#include "platform/platform.h"
#include "screens/front/front_test.h"

namespace gm {
namespace {

using testing::ElementsAre;

// Opens pop_award with a table of keys and amounts, then checks the bag, the coins, the listed
// names and the save file. Every test passes its table in AwardParams and reads the result while
// the overlay is still open, because the goods have been handed over by the time it shows. held
// and entries look at the same bag in two ways, units against entries, while onDisk reads the
// saved file instead of the running game.
class AwardTest : public FrontTest {
protected:
    void award(AwardTable table) {
        openOverlay(app(), "pop_award", AwardParams{std::move(table)});
        untilOverlay("pop_award");
    }
    int held(std::string_view key) {
        // An item that does not stack has several entries under one key, so the amounts are
        // summed: three worn_sword entries of 1 give 3.
        int units = 0;
        for (const BagEntry& entry : game().bagEntries()) {
            if (entry.id == ItemKey(key)) units += entry.amount;
        }
        return units;
    }
    int entries(std::string_view key) {
        return static_cast<int>(std::ranges::count(game().bagEntries(), ItemKey(key), &BagEntry::id));
    }
    std::vector<std::string> rows() {
        std::vector<std::string> names;
        for (const NodePtr& node : findAll("lblItemName")) names.push_back(*textOf(node));
        return names;
    }
    Value onDisk() {
        const Path file = app().platform.folders().documents / "settings.jsn";
        return decodeJson(app().enc.fromNzText(readFile(file).value_or("")));
    }
};

TEST_F(AwardTest, CoinsComeFirstAndTheTavernIsToldOnceEverythingHasArrived) {
    gotoScene(app(), "scn_tavern");
    untilScene("scn_tavern");
    const double coins = game().getCoin();
    const int emblems = game().getItemAmount("emblem");
    award({{"herb", 2}, {"emblem", 4}, {"coin", 50}});
    EXPECT_EQ(game().getCoin(), coins + 50);
    // Three goods were given but the tavern was updated once; an update for each would make this
    // 3.
    EXPECT_EQ(arrivals.back().updates, 1);
    EXPECT_EQ(arrivals.back().emblemsAtUpdate, emblems + 4) << "the coin bar counts the new emblems too";
    EXPECT_EQ(held("herb"), 2);
    // The table puts the coins last; they move to the front while herb and emblem keep their
    // order.
    EXPECT_THAT(rows(),
                ElementsAre(game().getItemName("coin"), game().getItemName("herb"), game().getItemName("emblem")));
    tap("btnOK");
    untilOverlay("");
    EXPECT_EQ(held("herb"), 2) << "closing gives nothing more";
}

TEST_F(AwardTest, EveryUnitArrivesAsTheBagKeepsIt) {
    const struct {
        const char* key;
        int amount;
        int held, entries;
    } cases[] = {
        {"herb", 5, 5, 1},             // stacks in one entry
        {"worn_sword", 3, 3, 3},       // one entry a unit
        {"worn_sword;keen", 1, 1, 1},  // an enchanted key as it is
        {"wolf_fang", 2, 0, 0},        // a quest item of no running quest is refused, yet listed
    };
    // The bag carries over from case to case, so each key appears once in the table, and the three
    // swords are still there afterwards: 3 - 2 = 1.
    for (const auto& c : cases) {
        emptyScene();
        award({{c.key, static_cast<double>(c.amount)}});
        EXPECT_EQ(held(c.key), c.held) << c.key;
        EXPECT_EQ(entries(c.key), c.entries) << c.key;
        EXPECT_THAT(rows(), ElementsAre(game().getItemName(c.key))) << c.key;
        closeOverlay(app());
        untilOverlay("");
    }
    // A negative amount takes units back.
    award({{"worn_sword", -2}});
    EXPECT_EQ(held("worn_sword"), 1);
}

TEST_F(AwardTest, AnAwardOfCoinsAloneIsSaved) {
    emptyScene();
    wait(2000);
    const double coins = game().getCoin() + 75;
    award({{"coin", 75}});
    wait(1500);
    // A file saved before the award would hold 75 coins less, so equality shows that the award
    // itself was written.
    EXPECT_EQ(onDisk()["coin"].toNumber(), coins);
}

TEST_F(AwardTest, AnAwardReplacedAtOnceIsGivenAllTheSame) {
    emptyScene();
    openOverlay(app(), "pop_award", AwardParams{{{"herb", 1}}});
    // Nothing waits between the two calls, so the first award is replaced before untilOverlay
    // runs; its herb still counts, and 1 + 2 = 3.
    openOverlay(app(), "pop_award", AwardParams{{{"herb", 2}}});
    untilOverlay("pop_award");
    EXPECT_EQ(held("herb"), 3);
}

}  // namespace
}  // namespace gm
