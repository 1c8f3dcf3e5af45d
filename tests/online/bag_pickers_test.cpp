// The pick lists of the bag, which sort the saved bag before they list it.
#include "game/ui/navigation.h"
#include "game/ui/scene_params.h"
#include "online/market/pop_market_bag.h"
#include "online/online_test.h"
#include "platform/scenes.h"

namespace gm {
namespace {

struct Picker {
    const char* name;
    std::function<void(OnlineFixture&)> open;
};

void PrintTo(const Picker& picker, std::ostream* out) {
    *out << picker.name;
}

class BagPickerTest : public OnlineFixture, public testing::WithParamInterface<Picker> {};

void openNpcPicker(OnlineFixture& test, const std::string& overlay) {
    openOverlay(test.app(), overlay, NpcServiceParams{"test_npc"});
    test.untilOverlay(overlay);
    test.tap("btnPick");
}

TEST_P(BagPickerTest, AsksTheServerOnceAboutAnItemThatThisBuildLacks) {
    // Looking up an item that this build lacks asks the server every time: the sort looks each item up once.
    List bag;
    for (int entry = 1; entry <= 40; ++entry) {
        bag.push_back(Record{{"id", entry % 2 ? "sword_2" : "sword_1;keen_1"}, {"amount", 1}});
    }
    bag.push_back(Record{{"id", "relic_of_the_fen"}, {"amount", 1}});
    game().set("bag", std::move(bag));
    GetParam().open(*this);
    for (int frame = 0; frame < 10; ++frame) step();
    settle();
    EXPECT_LE(std::ranges::count(server.paths(), std::string("/get_item")), 2) << "once to sort, once to list";
}

INSTANTIATE_TEST_SUITE_P(
    Pickers, BagPickerTest,
    testing::Values(Picker{"Sale",
                           [](OnlineFixture& test) {
                               openOverlay(test.app(), "pop_market_bag", MarketBagParams{});
                               test.untilOverlay("pop_market_bag");
                           }},
                    Picker{"Salvage", [](OnlineFixture& test) { openNpcPicker(test, "pop_decompose"); }},
                    Picker{"Charm", [](OnlineFixture& test) { openNpcPicker(test, "pop_enchant"); }}),
    [](const testing::TestParamInfo<Picker>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gm
