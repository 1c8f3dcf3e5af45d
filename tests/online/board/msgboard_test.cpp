// The message board by touch: its pages, rows, claims and moderation, and a server that fails in every way.
#include "board_test.h"
#include "common/ui/tui_button.h"

namespace gm {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// The answer matters where the reach is Loopback; the cases Down and NoServer leave it at its
// default.
struct Failure {
    const char* name;
    Reach reach;
    LoopbackServer::Answer answer;
};
// Prints a failing case by its name, and is found by GoogleTest through the namespace of Failure.
void PrintTo(const Failure& value, std::ostream* out) {
    *out << value.name;
}

class BoardFailureTest : public BoardTest, public testing::WithParamInterface<Failure> {
protected:
    // The reach has to be known while the BoardTest base is built. GetParam() may be called this
    // early because it is static and GoogleTest sets the parameter before it makes the fixture.
    BoardFailureTest() : BoardTest(GetParam().reach) {}
};

TEST_P(BoardFailureTest, AFailedPageSaysSoAndLeavesAWayOut) {
    answerPage(GetParam().answer.body);
    // Set after the page, because this answer carries the status too, which answerPage is not
    // given.
    server.answer("/msgboard_list", GetParam().answer);
    openBoard();

    EXPECT_EQ(text("lblStateText"), lang("text.connect_failed"));
    EXPECT_TRUE(isToastShown("tip.server_failed"));
    EXPECT_FALSE(isIndicatorOn());
    // In the ErrorStatus case the body holds a well-formed post, so this also proves that the
    // status is heeded before the body is shown.
    EXPECT_THAT(findAll("layerList/lblName"), IsEmpty());
    tap("btnClose");
    untilScene("scn_tavern");
}

// The cases fail at successive stages: no connection, a bad status, a body that is no JSON, JSON
// that holds no posts, and a post with a field of the wrong shape. All must end in the same state
// on screen.
INSTANTIATE_TEST_SUITE_P(
    Servers, BoardFailureTest,
    testing::Values(Failure{"Down", Reach::Down}, Failure{"NoServer", Reach::NoServer},
                    Failure{"ErrorStatus", Reach::Loopback, {500, pageJson({postJson()})}},
                    Failure{"NotFound", Reach::Loopback, {404, "<html>Not here</html>"}},
                    Failure{"Garbage", Reach::Loopback, {200, "<html>Welcome to the hotel wifi</html>"}},
                    Failure{"NotPosts", Reach::Loopback, {200, "[1, 2]"}},
                    Failure{"PostOfTheWrongShape", Reach::Loopback, {200, R"([{"text": {"a": 1}}])"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoardTest, ASlowPageSaysItIsAskingAndTheBoardCanBeLeft) {
    answerPage(pageJson({postJson()}), 400);
    // The scene is opened directly so that the state text can be read while the answer is still
    // held back by its delay of 400.
    gotoScene(app(), "scn_msgboard", ReturnTo{.nextScene = "scn_tavern"});
    untilScene("scn_msgboard");
    EXPECT_EQ(text("lblStateText"), lang("text.connect"));
    tap("btnClose");
    untilScene("scn_tavern");
    // Gives the request still open at the tap time to end after its scene has been left.
    settle();
}

TEST_F(BoardTest, RowsShowTheirPosts) {
    // Each post brings out different parts of a row: pinned with a flag, from the keepers, a
    // keepers' reward, a reward claimed by this player, and a reward with no units left.
    answerPage(pageJson({
        postJson(R"({"usr_name": "Wren", "text": "Lost: one boot.", "ver": 0, "always_top": 99, "country": "AQ"})"),
        postJson(R"({"gc_id": "DEVELOPER", "usr_name": "The Keepers", "text": "Mind the bog.", "ver": "7"})"),
        postJson(R"({"gc_id": "DEVELOPER", "usr_name": "The Keepers", "item_id": "potion_1", "amount": "3"})"),
        postJson(R"({"item_id": "potion_1", "amount": 2, "cid": ")" + app().mgr_plugin.getGCPlayerID() +
                 R"(", "country": "fake_country"})"),
        postJson(R"({"item_id": "potion_1", "amount": 0, "country": "../../x"})"),
    }));
    openBoard();

    // When nothing is to be said the label holds a single blank, not an empty text.
    EXPECT_EQ(text("lblStateText"), " ");
    EXPECT_EQ(text("lblTitle"), "Notices, page 1");
    EXPECT_TRUE(isEnabled("btnNext"));
    ASSERT_EQ(findAll("layerList/lblName").size(), 5);
    EXPECT_EQ(text("layerList/lblText:1"), "Lost: one boot.");
    EXPECT_EQ(text("layerList/lblVer:1"), "v100");
    EXPECT_EQ(text("layerList/lblVer:2"), "v7");
    EXPECT_EQ(text("layerList/lblDate:1"), "2026-12-29 09:31");
    // The tag of a pinned post, and a flag only for two letters.
    EXPECT_EQ(findAll("layerList/sprTag").size(), 1);
    const auto flags = findAll("layerList/layerFlag");
    ASSERT_EQ(flags.size(), 5);
    // The three rows that name a country are 1, 4 and 5, at indexes 0, 3 and 4. Each row has a
    // flag layer, so it is the layer's children that tell whether a flag was drawn: AQ gives one,
    // fake_country and ../../x none.
    const std::vector<std::size_t> flagCounts = {flags[0]->asGroup()->children().size(),
                                                 flags[3]->asGroup()->children().size(),
                                                 flags[4]->asGroup()->children().size()};
    EXPECT_THAT(flagCounts, ElementsAre(1, 0, 0));

    // Rows count from 1 in a path, unlike the indexes of findAll.
    const auto nameColour = [&](int row) {
        return static_cast<FontLabel&>(*node(fmt::format("layerList/lblName:{}", row))).textObject().fill;
    };
    EXPECT_EQ(nameColour(1), Color::fromBytes(247, 243, 232));
    EXPECT_EQ(nameColour(2), Color::fromBytes(0, 0, 150));
    EXPECT_EQ(nameColour(3), Color::fromBytes(255, 255, 100));  // a reward's colour wins over the keepers' blue
    EXPECT_EQ(nameColour(4), Color::fromBytes(255, 255, 100));

    // Claimable only with units left and not claimed by this player.
    EXPECT_EQ(text("layerList/lblRemain:1"), "3 left");
    // The number in a path counts the nodes of that name, not the rows. The first two posts carry
    // no item and have no claim button, so btnClaim:1 belongs to the third row.
    EXPECT_TRUE(isEnabled("layerList/btnClaim:1"));
    // Buttons 2 and 3 belong to the fourth and fifth rows: one has units left but bears this
    // player's id as its cid, the other has an amount of 0. Both read as claimed.
    for (int row : {2, 3}) {
        EXPECT_FALSE(isEnabled(fmt::format("layerList/btnClaim:{}", row)));
        EXPECT_EQ(text(fmt::format("layerList/btnClaim:{}/lblCaption", row)), lang("caption.claimed"));
    }
}

TEST_F(BoardTest, RowsAreAsTallAsTheirText) {
    // The long text is three runs of 60 letters with blanks between, too much for one line.
    answerPage(pageJson(
        {postJson(R"({"text": "Short."})"), postJson(R"({"text": ")" + std::string(60, 'x') + " " +
                                                     std::string(60, 'y') + " " + std::string(60, 'z') + R"("})")}));
    openBoard();
    const Box shortRow = node("layerList/pnlRow:1")->contentBounds();
    const Box tallRow = node("layerList/pnlRow:2")->contentBounds();
    EXPECT_GT(tallRow.height, shortRow.height);
    for (int row : {1, 2}) {
        const Box text = node(fmt::format("layerList/lblText:{}", row))->contentBounds();
        const Box footer = node(fmt::format("layerList/lblDate:{}", row))->contentBounds();
        // y grows downwards, so a text ending above its footer has the smaller value. This would
        // fail if the row grew without moving its footer.
        EXPECT_LT(text.bottom(), footer.y) << row;
    }
}

TEST_F(BoardTest, PagesTurnWhileTheyHoldPosts) {
    answerPage(pageJson({postJson()}));
    openBoard();
    tap("btnNext");
    settle();
    EXPECT_EQ(text("lblTitle"), "Notices, page 2");
    // Changed before the tap, so that the third page is the first one without posts. Such a page
    // is still shown, but turns btnNext off.
    answerPage("[]");
    tap("btnNext");
    settle();
    EXPECT_FALSE(isEnabled("btnNext"));
    tap("btnPrev");
    settle();
    const std::vector<std::string> asked = bodiesTo("/msgboard_list");
    // Turning back asks the server again instead of showing a remembered page: pages 1, 2, 3 and 2
    // make four requests.
    ASSERT_EQ(asked.size(), 4);
    EXPECT_THAT(asked[0], HasSubstr("page=1"));
    EXPECT_THAT(asked[0], HasSubstr("gc_id=" + ownIdParam()));
    EXPECT_THAT(asked[1], HasSubstr("page=2"));
    EXPECT_THAT(asked[2], HasSubstr("page=3"));
    EXPECT_THAT(asked[3], HasSubstr("page=2"));
}

TEST_F(BoardTest, NewPostsNeedThePlayersIdentity) {
    answerPage("[]");
    moderate(true, "");
    // In gm mode the fake id stands for the player's own, so a blank one leaves the player without
    // an identity.
    app().mgr_settings.set("fake_id", "");
    openBoard();
    tap("btnNew");
    wait(400);
    EXPECT_TRUE(isToastShown("msgbox.need_gamecenter"));
    EXPECT_EQ(app().scenes.overlayName(), "");

    // With gm mode off the blank fake id no longer counts, and the same button opens the overlay.
    app().mgr_settings.set("gm_mode", false);
    tap("btnNew");
    untilOverlay("pop_newmsg");
}

// isGranted is left out in the refused cases and is then false.
struct ClaimReply {
    const char* name;
    LoopbackServer::Answer answer;
    bool isGranted = false;
};
void PrintTo(const ClaimReply& value, std::ostream* out) {
    *out << value.name;
}

class ClaimTest : public BoardTest, public testing::WithParamInterface<ClaimReply> {};

TEST_P(ClaimTest, OnlyAOneGrantsTheUnit) {
    answerPage(pageJson({postJson(R"({"id": "p7", "item_id": "potion_1", "amount": 2})")}));
    server.answer("/msgboard_op", GetParam().answer);
    openBoard();
    const int before = game().getItemAmount(ItemKey("potion_1"));
    tap("layerList/btnClaim");
    settle();

    // ElementsAre with one matcher also demands that exactly one request was sent.
    EXPECT_THAT(bodiesTo("/msgboard_op"), ElementsAre(HasSubstr("op=claim&gc_id=" + ownIdParam() + "&msg_id=p7")));
    EXPECT_FALSE(isIndicatorOn());
    // The unit reaches the bag after the server's consent, so each reply other than a grant leaves
    // the amount as it was.
    EXPECT_EQ(game().getItemAmount(ItemKey("potion_1")), before + (GetParam().isGranted ? 1 : 0));
    // A grant asks for the page again, which makes two requests with the one from opening; a
    // refusal leaves the page as it is.
    EXPECT_EQ(requestsTo("/msgboard_list"), GetParam().isGranted ? 2 : 1);
    if (!GetParam().isGranted) {
        EXPECT_TRUE(isToastShown("tip.server_failed"));
        // The server has answered, so the button stays off. A claim stopped before it was sent
        // leaves its button on.
        EXPECT_FALSE(isEnabled("layerList/btnClaim"));
    }
}

// Blank and Json both come with status 200: success in the status is not enough, the body must be
// the 1 itself.
INSTANTIATE_TEST_SUITE_P(Replies, ClaimTest,
                         testing::Values(ClaimReply{"Granted", {200, "1"}, true}, ClaimReply{"Refused", {200, "0"}},
                                         ClaimReply{"Blank", {200, ""}},
                                         ClaimReply{"ErrorPage", {500, "<html>Oops</html>"}},
                                         ClaimReply{"NotFound", {404, ""}}, ClaimReply{"Json", {200, "[1]"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoardTest, AClaimThatTheBagWouldRefuseIsNotSent) {
    answerPage(pageJson({postJson(R"({"item_id": "potion_1", "amount": 2})")}));
    // The server would grant the claim, so if one were sent, the request count below would show
    // it.
    server.answer("/msgboard_op", {200, "1"});
    ASSERT_TRUE(game().addToInventory(ItemKey("potion_1"), 1000, true));
    // Checks the premise: if the bag could still take a potion, the test would prove nothing about
    // a refusal.
    ASSERT_FALSE(game().canGetItem(ItemKey("potion_1")));
    openBoard();
    tap("layerList/btnClaim");
    settle();
    EXPECT_TRUE(isToastShown("tip.cannot_get_this_item"));
    EXPECT_EQ(requestsTo("/msgboard_op"), 0);
    EXPECT_TRUE(isEnabled("layerList/btnClaim"));
}

TEST_F(BoardTest, NothingCancelsAClaimOnItsWay) {
    answerPage(pageJson(
        {postJson(R"({"item_id": "potion_1", "amount": 2})"), postJson(R"({"item_id": "potion_1", "amount": 5})")}));
    server.answer("/msgboard_op", {200, "1", 500});
    openBoard();
    const int before = game().getItemAmount(ItemKey("potion_1"));
    tap("layerList/btnClaim:1");
    // Well within the answer's delay of 500, so the claim is still open for all the presses that
    // follow.
    wait(50);
    EXPECT_TRUE(isIndicatorOn());
    // Presses are ignored until the answer: neither leaving, nor turning the page, nor a second claim.
    for (const char* press : {"btnClose", "btnNext", "layerList/btnClaim:2"}) {
        // The touches go straight to the display at the button's centre, so whatever lies over the
        // button can take them.
        app().display.touch(TouchPhase::Began, node(press)->contentBounds().centre());
        app().display.touch(TouchPhase::Ended, node(press)->contentBounds().centre());
        step();
    }
    EXPECT_EQ(app().scenes.sceneName(), "scn_msgboard");
    EXPECT_EQ(requestsTo("/msgboard_op"), 1);
    settle();
    EXPECT_FALSE(isIndicatorOn());
    EXPECT_EQ(game().getItemAmount(ItemKey("potion_1")), before + 1);
    // Checked again after the answer, in case the ignored presses were merely held back and acted
    // on later.
    EXPECT_EQ(app().scenes.sceneName(), "scn_msgboard");
}

TEST_F(BoardTest, ModerationNeedsTheAdministratorKeyAsWellAsGmMode) {
    answerPage(pageJson({postJson(R"({"id": 7})")}));
    // Spelling out the first pair gives the list its element type, so the others can be plain
    // braces. Each combination lacks the mode, the key or both.
    for (const auto& [gmMode, key] : {std::pair{false, ""}, {true, ""}, {false, "moor-key"}}) {
        moderate(gmMode, key);
        openBoard();
        EXPECT_FALSE(isShown("layerList/btnRemove")) << gmMode << " " << key;
    }
    moderate(true, "moor-key");
    server.answer("/msgboard_op", {200, "1"});
    openBoard();
    // The rounds above have asked for pages too, so later counts are measured from here.
    const std::size_t pagesBefore = requestsTo("/msgboard_list");
    for (const char* button : {"btnRemove", "btnUp", "btnDown"}) {
        tap(std::string("layerList/") + button);
        // Each operation must end before the next press, because presses are ignored while one is
        // on its way.
        settle();
    }
    // Moderation sends an empty gc_id, where a claim sends the player's own.
    EXPECT_THAT(bodiesTo("/msgboard_op"),
                ElementsAre(HasSubstr("op=del&gc_id=&msg_id=7"), HasSubstr("op=up"), HasSubstr("op=down")));
    EXPECT_THAT(bodiesTo("/msgboard_op")[0], HasSubstr("admin_key=moor%2Dkey"));
    // Each of the three operations asks for the page once more, so that its effect is shown.
    EXPECT_EQ(requestsTo("/msgboard_list"), pagesBefore + 3);

    // A server that refuses the key moves nothing, and says so.
    server.answer("/msgboard_op", {403, "wrong key"});
    tap("layerList/btnRemove");
    settle();
    EXPECT_TRUE(isToastShown("tip.server_failed"));
    EXPECT_EQ(requestsTo("/msgboard_list"), pagesBefore + 3);
    EXPECT_FALSE(isIndicatorOn());
}

}  // namespace
}  // namespace gm
