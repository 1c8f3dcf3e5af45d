// Writing a post by touch: the picture from the photo library, its upload, the post, and servers that fail.
#include "online/board/pop_newmsg.h"

#include "board_test.h"
#include "common/server_text.h"
#include "online/board/scn_msgboard.h"

namespace gm {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class NewPostTest : public BoardTest {
protected:
    // The default serves the plain tests; RefusingServerTest passes the reach of its case.
    explicit NewPostTest(Reach reach = Reach::Loopback) : BoardTest(reach) {}

    // Throws if the current overlay is of another kind, so call it only while pop_newmsg is open.
    PopNewmsg& overlay() { return dynamic_cast<PopNewmsg&>(*app().scenes.currentOverlay()); }
    /// Over the board's first page, which a post shows again.
    void openOverBoard() {
        answerPage("[]");
        openBoard();
        tap("btnNew");
        untilOverlay("pop_newmsg");
    }
    // With no board beneath, no page is asked for.
    void openAlone() {
        emptyScene();
        openOverlay(app(), "pop_newmsg");
        untilOverlay("pop_newmsg");
    }
    /// A picture in the photo library, and the picker's choice of it.
    void attachPhoto() {
        // The photo must be in the library before the button is pressed: with an empty library the
        // press brings an alert and no picker.
        shot(app().platform.folders().pictures / "moor.png");
        tap("btnAttach");
        tap("photoChoose");
        settle();
    }
    bool canEdit() { return isEnabled("btnClose") && isEnabled("btnAttach") && isEnabled("btnPost"); }
    // Touches the spot without regard to what covers it, to prove that a press during a request
    // has no effect.
    void pressIgnoringCover(const std::string& path) {
        const Point at = node(path)->contentBounds().centre();
        app().display.touch(TouchPhase::Began, at);
        app().display.touch(TouchPhase::Ended, at);
        step();
    }
};

TEST_F(NewPostTest, APictureIsUploadedUnderThePlayersNameAndThePostNamesIt) {
    server.answer("/upload_img", {200, "saved"});
    server.answer("/msgboard_new", {200, "1"});
    openOverBoard();
    EXPECT_EQ(text("lblNickname"), app().mgr_plugin.getGCPlayerName());
    // Read before a picture is chosen. The upload and the post must both use this same name later,
    // which is compared below.
    const std::string destination = overlay().destination();
    EXPECT_EQ(destination, fileNamePart(app().mgr_plugin.getGCPlayerID()) + "_" +
                               std::to_string(app().clock.epochSeconds()) + ".png");

    attachPhoto();
    EXPECT_EQ(text("lblPic"), "Image Uploaded.");
    EXPECT_EQ(overlay().imgFileName(), destination);
    const std::vector<std::string> uploads = bodiesTo("/upload_img");
    ASSERT_EQ(uploads.size(), 1);
    // The body is the bare file, the same bytes as the copy kept in the temp folder under the
    // destination name.
    EXPECT_EQ(uploads[0], readFile(temp() / destination).value());
    // One picture a post.
    EXPECT_FALSE(isEnabled("btnAttach"));
    EXPECT_TRUE(isEnabled("btnPost"));
    EXPECT_TRUE(isEnabled("btnClose"));

    // After the picker the text field is tapped before typing; on a freshly opened overlay typing
    // reaches it without a tap.
    tap("layerText");
    type("Sunset over the Fell");
    tap("btnPost");
    settle();
    untilOverlay("");
    const std::vector<std::string> posts = bodiesTo("/msgboard_new");
    ASSERT_EQ(posts.size(), 1);
    // Blanks go as + in a form body, and the reward fields are sent empty for an ordinary player.
    EXPECT_THAT(posts[0], HasSubstr("&text=Sunset+over+the+Fell&item_id=&amount=&"));
    EXPECT_THAT(posts[0], HasSubstr("&img=" + urlencode(destination) + "&country=&"));
    // The encoded value is x86_64[Desktop]: even the underscore is escaped, as %5F.
    EXPECT_THAT(posts[0], HasSubstr("&dv=x86%5F64%5BDesktop%5D&"));
    // One request from opening the board and one after the post, which shows the first page again.
    EXPECT_EQ(requestsTo("/msgboard_list"), 2);
    EXPECT_EQ(dynamic_cast<MsgboardScene&>(*app().scenes.currentScene()).page(), 1);
}

TEST_F(NewPostTest, AnEmptyPostIsRefusedButBlanksAreSent) {
    server.answer("/msgboard_new", {200, ""});
    openAlone();
    tap("btnPost");
    wait(300);
    EXPECT_EQ(text("lblMsg"), lang("msgbox.input_text"));
    EXPECT_EQ(requestsTo("/msgboard_new"), 0);
    // The message has to be dismissed before the text field can be reached again.
    tap("btnOk");
    wait(400);

    tap("layerText");
    type(" ");
    tap("btnPost");
    settle();
    // A text of one blank is not empty and goes out as a single +. The one matcher also confirms
    // that the first press sent nothing.
    EXPECT_THAT(bodiesTo("/msgboard_new"), ElementsAre(HasSubstr("&text=+&")));
}

TEST_F(NewPostTest, APostOnItsWayCannotBeSentTwiceOrLeft) {
    server.answer("/msgboard_new", {200, "1", 500});
    openAlone();
    type("Once only");
    tap("btnPost");
    // The answer is held back by 500, so the presses below fall while the post is still on its
    // way.
    wait(50);
    EXPECT_TRUE(isIndicatorOn());
    for (const char* press : {"btnPost", "btnClose", "btnAttach"}) pressIgnoringCover(press);
    EXPECT_EQ(app().scenes.overlayName(), "pop_newmsg");
    settle();
    EXPECT_FALSE(isIndicatorOn());
    EXPECT_EQ(requestsTo("/msgboard_new"), 1);
    // The overlay closes by the server's answer; it was still open after the ignored press of
    // btnClose.
    untilOverlay("");
}

TEST_F(NewPostTest, RewardFieldsNeedTheAdministratorKeyAsWellAsGmMode) {
    server.answer("/msgboard_new", {200, "1"});
    for (const auto& [gmMode, key] : {std::pair{false, ""}, {true, ""}, {false, "moor-key"}}) {
        moderate(gmMode, key);
        openAlone();
        EXPECT_FALSE(isShown("layerItemReward")) << gmMode << " " << key;
        // Some text is needed, since an empty post would be refused before anything was sent.
        type("No reward");
        tap("btnPost");
        settle();
        // The bodies of all rounds pile up in one list, so the newest is taken with back().
        EXPECT_THAT(bodiesTo("/msgboard_new").back(), HasSubstr("&item_id=&amount=&")) << gmMode << " " << key;
    }
    moderate(true, "moor-key");
    openAlone();
    ASSERT_TRUE(isShown("layerItemReward"));
    // Typed first, while the text field has the focus; the taps that follow move it to the reward
    // fields.
    type("Potions for all");
    tap("layerRewardItemId");
    type("potion_1");
    tap("layerRewardItemCount");
    type("3");
    tap("btnPost");
    settle();
    const std::string body = bodiesTo("/msgboard_new").back();
    // With mode and key together the post goes out as DEVELOPER, for both the name and the id,
    // instead of the player's own.
    EXPECT_THAT(body, HasSubstr("&usr=DEVELOPER&gc_id=DEVELOPER&text=Potions+for+all&item_id=potion%5F1&amount=3&"));
    EXPECT_THAT(body, HasSubstr("&country=AQ&admin_key=moor%2Dkey"));
}

TEST_F(NewPostTest, ATypedIdCannotSteerWhereThePictureIsKept) {
    server.answer("/upload_img", {200, ""});
    // Gm mode makes the fake id count. The key is not needed for that.
    moderate(true, "");
    // Holds what could lead a path elsewhere: parent folders, both kinds of slash and a colon.
    app().mgr_settings.set("fake_id", "../../documents/x:y\\z");
    openAlone();
    const std::string destination = overlay().destination();
    EXPECT_TRUE(isPlainPngName(destination)) << destination;
    attachPhoto();
    // The picture must lie directly in the temp folder under that name, not merely have a name
    // that looks right.
    EXPECT_TRUE(std::filesystem::is_regular_file(temp() / destination));
    // For an upload a status of 200 is enough, even with an empty body, whereas a claim needs a 1.
    EXPECT_EQ(text("lblPic"), "Image Uploaded.");
}

TEST_F(NewPostTest, WithoutAPictureChosenNothingIsUploaded) {
    openAlone();
    tap("btnAttach");
    // Asserted, not merely expected, because the next lines dereference the alert.
    ASSERT_NE(app().dialogs.currentAlert(), nullptr);
    EXPECT_EQ(app().dialogs.currentAlert()->title, "Gravenmoor");
    EXPECT_EQ(app().dialogs.currentAlert()->message, "This device does not have a photo library.");
    tap("alertButton1");
    // Both ways of ending without a picture must give the buttons back, or the overlay could not
    // be left.
    EXPECT_TRUE(canEdit());

    shot(app().platform.folders().pictures / "moor.png");
    tap("btnAttach");
    tap("photoCancel");
    settle();
    EXPECT_TRUE(canEdit());
    EXPECT_EQ(requestsTo("/upload_img"), 0);
    EXPECT_EQ(overlay().imgFileName(), "");
}

struct Refusal {
    const char* name;
    Reach reach;
    LoopbackServer::Answer answer;
};
void PrintTo(const Refusal& value, std::ostream* out) {
    *out << value.name;
}

// Gives each case its suffix, so the names must be distinct and made of letters and digits.
std::string refusalName(const testing::TestParamInfo<Refusal>& info) {
    return info.param.name;
}

// Kept with auto, since the type that Values returns is GoogleTest's own affair. It becomes a list
// of Refusal where the suite is instantiated.
const auto REFUSALS = testing::Values(Refusal{"Down", Reach::Down}, Refusal{"NoServer", Reach::NoServer},
                                      Refusal{"ErrorStatus", Reach::Loopback, {500, "<html>Oops</html>"}},
                                      Refusal{"Refused", Reach::Loopback, {403, "Not yours"}},
                                      Refusal{"NotFound", Reach::Loopback, {404, ""}});

class RefusingServerTest : public NewPostTest, public testing::WithParamInterface<Refusal> {
protected:
    RefusingServerTest() : NewPostTest(GetParam().reach) {
        // Both addresses get the same answer, so one fixture serves the upload test and the post
        // test.
        server.answer("/upload_img", GetParam().answer);
        server.answer("/msgboard_new", GetParam().answer);
    }
};

TEST_P(RefusingServerTest, AFailedUploadAttachesNothing) {
    openAlone();
    attachPhoto();
    EXPECT_TRUE(isToastShown("tip.server_failed"));
    EXPECT_EQ(text("lblPic"), "");
    // The name is taken on only after a successful upload, otherwise the post would point to a
    // picture the server does not have.
    EXPECT_EQ(overlay().imgFileName(), "");
    EXPECT_TRUE(canEdit());
    EXPECT_FALSE(isIndicatorOn());

    // So a post of the picture alone is an empty post.
    tap("btnPost");
    wait(300);
    EXPECT_EQ(text("lblMsg"), lang("msgbox.input_text"));
    EXPECT_EQ(requestsTo("/msgboard_new"), 0);
}

TEST_P(RefusingServerTest, AFailedPostKeepsTheOverlayAndItsText) {
    openAlone();
    type("Lost: one boot");
    tap("btnPost");
    settle();
    EXPECT_TRUE(isToastShown("tip.server_failed"));
    EXPECT_FALSE(isIndicatorOn());
    EXPECT_EQ(app().scenes.overlayName(), "pop_newmsg");
    EXPECT_TRUE(isEnabled("btnPost"));
    // The text survives the failure, so the player can press btnPost again without retyping it.
    EXPECT_EQ(text("layerText"), "Lost: one boot");
    tap("btnClose");
    untilOverlay("");
}

INSTANTIATE_TEST_SUITE_P(Servers, RefusingServerTest, REFUSALS, refusalName);

}  // namespace
}  // namespace gm
