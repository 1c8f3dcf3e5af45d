// The board's pictures: which names are fetched, how a download is stored, and what ends it.
#include "board_test.h"

namespace gm {
namespace {

using testing::Contains;

// Matches by the folder prefix, so a request for any name under it counts, whatever its extension.
// The board's own addresses, such as /msgboard_list, are left out.
bool isPictureRequest(const std::string& path) {
    return path.starts_with("/uploaded/");
}

TEST_F(BoardTest, OnlyAPlainPngNameIsFetched) {
    // Three names lack the .png ending, one climbs out of its folder, and the last ends in .png
    // but holds a slash.
    answerPage(pageJson({postJson(R"({"img": "settings.jsn", "text": ""})"), postJson(R"({"img": "remote_rec.jsn"})"),
                         postJson(R"({"img": "extend_lang.jsn"})"), postJson(R"({"img": "../../documents/a.png"})"),
                         postJson(R"({"img": "a.png/b.png"})")}));
    openBoard();
    // The rows are counted first: without them, the absence of picture requests would also hold
    // for a page that failed to load.
    EXPECT_EQ(findAll("layerList/lblName").size(), 5);
    EXPECT_TRUE(std::ranges::none_of(server.paths(), isPictureRequest));
    EXPECT_FALSE(isShown("layerList/btnShowPic"));
}

TEST_F(BoardTest, APictureIsFetchedOnceShownInItsRowAndOpensTheViewer) {
    server.answer("/uploaded/Android_9_1.png", {200, picture()});
    server.answer("/uploaded/Android_9_2.png", {200, picture("images/scene/map_fell.png")});
    // The first post has a picture and no text, the second has both, so the two rows use different
    // layouts.
    answerPage(pageJson({postJson(R"({"img": "Android_9_1.png", "text": ""})"),
                         postJson(R"({"img": "Android_9_2.png", "text": "The whole of the Fell."})")}));
    openBoard();
    EXPECT_TRUE(std::filesystem::exists(temp() / "Android_9_1.png"));
    EXPECT_FALSE(isShown("layerList/lblLoading"));
    // A small picture at its size; a tall one fitted to the height of its place.
    const Box small = node("layerList/btnShowPic:1")->contentBounds();
    EXPECT_NEAR(small.width, 240, 0.01);
    EXPECT_NEAR(small.height, 160, 0.01);
    const Box tall = node("layerList/btnShowPic:2")->contentBounds();
    // The scale is 180 / 1320, about 0.136, which makes the 800 of width about 109.09.
    EXPECT_NEAR(tall.height, 180, 0.01);
    EXPECT_NEAR(tall.width, 800 * 180.0 / 1320, 0.01);
    // The row without text must bring no lblText of its own, or this path would find that one
    // first.
    EXPECT_EQ(text("layerList/lblText"), "The whole of the Fell.");

    tap("layerList/btnShowPic:1");
    untilOverlay("pop_image_viewer");
    tap("btnClose");
    untilOverlay("");

    // The next visit finds both on disk.
    const std::size_t fetched = std::ranges::count_if(server.paths(), isPictureRequest);
    // One request for each picture. The server's record runs on over the next visit, so that visit
    // is checked by the count staying at 2, not by it being 0.
    EXPECT_EQ(fetched, 2);
    tap("btnClose");
    untilScene("scn_tavern");
    openBoard();
    EXPECT_EQ(std::ranges::count_if(server.paths(), isPictureRequest), fetched);
    EXPECT_EQ(findAll("layerList/btnShowPic").size(), 2);
}

TEST_F(BoardTest, APictureNameIsPercentEncodedInItsAddress) {
    answerPage(pageJson({postJson(R"({"img": "my pic+1%.png", "text": ""})")}));
    openBoard();
    // In an address a blank becomes %20, where the form bodies of the board's posts write it as +.
    // A bare + or % in the name would be read as part of the encoding, so they become %2B and %25.
    EXPECT_THAT(server.targets(), Contains("/uploaded/my%20pic%2B1%25.png"));
}

struct Download {
    const char* name;
    LoopbackServer::Answer answer;
    bool isStored = false;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Download. Without it a failing case would be printed as raw bytes.
void PrintTo(const Download& value, std::ostream* out) {
    *out << value.name;
}

// WithParamInterface adds the parameter without a second testing::Test base, since BoardTest
// already brings one.
class PictureDownloadTest : public BoardTest, public testing::WithParamInterface<Download> {};

TEST_P(PictureDownloadTest, OnlyACompleteSuccessfulReplyIsStored) {
    server.answer("/uploaded/Android_9_1.png", GetParam().answer);
    answerPage(pageJson({postJson(R"({"img": "Android_9_1.png", "text": "Look"})")}));
    openBoard();
    // The status alone decides this: a reply of 200 is stored even when its body is no picture.
    EXPECT_EQ(std::filesystem::exists(temp() / "Android_9_1.png"), GetParam().isStored);
    EXPECT_FALSE(std::filesystem::exists(temp() / "Android_9_1.png.new"));
    // The row keeps its loading label, and offers nothing to open.
    EXPECT_FALSE(isShown("layerList/btnShowPic"));
    // No reply here reaches a hundredth of a megabyte, and the size is cut, not rounded, so the
    // label reads 0M even for the body that was stored.
    EXPECT_EQ(text("layerList/lblLoading"), "0M");
    EXPECT_EQ(text("layerList/lblText"), "Look");
}

// NotAPicture is the one case that leaves a file. It shows that a stored file is not enough for
// the row to offer its picture.
INSTANTIATE_TEST_SUITE_P(Replies, PictureDownloadTest,
                         testing::Values(Download{"NotFound", {404, "<html>Not here</html>"}},
                                         Download{"ServerError", {500, "<html>Oops</html>"}},
                                         Download{"Refused", {403, ""}},
                                         Download{"NotAPicture", {200, "<html>Sign in to the wifi</html>"}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoardTest, ThePagesDownloadsEndWithIt) {
    for (const char* leave : {"btnPrev", "btnClose"}) {
        SCOPED_TRACE(leave);
        // Each way out has its own file name, so the second pass cannot be satisfied by a request
        // or a file of the first.
        const std::string name = std::string("slow_") + leave + ".png";
        server.answer("/uploaded/" + name, {200, picture(), 600});
        answerPage(pageJson({postJson(R"({"img": ")" + name + R"(", "text": ""})")}));
        // The scene is opened and awaited step by step, because the page must be left while its
        // picture is still on the way.
        gotoScene(app(), "scn_msgboard", ReturnTo{.nextScene = "scn_tavern"});
        until("the first page", [&] { return isShown("layerList/lblName"); });
        until("the download to begin", [&] { return std::ranges::count(server.paths(), "/uploaded/" + name) > 0; });

        // From here the server gives an empty page, so whatever page is asked for next cannot
        // start the same download again.
        answerPage("[]");
        tap(leave);
        settle();
        // The wait of 1000 outlasts the answer's delay of 600: a download that had lived on would
        // have left its file by now.
        wait(1000);
        EXPECT_FALSE(std::filesystem::exists(temp() / name));
    }
}

}  // namespace
}  // namespace gm
