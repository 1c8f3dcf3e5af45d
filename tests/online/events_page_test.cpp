// The events mode's pages: how many there are, what a row shows, and what is left when the server fails.
#include "events_test.h"
#include "platform/folders.h"
#include "platform/platform.h"

namespace gm {
namespace {

// The division rounds up and never goes below one: 17 events at 8 a page need 3 pages, 16 need
// exactly 2, and a count of 0 or -3 still gives 1.
TEST(EventPages, TheCountGivesAtLeastOnePageAndNoEmptyOneAfterAFullLastPage) {
    const struct {
        double count;
        int pageSize, pages;
    } cases[] = {{16, 8, 2}, {17, 8, 3}, {8, 8, 1}, {9, 8, 2}, {0, 8, 1}, {20, 10, 2}, {-3, 8, 1}};
    for (const auto& c : cases) EXPECT_EQ(pageTotal(c.count, c.pageSize), c.pages) << c.count << "/" << c.pageSize;
}

// Two days are 172800 seconds, and the limit itself is excluded: created at 1000, the event is new
// at 173799 and no longer at 173800.
TEST(EventPages, AnEventIsNewForTwoDaysAfterItsCreation) {
    const EventStage event{.createtime = 1000};
    EXPECT_TRUE(event.isNew(1000 + 172799));
    EXPECT_FALSE(event.isNew(1000 + 172800));
}

// The list must be an array, so an object in its place is refused, and `rec` must hold a count. An
// empty list alone is no reason for refusal; here it fails for want of a count.
TEST(EventPages, ARepliesWithoutListOrCountIsNoPage) {
    for (const char* reply :
         {R"({"list": []})", R"({"rec": {"count": 1}})", R"({"list": {"a": 1}, "rec": {"count": 1}})",
          R"({"list": [], "rec": {"current": 1}})", "[]", R"("list")"}) {
        EXPECT_FALSE(parseEventsPage(decodeJson(reply))) << reply;
    }
    // Malformed events are left out; the others stand.
    const std::optional<EventsPage> page = parseEventsPage(decodeJson(
        R"({"list": [{"id": 1, "level": 2}, {"level": 2}, {"id": 3, "level": "high"}, 7, {"id": "x", "level": 1}],
            "rec": {"current": 1, "count": "9"}})"));
    ASSERT_TRUE(page);
    // Of the five entries the first and the last stay. The second has no id, the third has a level
    // that is no number, and the fourth is not an object.
    ASSERT_EQ(page->list.size(), 2);
    EXPECT_EQ(page->list[1].id, Value("x"));
    // The count may come as text; "9" is read as 9.
    EXPECT_EQ(page->count.toNumber(), 9);
}

// Seventeen events at eight a page make three pages. Prev on page 1 and the third Next on page 3
// must send nothing, so five taps add only three requests: 2, 3 and 2.
TEST_F(EventsSceneTest, PrevAndNextStayWithinThePagesThatTheCountGives) {
    List events;
    for (int id = 1; id <= 8; ++id) events.emplace_back(event(id));
    answerPage(events, 17);
    openEvents();
    EXPECT_EQ(text("lblPage"), "1/3");
    EXPECT_EQ(text("lblStar"), "0/17");
    EXPECT_EQ(findAll("layerList/btnBattle").size(), 8);
    for (const char* button : {"btnPrev", "btnNext", "btnNext", "btnNext", "btnPrev"}) {
        tap(button);
        settle();
    }
    EXPECT_EQ(pagesAsked(), (std::vector{1, 2, 3, 2}));

    // A longer page raises the page size for good.
    events.emplace_back(event(9));
    events.emplace_back(event(10));
    // Ten rows on one page make the page size ten, so 20 events fill two pages where a size of
    // eight would give three. The last Next below is therefore without effect.
    answerPage(events, 20);
    tap("btnPrev");
    settle();
    EXPECT_EQ(text("lblPage"), "1/2");
    tap("btnNext");
    settle();
    tap("btnNext");
    settle();
    EXPECT_EQ(pagesAsked(), (std::vector{1, 2, 3, 2, 1, 2}));
}

// Until a count has arrived there is no upper limit for Next. The count of 1 then gives one page
// in total, while the page number stays where the player went, hence "2/1".
TEST_F(EventsSceneTest, BeforeTheFirstReplyNextLoadsTheNextPage) {
    server.answer("/get_events", {.body = page({event(1)}, 1), .delayMs = 1500});
    // openEvents would wait for the delayed reply, and the tap has to come before it.
    gotoScene(app(), "scn_events", ReturnTo{.nextScene = "scn_tavern"});
    untilScene("scn_events");
    EXPECT_EQ(text("lblStateText"), lang("text.connect"));
    tap("btnNext");
    settle();
    EXPECT_EQ(pagesAsked(), (std::vector{1, 2}));
    EXPECT_EQ(text("lblPage"), "2/1");
}

TEST_F(EventsSceneTest, ARowShowsTheEventAsItsCreatorAndTheClockSeeIt) {
    // The app's own clock is used, as the age of an event is measured against it.
    const double now = static_cast<double>(app().clock.epochSeconds());
    const std::string me = app().mgr_plugin.getGCPlayerID();
    // Events 1 and 2 are created at the same moment, so only the creator's id explains why the
    // first carries no label for new ones. The third is 3 * 172800 seconds old, six days, and past
    // the two days. Completions and level come from the defaults of event().
    answerPage({event(1, {{"cid", me}, {"createtime", now}}),
                event(2, {{"is_elite", true},
                          {"price", 250},
                          {"createtime", now},
                          {"awards", "potion_1:2|*sword_1:1"},
                          {"career", "c_knight,c_nobody,c_ranger"}}),
                event(3, {{"price", -5},
                          {"createtime", now - 3 * 172800},
                          {"lang", Record{{"event.title", Record{{"en", "The Drowned Lantern"}}}}}})},
               3);
    openEvents();
    // The player's own event cannot be fought, and is never new to its creator.
    EXPECT_TRUE(isShown(row(1, "sprCheck")));
    EXPECT_FALSE(isShown(row(1, "btnBattle")));
    EXPECT_FALSE(isShown(row(1, "asLabel_new")));
    EXPECT_FALSE(isShown(row(1, "sprElite")));
    EXPECT_EQ(text(row(1, "lblTitle")), "Event 1");
    EXPECT_EQ(text(row(1, "lblCompleted")), lang("item_event_stage.root.row.lblCompleted", {4}));
    EXPECT_EQ(text(row(1, "lblLevel")), lang("item_event_stage.root.row.lblLevel", {3}));

    EXPECT_TRUE(isShown(row(2, "btnBattle")));
    EXPECT_TRUE(isShown(row(2, "asLabel_new")));
    EXPECT_TRUE(isShown(row(2, "sprElite")));
    EXPECT_TRUE(isShown(row(2, "sprBG_Elite")));
    EXPECT_EQ(text(row(2, "lblPrice")), "250");
    // Two careers that the table knows, at their places; the unknown one leaves a gap.
    const NodePtr careers = node(row(2, "layerCareer"));
    const auto& icons = static_cast<Group&>(*careers).children();
    ASSERT_EQ(icons.size(), 2);
    EXPECT_EQ(icons[1]->position(), (Point{0, 18}));
    EXPECT_EQ(text(row(2, "layerItems/lblName:1")), game().getItemName(ItemKey("potion_1")));
    EXPECT_EQ(text(row(2, "layerItems/lblAmount:1")), "x2");
    EXPECT_EQ(findAll(row(2, "layerItems/layerBound")).size(), 2);
    // The star in "*sword_1:1" marks a bound item. Both awards have a layerBound, but only the
    // second one's is filled.
    EXPECT_EQ(static_cast<Group&>(*node(row(2, "layerItems/layerBound:2"))).children().size(), 1);

    // A negative price, here -5, is shown like no price at all.
    EXPECT_EQ(text(row(3, "lblPrice")), lang("caption.free"));
    EXPECT_FALSE(isShown(row(3, "asLabel_new")));
    // The texts that an event brings along join the game's own and can be looked up by key.
    EXPECT_EQ(lang("event.title"), "The Drowned Lantern");
}

TEST_F(EventsSceneTest, OnlyPicturesOnTheWebAreFetched) {
    const auto picture = readFile(builtInResources() / "images/ui/slot.png");
    ASSERT_TRUE(picture);
    server.answer("/pictures/lantern.png", {.body = *picture});
    // A picture of the temporary folder is no web address, even under a plain name.
    ASSERT_TRUE(writeFileAtomically(app().platform.folders().temp / "lantern.png", *picture));
    answerPage({event(1, {{"img", server.url + "/pictures/lantern.png"}}), event(2, {{"img", "lantern.png"}}),
                event(3, {{"img", "file:///etc/hostname"}}), event(4, {{"img", "../documents/settings.jsn"}})},
               4);
    openEvents();
    // openEvents has waited for the page, and a picture can only be asked for once its event is
    // known, so a second round of waiting is needed.
    settle();
    EXPECT_EQ(static_cast<Group&>(*node(row(1, "layerImg"))).children().size(), 1);
    for (int index = 2; index <= 4; ++index) {
        EXPECT_TRUE(static_cast<Group&>(*node(row(index, "layerImg"))).children().empty()) << index;
    }
    std::vector<std::string> paths = server.paths();
    // The /touch requests are not part of this test and would upset the exact comparison, which
    // shows that no picture but the first was asked of the server.
    std::erase(paths, "/touch");
    EXPECT_EQ(paths, (std::vector<std::string>{"/get_events", "/pictures/lantern.png"}));
}

TEST_F(EventsSceneTest, ABadAnswerLeavesTheEmptyGridTheMessageAndAWayOut) {
    FaultyServer faulty(app(), server, {"get_events"});
    std::vector<ServerFault> faults = serverFaults(page({event(1)}, 1));
    // These three are well-formed JSON with status 200, so only the check of the page's shape can
    // turn them down.
    faults.push_back({"no count", ServerFault::Kind::Answers, {.body = R"({"list": [{"id": 1, "level": 1}]})"}});
    faults.push_back({"no list", ServerFault::Kind::Answers, {.body = R"({"rec": {"current": 0, "count": 1}})"}});
    faults.push_back({"an array", ServerFault::Kind::Answers, {.body = "[]"}});
    for (const ServerFault& fault : faults) {
        SCOPED_TRACE(fault.what);
        faulty.apply(fault);
        // Read afresh for every fault, to show that a failed page leaves the saved coins alone.
        const Value coins = saved("coin");
        openEvents();
        EXPECT_TRUE(isToastShown("tip.server_failed"));
        EXPECT_EQ(text("layerLoading/lblStateText"), lang("text.connect_failed"));
        EXPECT_FALSE(isShown("layerList/row"));
        // Without a count there is no total to show, so the number stands alone. Further down,
        // Next moves it to 2 although that page fails as well.
        EXPECT_EQ(text("lblPage"), "1");
        EXPECT_EQ(text("lblStar"), "?/?");
        EXPECT_EQ(saved("coin"), coins);
        // Next can be pressed again, and Close leads out.
        tap("btnNext");
        settle();
        EXPECT_EQ(text("lblPage"), "2");
        tap("btnClose");
        untilScene("scn_tavern");
        wait(3000);  // the toasts go
    }
}

// The page is taken from curPage, so page 3 is the first and only one asked for. Thirty events at
// eight a page give 3.75, rounded up to 4. Close follows nextScene to the map, not to the tavern.
TEST_F(EventsSceneTest, AWonEventBattleLeadsBackToItsPageAndCloseWhereItLedBefore) {
    answerPage({event(1)}, 30);
    openEvents(BattleReturnParams{.nextScene = "scn_map", .curPage = 3});
    EXPECT_EQ(pagesAsked(), std::vector{3});
    EXPECT_EQ(text("lblPage"), "3/4");
    tap("btnClose");
    untilScene("scn_map");
}

TEST_F(EventsSceneTest, TheRewardButtonShowsTheFirstAwardOverEverything) {
    answerPage({event(1, {{"awards", "sword_1:1|potion_1:3"}}), event(2, {{"awards", ""}})}, 2);
    openEvents();
    EXPECT_FALSE(isShown("layerDetail"));
    tap(row(2, "btnDetail"));
    EXPECT_FALSE(isShown("layerDetail")) << "an event without awards shows nothing";
    tap(row(1, "btnDetail"));
    EXPECT_TRUE(isShown("layerDetail"));
    EXPECT_EQ(text("listDetail/lblText"), game().getItemName(ItemKey("sword_1")));
    // The open detail layer covers the rows, so a battle cannot be started through it; closing it
    // makes the button reachable again.
    EXPECT_FALSE(canTap(row(1, "btnBattle")));
    tap("btnCloseDetail");
    EXPECT_FALSE(isShown("layerDetail"));
    EXPECT_TRUE(canTap(row(1, "btnBattle")));
}

}  // namespace
}  // namespace gm
