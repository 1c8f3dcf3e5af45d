// The market's pages: which listings become rows, how a row looks, and the filter that a page is asked with.
#include "online/market_test.h"

namespace gm {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

TEST_F(MarketTest, ShowsTheListingsOfItsView) {
    serveList({ListingJson{}, ListingJson{.item = "pearl"}});
    enter();
    EXPECT_THAT(rowNames(), ElementsAre(game().getItemName(ItemKey("sword_1")), game().getItemName(ItemKey("pearl"))));
    std::cout << console();
}

}  // namespace
}  // namespace gm
