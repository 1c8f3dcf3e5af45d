// The start-up report: the server's tip, its message, a ban, and a server that fails.
#include "common/mgr_lang.h"
#include "common/mgr_settings.h"
#include "common/ui/mgr_msgbox.h"
#include "common/ui/ui_label.h"
#include "game/mgr_game.h"
#include "platform/device.h"
#include "support/game_test.h"
#include "support/loopback_server.h"

namespace gm {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class RemoteStateTest : public WithLoopbackServer, public GameTest {
protected:
    RemoteStateTest() : GameTest(options()) {
        // Only toasts and boxes show, over a scene with nothing of its own.
        emptyScene();
        // Page openings are recorded here, so tests see the address and no browser starts.
        app().device.opener = [this](const std::string& url) { opened.push_back(url); };
    }

    LaunchOptions options() { return {.server = server.url}; }

    // Sets the reply, asks for the state, and waits both for the answer and for the toast or box
    // it brings up.
    void report(const std::string& reply, int status = 200) {
        server.answer("/remote_state", {status, reply});
        app().mgr_game.getRemoteState();
        untilRepliesArrive();
        wait(300);
    }
    std::vector<std::string> toastTexts() {
        std::vector<std::string> texts;
        for (const NodePtr& node : findAll("lblCaption")) {
            if (const auto* label = dynamic_cast<const TuiLabel*>(node.get())) texts.push_back(label->getText());
        }
        return texts;
    }

    /// The layout of the message box on top, or "".
    std::string box() {
        // A box that is still on top but already closed counts as none.
        const auto top = app().mgr_msgbox.top();
        return top && top->isOpen() ? top->tui().filename : "";
    }

    std::vector<std::string> opened;
};

TEST_F(RemoteStateTest, ShowsTheServersTipAsItStands) {
    report(R"({"tip": "The fair is on"})");
    EXPECT_THAT(toastTexts(), ElementsAre("The fair is on"));
}

TEST_F(RemoteStateTest, AFailureOrAReplyThatIsNoObjectTellsThePlayer) {
    for (const auto& [status, reply] : std::vector<std::pair<int, std::string>>{{500, "oops"}, {200, "[1, 2]"}}) {
        report(reply, status);
        EXPECT_THAT(toastTexts(), ElementsAre(app().mgr_lang.getString("tip.server_failed"))) << reply;
        // Lets the toast go before the next case, or two would be found.
        wait(3000);
    }
}

// OK opens the page just for http and https, in capitals too. A file, a script or a text that
// looks like an option opens nothing, though the message still shows and has its Cancel button.
TEST_F(RemoteStateTest, AMessageShowsOnceAndOpensOnlyWebPages) {
    struct Case {
        std::string url;
        bool opens, hasCancel;
    };
    const std::vector<Case> cases = {{"https://example.org/news", true, true},
                                     {"HTTP://example.org/news", true, true},
                                     {"file:///etc/passwd", false, true},
                                     {"javascript:alert(1)", false, true},
                                     {"--help", false, true},
                                     {"", false, false}};
    int id = 0;
    for (const Case& each : cases) {
        opened.clear();
        // Ids run from 1, a new one for each case, because a shown message is remembered in the
        // settings as msg_1, msg_2 and so on.
        const std::string msgId = std::to_string(++id);
        report(
            fmt::format(R"({{"msg_id": {}, "msg": "News", "msg_title": "Notice", "msg_url": "{}"}})", msgId, each.url));
        ASSERT_EQ(box(), "pop_msgbox_remote") << each.url;
        EXPECT_EQ(isShown("btnCancel"), each.hasCancel) << each.url;
        tap("btnOk");
        wait(500);
        EXPECT_TRUE(app().mgr_settings.getBool("msg_" + msgId));
        EXPECT_EQ(opened.size(), each.opens ? 1 : 0) << each.url;

        // The same id a second time must bring no box.
        report(fmt::format(R"({{"msg_id": {}, "msg": "News"}})", msgId));
        EXPECT_EQ(box(), "") << "shown again: " << each.url;
    }
}

TEST_F(RemoteStateTest, ABanTakesOnlyWhatItNamesAndOnlyOnOk) {
    GameManager& game = app().mgr_game;
    // The extra coins make the later fall to 1000 visible.
    game.addCoin(5000, true);
    const int coins = game.getCoin();
    // The reply names coins alone, so bag and team are kept here to compare afterwards.
    const Value bag = game.get("bag"), team = game.get("team");
    report(R"({"ret": "2", "clear_coins": true})");
    // The ban waits for OK: the reply alone takes nothing.
    EXPECT_EQ(game.getCoin(), coins);
    ASSERT_EQ(box(), "pop_msgbox");
    tap("btnOk");
    wait(500);
    EXPECT_EQ(game.getCoin(), 1000);
    EXPECT_EQ(game.get("bag"), bag);
    EXPECT_EQ(game.get("team"), team);
}

// With gm_mode on, AQ is returned as long as no country is set; once fake_country is NZ, that is
// returned instead.
TEST_F(RemoteStateTest, TheCountryIsOnlyFakedInGmMode) {
    Settings& settings = app().mgr_settings;
    EXPECT_EQ(app().mgr_game.getCurrentCountry(), "");
    settings.set("gm_mode", true);
    EXPECT_EQ(app().mgr_game.getCurrentCountry(), "AQ");
    settings.set("fake_country", "NZ");
    EXPECT_EQ(app().mgr_game.getCurrentCountry(), "NZ");
    EXPECT_THAT(opened, IsEmpty());
}

}  // namespace
}  // namespace gm
