// The image viewer by touch: fitted once, zoomed within bounds, dragged, and closed by a tap.
#include "online/board/pop_image_viewer.h"

#include "board_test.h"

namespace gm {
namespace {

// Opens the viewer over an empty scene; no board page is involved.
class ImageViewerTest : public BoardTest {
protected:
    PopImageViewer& open(const std::string& filename) {
        emptyScene();
        openOverlay(app(), "pop_image_viewer", ImageViewerParams{filename});
        untilOverlay("pop_image_viewer");
        // The cast to a reference throws if another overlay is on top, so a failed opening cannot
        // pass for a viewer.
        return dynamic_cast<PopImageViewer&>(*app().scenes.currentOverlay());
    }
};

TEST_F(ImageViewerTest, APictureIsFittedZoomedDraggedAndClosedByATap) {
    ASSERT_TRUE(writeFileAtomically(temp() / "fell.png", picture("images/scene/map_fell.png")));
    // From here on, picture is the viewer's image and hides the helper that made the file above.
    const ImagePtr picture = open("fell.png").picture();
    ASSERT_NE(picture, nullptr);
    // 800 wide on a screen 360 wide.
    EXPECT_DOUBLE_EQ(picture->xScale, 0.45);
    tap("btnZoomIn");
    EXPECT_NEAR(picture->xScale, 0.55, 1e-9);
    // From 0.55 the two steps go through 0.45 to 0.35, which is below the fitted scale.
    tap("btnZoomOut");
    tap("btnZoomOut");
    EXPECT_NEAR(picture->xScale, 0.35, 1e-9);
    EXPECT_DOUBLE_EQ(picture->yScale, picture->xScale);

    const Point before = picture->position();
    drag({180, 400}, {183, 400});
    EXPECT_NEAR(picture->x - before.x, 3, 1e-9);
    EXPECT_EQ(app().scenes.overlayName(), "pop_image_viewer");
    // A move of 2 on each axis still counts as a tap and closes the viewer, while the move of 3
    // above was a drag.
    drag({180, 400}, {182, 398});
    untilOverlay("");
}

TEST_F(ImageViewerTest, AMissingPictureShowsOnlyTheButtons) {
    EXPECT_EQ(open("gone.png").picture(), nullptr);
    // Zooming with no picture must change nothing and leave the viewer able to close.
    tap("btnZoomIn");
    tap("btnClose");
    untilOverlay("");
}

}  // namespace
}  // namespace gm
