// The board's post record as the server sends it, and the arithmetic of its rows and of the image viewer.
#include "online/board/msgboard_post.h"

#include <gtest/gtest.h>

#include "base/json.h"
#include "online/board/pop_image_viewer.h"

namespace gm {
namespace {

// Wraps the whole page parser, so the JSON must be a list even for one post. An empty list makes
// at(0) throw instead of reading past the end.
MsgboardPost postOf(std::string_view json) {
    return parseMsgboardPage(decodeJson(json)).at(0);
}

TEST(MsgboardPost, TheRowLayoutFollowsWhatThePostHolds) {
    struct Case {
        const char *img, *text, *item, *layout;
    };
    // A picture outranks an item, and with a picture the text picks between two layouts. Without
    // one, an item gives the reward layout with or without text, and everything else, even an
    // empty post, gets the plain row.
    const Case cases[] = {
        {"a.png", "", "", "ui_msgboard_pic.tui"},
        {"a.png", "", "potion_1", "ui_msgboard_pic.tui"},
        {"a.png", "Look", "", "ui_msgboard_item_pic.tui"},
        {"a.png", "Look", "potion_1", "ui_msgboard_item_pic.tui"},
        {"", "", "potion_1", "ui_msgboard_item_reward.tui"},
        {"", "Free potions", "potion_1", "ui_msgboard_item_reward.tui"},
        {"", "Hello", "", "ui_msgboard_item.tui"},
        {"", "", "", "ui_msgboard_item.tui"},
    };
    for (const auto& [img, text, item, layout] : cases) {
        // The fields must be named in the order MsgboardPost declares them, as C++20 requires.
        // Those left out keep their defaults.
        const MsgboardPost post{.text = text, .img = img, .item_id = item};
        EXPECT_EQ(post.rowLayout(), layout) << img << " " << text << " " << item;
    }
}

TEST(MsgboardPost, NumbersMayComeAsTextAndTheIdGoesBackAsItCame) {
    const MsgboardPost texts = postOf(
        R"([{"id": "p-7", "amount": "3", "always_top": "99", "ver": "0", "usr_name": "Rowan", "cid": "", "text": "Hi"}])");
    // The id is kept as the value that came, not turned into a number, since claims and moderation
    // send it back as msg_id.
    EXPECT_EQ(texts.id, Value("p-7"));
    EXPECT_EQ(texts.amount, 3);
    EXPECT_TRUE(texts.isPinned());
    // A version of 0 reads as 100, while other versions, 12 or 1.5, read as they came.
    EXPECT_EQ(texts.versionText(), "100");
    EXPECT_EQ(texts.usr_name, "Rowan");

    const MsgboardPost numbers = postOf(R"([{"id": 120, "amount": 0, "always_top": 100, "ver": 12}])");
    EXPECT_EQ(numbers.id.toText(), "120");
    // 99 pins a post and 100 does not.
    EXPECT_FALSE(numbers.isPinned());
    EXPECT_EQ(numbers.versionText(), "12");
    EXPECT_EQ(postOf(R"([{"ver": "1.5"}])").versionText(), "1.5");
}

TEST(MsgboardPost, APageThatIsNoListOfPostsIsRefused) {
    EXPECT_TRUE(parseMsgboardPage(decodeJson("[]")).empty());
    // An object in place of the list counts as a page without posts, not as a failure.
    EXPECT_TRUE(parseMsgboardPage(decodeJson(R"({"error": "none"})")).empty());
    // In turn: a bare string, a list of things that are no posts, a list where text belongs, and
    // words where a number belongs. The board turns such a refusal into its failed connection
    // state.
    for (const char* reply : {R"("oops")", "[1, 2]", R"([{"text": ["a"]}])", R"([{"amount": "many"}])"}) {
        EXPECT_THROW(parseMsgboardPage(decodeJson(reply)), std::exception) << reply;
    }
    EXPECT_THROW(parseMsgboardPage(Value()), std::exception);
}

TEST(MsgboardPost, OnlyAPlainPngNameIsFetched) {
    // The ending and the absence of a folder both count: ../settings.png and a/b.png end rightly
    // and are still refused.
    const std::pair<const char*, bool> cases[] = {
        {"Android_1_1800000000.png", true},
        {"remote_rec.jsn", false},
        {"extend_lang.jsn", false},
        {"settings.jsn", false},
        {"../settings.png", false},
        {"a/b.png", false},
        {"", false},
    };
    for (const auto& [img, isFetched] : cases)
        EXPECT_EQ(MsgboardPost{.img = img}.hasShowablePicture(), isFetched) << img;
}

TEST(MsgboardPost, TheLoadingLabelCountsMegabytesCutToHundredths) {
    // A megabyte is 1048576 bytes. One byte less is 0.999999M and is cut to 0.99M, where rounding
    // would claim a full 1M; 5e7 bytes are 47.6837M, cut to 47.68M. Trailing zeros are dropped.
    const std::pair<double, const char*> cases[] = {
        {0, "0M"}, {524288, "0.5M"}, {1048575, "0.99M"}, {1048576, "1M"}, {1.239 * 1048576, "1.23M"}, {5e7, "47.68M"},
    };
    for (const auto& [bytes, text] : cases) EXPECT_EQ(megabytesText(bytes), text) << bytes;
}

TEST(MsgboardPost, ARowFitsItsPictureByWidthThenByHeight) {
    const Size button = {200, 150};
    EXPECT_DOUBLE_EQ(rowPictureScale({400, 100}, button), 0.5);
    EXPECT_DOUBLE_EQ(rowPictureScale({100, 400}, button), 150.0 / 400);
    // By width the scale would be 200 / 300, leaving a height of 400, still over 150. The height
    // then decides, measured from the original 600, and gives 0.25.
    EXPECT_DOUBLE_EQ(rowPictureScale({300, 600}, button), 150.0 / 600);
    // A picture smaller than its button is not enlarged.
    EXPECT_DOUBLE_EQ(rowPictureScale({100, 50}, button), 1);
}

TEST(ImageViewer, APictureIsFittedToTheScreenOnce) {
    const Size screen = {568, 320};
    // The width of 400 fits into 568, so the height decides: 320 / 800.
    EXPECT_DOUBLE_EQ(viewerFitScale({400, 800}, screen), 0.4);
    EXPECT_DOUBLE_EQ(viewerFitScale({2000, 1000}, screen), 568.0 / 2000);
    EXPECT_DOUBLE_EQ(viewerFitScale({300, 200}, screen), 1);
    // Fitted by width only: it stays taller than the screen, and can be dragged.
    EXPECT_DOUBLE_EQ(viewerFitScale({1000, 3000}, screen), 0.568);
}

TEST(ImageViewer, ZoomStaysWithinItsBoundsAndZoomingOutNeverEnlarges) {
    const std::pair<double, double> in[] = {{1, 1.1}, {1.95, 2}, {2, 2}};
    for (const auto& [from, to] : in) EXPECT_NEAR(zoomedIn(from), to, 1e-12) << from;
    // The steps are 0.1, with a floor of 0.2. A very wide picture can be fitted below that floor,
    // as 568 / 4000 = 0.142; lifting it to 0.2 would enlarge it on a press to zoom out, so it
    // stays.
    const std::pair<double, double> out[] = {{1, 0.9}, {0.25, 0.2}, {0.2, 0.2}, {0.142, 0.142}};
    for (const auto& [from, to] : out) EXPECT_NEAR(zoomedOut(from), to, 1e-12) << from;
}

}  // namespace
}  // namespace gm
