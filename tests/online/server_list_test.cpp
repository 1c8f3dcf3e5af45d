// The paged server list and the busy guard, against servers that answer, fail, dawdle or are not there.
#include "online/server_list.h"

#include "online/busy_guard.h"
#include "online/online_test.h"

namespace gm {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// A screen's layout with a state line and the paging buttons, and a list of the rows that it was given.
class ServerListTest : public OnlineFixture {
protected:
    // The order matters: the layout file has to exist before it is loaded, and the layout has to
    // be loaded before the list is built on it. The reach goes to the base class because the
    // server's address is part of the launch options.
    explicit ServerListTest(Reach reach = Reach::Loopback) : OnlineFixture(reach) {
        writeLayout();
        layout = app().mgr_tui.load("test_list.tui");
        emptyScene().insert(layout);
        list = std::make_unique<ServerList>(app(), *layout, options());
    }

    // A function of its own because the fatal assertion returns without a value, which a
    // constructor does not allow. A failure leaves only this function; the constructor carries on.
    void writeLayout() {
        std::string buttons;
        for (const auto& [id, x] : {std::pair{"btnPrev", 20}, {"btnNext", 80}}) {
            // Each button ends with a comma, so the label has to follow them for the children to
            // be valid JSON.
            buttons += fmt::format(R"({{"type": "button", "id": "{}", "pos": [{}, 50, 4],
                                        "imagedefault": ["", "images/ui/btn_square.png"]}},)",
                                   id, x);
        }
        ASSERT_TRUE(writeFileAtomically(folder.path() / "test_list.tui", R"({"type": "group", "id": "root",
            "boxsize": [200, 100, 0], "children": [)" + buttons + R"(
            {"type": "label", "id": "lblStateText", "pos": [50, 20, 4], "anchor": [0.5, 0.5],
             "boxsize": [180, 0, 0], "fontsize": 14}]})"));
    }

    ServerList::Options options() {
        return {.key = "arena_rank",
                .params =
                    [] {
                        // Sent along with the page number, so a request's body contains
                        // gc_id=Wren.
                        return Record{{"gc_id", "Wren"}};
                    },
                .clear = [this] { rows.clear(); },
                .addRows =
                    [this](const List& page) {
                        for (const Value& row : page) {
                            rows.push_back(row["name"].toText());
                            // Fails after the row has been stored, so a page can break off half
                            // shown. The test that uses it expects no rows at the end, which means
                            // the list has to clear again after such a failure.
                            if (rows.back() == "broken") fail("a row without a name");
                        }
                    },
                .onLoad = [this](int page) { loads.push_back(page); }};
    }

    std::string state() { return layout->label("lblStateText").getText(); }
    bool isNextEnabled() { return layout->button("btnNext").getEnabled(); }
    /// The bodies of the requests for pages, in order.
    std::vector<std::string> pagesAsked() {
        std::vector<std::string> pages;
        const std::vector<std::string> paths = server.paths(), bodies = server.bodies();
        for (std::size_t index = 0; index < paths.size(); ++index) {
            // Paths and bodies are matched by index; requests for other paths are skipped.
            if (paths[index] == "/arena_rank") pages.push_back(bodies[index]);
        }
        return pages;
    }

    // Declared before the list and therefore destroyed after it, since the list is built on this
    // layout.
    TuiPtr layout;
    std::unique_ptr<ServerList> list;
    std::vector<std::string> rows;
    std::vector<int> loads;
};

// One reply and what should remain after it. Next is expected to be enabled by default because the
// test turns it on beforehand and a failure leaves it alone; only an empty page turns it off.
struct Reply {
    const char* name;
    LoopbackServer::Answer answer;
    std::vector<std::string> rows;
    bool isFailure = false;
    bool isNextEnabled = true;
};

class ServerListReplyTest : public ServerListTest, public testing::WithParamInterface<Reply> {};

TEST_P(ServerListReplyTest, ShowsAPageOrSaysThatItFailed) {
    const Reply& reply = GetParam();
    server.answer("/arena_rank", reply.answer);
    // Turned on by hand so that both outcomes can be told apart: an empty page has to switch it
    // off, a failure has to leave it on.
    layout->button("btnNext").setEnabled(true);
    list->load(1);
    // Read before any frame runs, so the connecting text has to be set by load() itself.
    EXPECT_EQ(state(), lang("text.connect"));
    settle();

    EXPECT_EQ(rows, reply.rows);
    EXPECT_EQ(state(), reply.isFailure ? lang("text.connect_failed") : " ");
    EXPECT_EQ(isToastShown("tip.server_failed"), reply.isFailure);
    EXPECT_EQ(isNextEnabled(), reply.isNextEnabled) << "Next follows the last reply that held a page";
    EXPECT_FALSE(list->isLoading());
}

// The status outranks the body: rows sent with a 503 are not shown. A reply of 17 is valid JSON
// but no page and fails, while an object counts as a page without rows. A numeric name, 12, is
// shown as text.
INSTANTIATE_TEST_SUITE_P(
    Replies, ServerListReplyTest,
    testing::Values(Reply{"Rows", {200, R"([{"name": "Wren"}, {"name": 12}])"}, {"Wren", "12"}},
                    Reply{"Slow", {200, R"([{"name": "Wren"}])", 700}, {"Wren"}},
                    Reply{"PastTheEnd", {200, "[]"}, {}, false, false},
                    Reply{"AnObjectIsAnEmptyPage", {200, R"({"error": "none"})"}, {}, false, false},
                    Reply{"ErrorPage", {500, "<html>oops</html>"}, {}, true},
                    Reply{"ErrorStatusWithRows", {503, R"([{"name": "Wren"}])"}, {}, true},
                    Reply{"Garbage", {200, "[{\"name\": "}, {}, true}, Reply{"NoList", {200, "17"}, {}, true},
                    Reply{"RowsThatCannotBeShown", {200, R"([{"name": "Wren"}, {"name": "broken"}])"}, {}, true}),
    [](const auto& info) { return info.param.name; });

// The reach is needed when the game starts, so it is passed up through the constructors instead of
// being set in the test.
class ServerListReachTest : public ServerListTest, public testing::WithParamInterface<Reach> {
protected:
    ServerListReachTest() : ServerListTest(GetParam()) {}
};

TEST_P(ServerListReachTest, AServerThatIsNotThereIsAFailure) {
    list->load(1);
    settle();
    EXPECT_EQ(state(), lang("text.connect_failed"));
    EXPECT_TRUE(isToastShown("tip.server_failed"));
    EXPECT_FALSE(list->isLoading());
    EXPECT_THAT(rows, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Reaches, ServerListReachTest, testing::Values(Reach::Down, Reach::NoServer), reachName);

// Previous stops at page 1 but still loads it again. The empty page 3 becomes the current page all
// the same, so going back from it leads to 2; the pages loaded are 1, 1, 2, 3, 2.
TEST_F(ServerListTest, PagesCountFromOneAndEndWhereTheServerHasNoMore) {
    server.answer("/arena_rank", {200, R"([{"name": "Wren"}])"});
    list->load(1);
    settle();
    list->onPress("btnPrev");
    settle();
    // onPress() reports whether the button was one of the list's own; Close, further down, is not
    // and returns false.
    EXPECT_TRUE(list->onPress("btnNext"));
    settle();
    server.answer("/arena_rank", {200, "[]"});
    list->next();
    settle();
    EXPECT_FALSE(isNextEnabled());
    server.answer("/arena_rank", {200, R"([{"name": "Rook"}])"});
    list->previous();
    settle();
    EXPECT_TRUE(isNextEnabled());
    EXPECT_THAT(rows, ElementsAre("Rook"));
    EXPECT_FALSE(list->onPress("btnClose"));

    EXPECT_THAT(loads, ElementsAre(1, 1, 2, 3, 2));
    // The ampersand belongs to the match, as page=1 alone would also be found in page=10.
    EXPECT_THAT(pagesAsked(), ElementsAre(HasSubstr("page=1&"), HasSubstr("page=1&"), HasSubstr("page=2&"),
                                          HasSubstr("page=3&"), HasSubstr("page=2&")));
    EXPECT_THAT(pagesAsked().front(), HasSubstr("gc_id=Wren"));
}

TEST_F(ServerListTest, ANewLoadReplacesTheRunningOne) {
    server.answer("/arena_rank", {200, R"([{"name": "Late"}])", 600});
    list->load(1);
    // Lets the first request reach the server and take the slow answer before that answer is
    // replaced.
    wait(50);
    server.answer("/arena_rank", {200, R"([{"name": "Rook"}])"});
    list->next();
    settle();
    // Outlasts the first answer's delay of 600, so its row would show up here if the old request
    // were still heard.
    wait(1000);
    EXPECT_THAT(rows, ElementsAre("Rook"));
    EXPECT_EQ(list->page(), 2);
}

TEST_F(ServerListTest, AListThatGoesAwayHearsNothingMore) {
    server.answer("/arena_rank", {500, "oops", 400});
    list->load(1);
    wait(50);
    // Destroys the list while its request is running. The layout lives on, so the state line can
    // still be read and should keep the connecting text.
    list.reset();
    settle();
    wait(1000);
    EXPECT_EQ(state(), lang("text.connect"));
    EXPECT_FALSE(isToastShown("tip.server_failed"));
}

class GuardFixture : public OnlineFixture {
protected:
    explicit GuardFixture(Reach reach = Reach::Loopback) : OnlineFixture(reach) {}

    bool indicator() { return app().dialogs.isActivityIndicatorOn(); }
    // Builds a request that notes the final event and whether the guard was still busy at that
    // moment. Progress events are passed over, so they do not count among the results.
    ConnRequest buy() {
        return {.key = "market_buy", .method = ConnMethod::POST, .event = [this](const ConnEvent& event) {
                    if (event.ret == CONN_PROGRESS) return;
                    events.push_back(event.ret);
                    busyInCallback = guard->isBusy();
                }};
    }

    Lifetime lifetime;
    // Declared after the lifetime and so destroyed before it. The app already exists at this point
    // because base classes are built first.
    std::unique_ptr<BusyGuard> guard = std::make_unique<BusyGuard>(app().conn, app().dialogs);
    std::vector<int> events;
    // Starts as true so that a callback that never runs fails the check.
    bool busyInCallback = true;
};

class BusyGuardTest : public GuardFixture, public testing::WithParamInterface<Reach> {
protected:
    BusyGuardTest() : GuardFixture(GetParam()) {}
};

TEST_P(BusyGuardTest, IsUpFromSendingToTheReplyOrFailure) {
    server.answer("/market_buy", {200, "1", 500});
    guard->send(lifetime, buy());
    // Only the loopback server leaves time to look in between, with its answer delayed by 500. The
    // other two reaches may have failed already.
    if (GetParam() == Reach::Loopback) {
        wait(200);
        EXPECT_TRUE(guard->isBusy()) << "through the upload's progress too";
        EXPECT_TRUE(indicator());
    }
    settle();
    EXPECT_FALSE(guard->isBusy());
    EXPECT_FALSE(indicator());
    EXPECT_FALSE(busyInCallback) << "the callback may send again";
    // Each reach ends in exactly one event: CONN_OK for an answer, CONN_FAILED for a port without
    // a listener, CONN_ERR when no server is configured.
    EXPECT_THAT(events, ElementsAre(GetParam() == Reach::Loopback ? CONN_OK
                                    : GetParam() == Reach::Down   ? CONN_FAILED
                                                                  : CONN_ERR));
}

INSTANTIATE_TEST_SUITE_P(Reaches, BusyGuardTest, testing::Values(Reach::Loopback, Reach::Down, Reach::NoServer),
                         reachName);

TEST_F(GuardFixture, HidesItsIndicatorWhenDestroyedAndDropsTheReply) {
    server.answer("/market_buy", {200, "1", 300});
    guard->send(lifetime, buy());
    // The request's lifetime is still alive here, so it is the guard's end alone that has to
    // silence the callback.
    guard.reset();
    EXPECT_FALSE(indicator());
    settle();
    // Longer than the reply's delay of 300, so a reply that got through would have been recorded.
    wait(500);
    EXPECT_THAT(events, IsEmpty());
}

TEST_F(GuardFixture, AHeldGuardIgnoresPressesWithoutTheIndicator) {
    server.answer("/market_new", {200, "1"});
    guard->send(lifetime, {.key = "market_new", .method = ConnMethod::POST, .event = [this](const ConnEvent&) {
                               // By the time of the reply the guard has let go by itself; holding
                               // it here makes it busy again, this time with no indicator and no
                               // request behind it.
                               guard->hold();
                           }});
    settle();
    EXPECT_TRUE(guard->isBusy());
    EXPECT_FALSE(app().dialogs.isActivityIndicatorOn());
}

}  // namespace
}  // namespace gm
