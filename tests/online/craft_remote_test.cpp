// The arena's shop: the crafting overlay with its recipes from the server, over a server that answers well or badly.
#include "craft_test.h"
#include "online/pop_craft_remote.h"
#include "server_faults.h"

namespace gm {
namespace {

// Runs the shop overlay against a loopback server whose "/craft" answer each test chooses. Opening
// the overlay sends the request, the loading layer covers the tabs until the reply comes, and the
// recipes in it then fill the tabs by the slot of their product. The fixture adds the items but no
// recipes, so a row for them can come only from the server. An answer has to be set before the
// overlay opens.
class CraftRemoteTest : public WithLoopbackServer, public CraftTest {
protected:
    // WithLoopbackServer is the first base and so is constructed first, which is why the server's
    // url can already go into the launch options here.
    CraftRemoteTest() : CraftTest({.server = server.url}) {
        addItem(R"({"id": "test_hat", "category": "equipment", "style": "hat", "price": 250, "max": 1,
                    "icon": "item_helm_1"})");
        addItem(R"({"id": "test_coat", "category": "equipment", "style": "body", "price": 90, "max": 9,
                    "icon": "item_leather_1"})");
        nameItems({"test_hat", "test_coat"});
    }

    // Waits for the reply and then a little longer, so that the list is filled when the caller
    // reads it.
    void openStore() {
        openOver("scn_stage", "pop_craft_remote", RemoteCraftParams{"arena", "hat"});
        untilRepliesArrive();
        wait(100);
    }
    // Does not wait by itself: after a tap on a tab the caller has to.
    std::vector<std::string> rowNames() {
        std::vector<std::string> names;
        for (const NodePtr& node : findAll("layerList/lblText"))
            names.push_back(static_cast<TuiLabel&>(*node).getText());
        return names;
    }
    std::string name(std::string_view id) { return app().mgr_lang.getString("item." + std::string(id) + ".name"); }
    void close() {
        tap("btnClose");
        untilOverlay("");
    }
};

TEST_F(CraftRemoteTest, TheStoreListsTheServersRecipesUnderTheirTabs) {
    const std::string recipes = R"({"item_id": "test_hat", "material": "arena_badge:3"},
                                    {"item_id": "test_coat", "material": "arena_badge:2"})";
    // All three replies must give the same two rows. In the last one the elements with no product,
    // an empty product, a bare number and a material that is not text are dropped one by one,
    // without losing the good recipes beside them.
    const std::pair<std::string, std::string> replies[] = {
        {"an array", "[" + recipes + "]"},
        {"an object of recipes", R"({"a": {"item_id": "test_hat", "material": "arena_badge:3"},
                                     "b": {"item_id": "test_coat", "material": "arena_badge:2"}})"},
        {"elements without a product among them",
         "[" + recipes +
             R"(, {"material": "arena_badge:1"}, {"item_id": ""}, 7, {"item_id": "test_hat", "material": true}])"},
    };
    for (const auto& [what, reply] : replies) {
        SCOPED_TRACE(what);
        server.answer("/craft", {.body = reply});
        openStore();
        EXPECT_EQ(text("layerTitle/lblCaption"), app().mgr_lang.getString("caption.arena_shop"));
        EXPECT_FALSE(isShown("layerLoading"));
        EXPECT_EQ(rowNames(), std::vector{name("test_hat")});
        tap("pcBody/btnFilter");
        wait(100);
        EXPECT_EQ(rowNames(), std::vector{name("test_coat")});
        tap("layerList/btnObserver");
        // The first row is the coins, so the badges are on the second: 2 asked, none held.
        EXPECT_EQ(text("listDetail/lblAmount:2"), "x2(0)");
        tap("btnCloseDetail");
        close();
    }
    EXPECT_THAT(server.targets().back(), testing::HasSubstr("store=arena"));
}

TEST_F(CraftRemoteTest, ABadAnswerLeavesAnEmptyStoreWithoutAMessage) {
    FaultyServer faulty(app(), server, {"craft"});
    std::vector<ServerFault> faults = serverFaults(R"([{"item_id": "test_hat"}])");
    // Well-formed JSON that holds no list of recipes has to end the same way as a failed request.
    faults.push_back({"a text", ServerFault::Kind::Answers, {.body = R"("test_hat")"}});
    faults.push_back({"an empty array", ServerFault::Kind::Answers, {.body = "[]"}});
    for (const ServerFault& fault : faults) {
        SCOPED_TRACE(fault.what);
        faulty.apply(fault);
        // Taken before the overlay opens, to show afterwards that the bad answer left the bag
        // alone.
        const Value bag = saved("bag");
        openStore();
        EXPECT_FALSE(isShown("layerLoading"));
        EXPECT_TRUE(rowNames().empty());
        EXPECT_FALSE(isToastShown("tip.server_failed"));
        // The tabs still switch, between empty lists.
        tap("pcBody/btnFilter");
        wait(100);
        EXPECT_TRUE(rowNames().empty());
        EXPECT_EQ(saved("bag"), bag);
        close();
    }
}

TEST_F(CraftRemoteTest, ASlowServerKeepsTheLoadingLayerButNotThePlayer) {
    // The delay of 1500 ms leaves the loading layer up when the test looks 200 ms after opening.
    server.answer("/craft", {.body = R"([{"item_id": "test_hat"}])", .delayMs = 1500});
    openOver("scn_stage", "pop_craft_remote", RemoteCraftParams{"arena", "hat"});
    wait(200);
    EXPECT_TRUE(isShown("layerLoading/lblLoading"));
    EXPECT_FALSE(canTap("pcBody/btnFilter"));
    // Closing cancels the request, whose late reply reaches nothing.
    close();
    untilRepliesArrive();
    wait(500);
    // An overlay name here would mean that the late reply had brought something back after the
    // close.
    EXPECT_EQ(app().scenes.overlayName(), "");

    // The answer is as slow as before, but openStore waits for it, so a cancelled request does not
    // spoil the next one.
    openStore();
    EXPECT_EQ(rowNames(), std::vector{name("test_hat")});
}

TEST_F(CraftRemoteTest, TheSmithsOwnRecipesNeverShowTheLoadingLayer) {
    openOver("scn_stage", "pop_craft", CraftParams{"smith_fell", "pop_craft", "hat"});
    wait(100);
    EXPECT_FALSE(isShown("layerLoading"));
    EXPECT_FALSE(rowNames().empty());
    // The local overlay must not ask the server at all, even though one is configured.
    EXPECT_THAT(server.paths(), testing::Not(testing::Contains("/craft")));
}

}  // namespace
}  // namespace gm
