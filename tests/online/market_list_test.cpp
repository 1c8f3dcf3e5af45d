// The market's pages: which listings become rows, how a row looks, and what a page is asked with.
#include "online/market_test.h"

namespace gm {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// The test serves an answer three times and reads the rows after each. A listing becomes a row
// when the flag of the open view is the text "1" and its item is not empty. So potion_1, with both
// flags set, turns up in both views, and the listing with the empty item in neither.
TEST_F(MarketTest, AListingBecomesARowOnlyInItsViewAndWithAnItem) {
    // The fields hold raw JSON: "1" goes out as a number, and R"("1")" as a text in quotes.
    const std::vector<ListingJson> mixed = {
        ListingJson{.item = "sword_1"},
        ListingJson{.item = "pearl", .list = "1"},  // the number 1 selects nothing
        ListingJson{.item = "iron", .list = R"("0")", .my = R"("1")"},
        ListingJson{.item = ""},
        ListingJson{.item = "potion_1", .list = R"("1")", .my = R"("1")"},
    };
    serveList(mixed);
    enter();
    const auto name = [&](const char* item) { return game().getItemName(ItemKey(item)); };
    EXPECT_THAT(rowNames(), ElementsAre(name("sword_1"), name("potion_1")));

    // Neither the number 1 nor the text "0" selects a listing, so the page has two listings and no
    // rows. Next goes by the listings received, and only an empty answer turns it off.
    serveList({ListingJson{.list = "1"}, ListingJson{.list = R"("0")"}});
    tap("btnRefresh");
    settle();
    EXPECT_THAT(rowNames(), IsEmpty());
    EXPECT_TRUE(isEnabled("btnNext")) << "the page held listings, though none of this view";

    // The answer has to be in place before the tap, because changing the view sends a new request.
    serveList(mixed);
    tap("btnMySell");
    settle();
    EXPECT_THAT(rowNames(), ElementsAre(name("iron"), name("potion_1")));
    EXPECT_FALSE(isEnabled("btnMySell"));
    EXPECT_TRUE(isEnabled("btnList"));
}

TEST_F(MarketTest, ARowShowsTheListingAsItCame) {
    // The price comes once as a number and once as a text, and both must look the same. The ":1"
    // and ":2" in the paths below count rows from one.
    serveList({ListingJson{.item = "sword_1", .price = "1450"}, ListingJson{.item = "iron", .price = R"("35")"}});
    enter();
    EXPECT_EQ(text("layerList/lblPrice:1"), "1450");
    EXPECT_EQ(text("layerList/lblPrice:2"), "35");
    EXPECT_EQ(text("layerList/lblTime:1"), "12-28 19:04");
    const auto caption = [&](const char* key) { return lang(std::string("caption.") + key); };
    // Gear has its level in brackets, then category, style and genre. Iron has no level prefix and
    // no genre, but the space before the missing genre stays, so its line ends in one.
    EXPECT_EQ(text("layerList/lblLevel:1"),
              "[1]" + caption("equipment") + " " + caption("hand") + " " + caption("sword"));
    EXPECT_EQ(text("layerList/lblLevel:2"), caption("item") + " " + caption("res") + " ");
    // Only what shows is found: one frame for the gear, one for the goods.
    EXPECT_EQ(findAll("layerList/pnlEquipment").size(), 1);
    EXPECT_EQ(findAll("layerList/pnl").size(), 1);
    EXPECT_EQ(text("layerList/lblPublisher:1"), "Tamsin");
}

struct RowButtons {
    const char* name;
    bool isMyView;
    bool isOwn;
    // Raw JSON again, so a case can send the flag as a number, a text or an empty text.
    std::string isPaid;
    // In the order in which the test tries the buttons, since the two vectors are compared element
    // by element.
    std::vector<std::string> shown;
};

class MarketRowButtonsTest : public MarketTest, public testing::WithParamInterface<RowButtons> {};

TEST_P(MarketRowButtonsTest, OfferWhatThePlayerMayDo) {
    const RowButtons& row = GetParam();
    ListingJson listing{.isPaid = row.isPaid, .buyer = "Joon"};
    if (row.isOwn) listing = own(listing);
    // Set after own(), so nothing it fills in can replace these flags. They take the listing out
    // of the market's view and put it in the player's, so a row can only come from the second
    // load.
    if (row.isMyView) listing.list = R"("0")", listing.my = R"("1")";
    serveList({listing});
    enter();
    if (row.isMyView) tap("btnMySell"), settle();
    std::vector<std::string> shown;
    for (const char* button : {"btnBuy", "btnCancel", "btnClaim"}) {
        const std::string path = std::string("layerList/") + button;
        // A button counts as offered only when it is both visible and enabled.
        if (isShown(path) && isEnabled(path)) shown.push_back(button);
    }
    EXPECT_EQ(shown, row.shown);
}

// In the player's own view 0 gives Cancel and 1 gives Claim, and any other value gives no button.
// The paid flag works as a number or as a text, unlike the list flag, where the number 1 selects
// nothing.
INSTANTIATE_TEST_SUITE_P(Rows, MarketRowButtonsTest,
                         testing::Values(RowButtons{"OthersListing", false, false, "0", {"btnBuy"}},
                                         RowButtons{"OwnListing", false, true, "0", {"btnCancel"}},
                                         RowButtons{"Unsold", true, true, "0", {"btnCancel"}},
                                         RowButtons{"Sold", true, true, "1", {"btnClaim"}},
                                         RowButtons{"SoldAsText", true, true, R"("1")", {"btnClaim"}},
                                         RowButtons{"Neither", true, true, "2", {}},
                                         RowButtons{"NoFlag", true, true, R"("")", {}}),
                         [](const auto& info) { return info.param.name; });

// Case does not matter, but "zz" has no picture, and ".." and "g/" have the right length without
// being two letters. Each of them must leave the flag empty.
TEST_F(MarketTest, AFlagShowsOnlyForTwoLettersWithAPicture) {
    const std::vector<std::pair<std::string, bool>> countries = {
        {"gb", true}, {"GB", true}, {"", false}, {"zz", false}, {"fake_country", false}, {"..", false}, {"g/", false}};
    std::vector<ListingJson> listings;
    for (const auto& [country, hasFlag] : countries) listings.push_back({.country = country});
    serveList(listings);
    enter();
    const std::vector<NodePtr> flags = findAll("layerList/layerFlag");
    // Each row has its flag layer even when no flag is drawn, so a flag is told by the layer's
    // children. The assertion also keeps the loop below from indexing past the end.
    ASSERT_EQ(flags.size(), countries.size());
    for (std::size_t index = 0; index < countries.size(); ++index) {
        EXPECT_EQ(!dynamic_cast<Group&>(*flags[index]).children().empty(), countries[index].second)
            << countries[index].first;
    }
}

TEST_F(MarketTest, TheMyViewNamesAndFlagsTheBuyer) {
    ListingJson sold = own({.country = "de", .isPaid = "1", .buyer = "Joon", .buyerCountry = "kr"});
    sold.my = R"("1")";
    serveList({sold});
    enter();
    tap("btnMySell");
    settle();
    EXPECT_EQ(text("layerList/lblPublisher"), lang("item_market_myitem.root.row.lblPublisher", {"Joon"}));
    // The player's view sends the part of the id before the first underscore: "ab_12" would go out
    // as "gc_id=ab".
    EXPECT_THAT(sent("/market_list").back(), HasSubstr("gc_id=" + me().substr(0, me().find('_'))));
    // The first request came from entering the market view, which names no player. The "&" right
    // after the sign proves that the value is empty.
    EXPECT_THAT(sent("/market_list").front(), HasSubstr("gc_id=&"));
}

struct FilterCase {
    const char* name;
    std::vector<std::string> taps;
    // Parts of the request body. The closing "&" matters: without it "min_level=1" would also
    // match 16.
    std::vector<std::string> sends, sendsNot;
};

class MarketFilterTest : public MarketTest, public testing::WithParamInterface<FilterCase> {};

TEST_P(MarketFilterTest, AsksForTheChosenTypeAndLevel) {
    const FilterCase& filter = GetParam();
    serveList({});
    enter();
    tap("btnShowFilter");
    for (const std::string& path : filter.taps) tap(path);
    tap("btnFilterOK");
    settle();
    // Entering has already sent one request, so the one that OK caused is the last.
    const std::string body = sent("/market_list").back();
    for (const std::string& part : filter.sends) EXPECT_THAT(body, HasSubstr(part));
    for (const std::string& part : filter.sendsNot) EXPECT_THAT(body, Not(HasSubstr(part)));
    EXPECT_THAT(body, HasSubstr("page=1&"));
}

// Head gear is asked for by style, a weapon such as the whip by genre, and a level button by both
// its ends, so pc16_20 gives 16 and 20. Within a group the later tap replaces the earlier: axe
// then bow sends bow alone, while the level beside it stays. A chosen entry shows sprOff, and
// tapping that takes the choice back.
INSTANTIATE_TEST_SUITE_P(
    Filters, MarketFilterTest,
    testing::Values(FilterCase{"None", {}, {"style=&genre=&min_level=&max_level=&"}, {}},
                    FilterCase{"AStyle", {"pcHead/btnFilter"}, {"style=hat&", "genre=&", "min_level=&"}, {}},
                    FilterCase{"AGenre",
                               {"pcWhip/btnFilter", "pc16_20/btnFilter"},
                               {"genre=whip&", "min_level=16&", "max_level=20&"},
                               {"style=whip"}},
                    FilterCase{"Others", {"pcOthers/btnFilter"}, {"style=others&"}, {}},
                    FilterCase{"OneChoiceAGroup",
                               {"pcAxe/btnFilter", "pcBow/btnFilter", "pc0_5/btnFilter"},
                               {"genre=bow&", "min_level=0&", "max_level=5&"},
                               {"genre=axe"}},
                    FilterCase{"ChosenTwiceIsNone", {"pcAxe/btnFilter", "pcAxe/sprOff"}, {"genre=&"}, {}},
                    FilterCase{"Cleared",
                               {"pcAxe/btnFilter", "pc6_10/btnFilter", "btnFilterClear"},
                               {"genre=&", "min_level=&"},
                               {}}),
    [](const auto& info) { return info.param.name; });

TEST_F(MarketTest, AFilterClosedWithoutOKTakesEffectWithTheNextLoad) {
    // One listing is enough to keep Next enabled for the tap further down.
    serveList({ListingJson{}});
    enter();
    tap("btnShowFilter");
    tap("pcSpear/btnFilter");
    tap("btnCloseFilter");
    EXPECT_FALSE(isShown("layerFilter"));
    // The single request is the one from entering; closing the panel sends none.
    EXPECT_THAT(sent("/market_list").size(), 1);
    tap("btnNext");
    settle();
    EXPECT_THAT(sent("/market_list").back(), AllOf(HasSubstr("page=2&"), HasSubstr("genre=spear&")));
    // The load above already used the spear, but the check mark waits for OK.
    EXPECT_FALSE(isShown("btnShowFilter/sprCheck"));

    tap("btnShowFilter");
    EXPECT_TRUE(isShown("pcSpear/sprOff")) << "the panel shows the choice";
    // The choice has not changed, yet OK loads again and goes from page 2 back to page 1.
    tap("btnFilterOK");
    settle();
    EXPECT_TRUE(isShown("btnShowFilter/sprCheck"));
    EXPECT_THAT(sent("/market_list").back(), HasSubstr("page=1&"));
}

// Previous on page 1 asks for page 1 again instead of page 0, which is why it stands twice in the
// expected list. The empty page 3 turns Next off, but Previous still leads to page 2.
TEST_F(MarketTest, PagesGoBackNoFurtherThanTheFirst) {
    serveList({ListingJson{}});
    enter();
    tap("btnPrev");
    settle();
    tap("btnNext");
    settle();
    serveList({});
    tap("btnNext");
    settle();
    EXPECT_FALSE(isEnabled("btnNext"));
    tap("btnPrev");
    settle();
    std::vector<std::string> pages;
    // The page is the first field of the body, so cutting at the first "&" leaves just "page=2" or
    // the like.
    for (const std::string& body : sent("/market_list")) pages.push_back(body.substr(0, body.find('&')));
    EXPECT_THAT(pages, ElementsAre("page=1", "page=1", "page=2", "page=3", "page=2"));
    EXPECT_EQ(text("lblTitle2"), lang("scn_market.root.layerBottom.lblTitle2", {2, " "}));
}

TEST_F(MarketTest, TheDetailPanelShowsTheListedItemAndCloses) {
    serveList({ListingJson{.item = "sword_1;keen_1"}});
    enter();
    tap("layerList/btnObserver");
    EXPECT_TRUE(isShown("layerDetail"));
    // The name is looked up with the whole key, including the part after the semicolon. The label
    // may hold more text than the name.
    EXPECT_THAT(text("listDetail/lblText"), HasSubstr(game().getItemName(ItemKey("sword_1;keen_1"))));
    tap("btnCloseDetail");
    EXPECT_FALSE(isShown("layerDetail"));
}

}  // namespace
}  // namespace gm
