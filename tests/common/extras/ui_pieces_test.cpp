#include <gmock/gmock.h>

#include "base/number.h"
#include "common/extras/mgr_loading.h"
#include "common/extras/ui_focusedframe.h"
#include "common/extras/ui_label_new.h"
#include "common/extras/ui_slide.h"
#include "common/log.h"
#include "platform/display/display.h"
#include "platform/display/pixel_buffer.h"
#include "platform/display/shapes.h"
#include "support/game_test.h"

namespace gm {
namespace {

class ExtrasPieces : public GameTest {
protected:
    /// Whether a touch there reaches the node.
    bool reaches(Point at, const Node& node) {
        const std::vector<NodePtr> targets = app().display.touchTargets(at);
        return !targets.empty() && targets.front().get() == &node;
    }

    SpriteDataPtr common = app().asprite.newSpriteData("dat/sprite_common.jsn");
    Group& scene = emptyScene();
};

TEST_F(ExtrasPieces, TheLoadingOverlayDimsEverythingAndShowsOnce) {
    const auto button = scene.add<Rect>(Size{100, 100}, Color{});
    button->moveTo({180, 320});
    button->onTouch = [](const TouchEvent&) { return true; };
    LoadingOverlay loading(app(), common);
    loading.hide();
    EXPECT_THAT(console(), testing::HasSubstr("mgr_loading"));

    const std::size_t before = app().display.stage().children().size();
    loading.show();
    loading.show();
    EXPECT_EQ(app().display.stage().children().size(), before + 1);
    EXPECT_FALSE(reaches({180, 320}, *button));
    wait(500);
    loading.hide();
    EXPECT_FALSE(loading.isShown());
    EXPECT_EQ(app().display.stage().children().size(), before);
    EXPECT_TRUE(reaches({180, 320}, *button));
}

TEST_F(ExtrasPieces, TheFocusFrameLeavesOneSquareClearAndPointsAtIt) {
    const auto below = scene.add<Rect>(app().display.contentSize(), Color{1, 1, 1});
    below->moveTo(app().display.centre());
    below->onTouch = [](const TouchEvent&) { return true; };
    const auto frame = scene.add<FocusFrame>(
        app(), common,
        FocusFrameOptions{.rect = {0, 0, 360, 640}, .focusedRect = {100, 200, 80, 80}, .blockTouch = true});
    EXPECT_EQ(frame->arrowSprite().position(), (Point{140, 240}));
    EXPECT_EQ(frame->arrowSprite().currentAniName(), "arrow");
    EXPECT_EQ(frame->focus_mask().contentBounds(), (Box{100, 200, 80, 80}));
    for (const Point inside : {Point{100, 200}, Point{140, 240}, Point{179, 279}}) {
        EXPECT_TRUE(reaches(inside, *below)) << inside.x << "," << inside.y;
    }
    for (const Point outside : {Point{99, 240}, Point{140, 199}, Point{181, 240}, Point{140, 281}, Point{5, 635}}) {
        EXPECT_FALSE(reaches(outside, *below)) << outside.x << "," << outside.y;
    }
    const Path picture = options().home / "frame.png";
    shot(picture);
    const std::optional<PixelBuffer> pixels = PixelBuffer::load(picture);
    ASSERT_TRUE(pixels);
    const double scale = pixels->width / app().display.contentSize().width;
    const auto brightness = [&](Point at) { return luminanceOf(pixels->at(toInt(at.x * scale), toInt(at.y * scale))); };
    EXPECT_EQ(brightness({140, 240}), 255);  // the middle of the clear square
    EXPECT_LT(brightness({140, 150}), 160);  // the dimmed area
    EXPECT_LT(brightness({50, 600}), 160);
    frame->clear();
    EXPECT_TRUE(reaches({5, 635}, *below));
}

TEST_F(ExtrasPieces, TheEmbossedLabelKeepsItsThreeTextsAlike) {
    const auto label =
        scene.add<EmbossedLabel>(app(), EmbossedLabelOptions{.text = "Moor", .color = {255, 0, 128, 255}});
    std::vector<const Text*> texts;
    for (const NodePtr& child : label->children()) texts.push_back(dynamic_cast<const Text*>(child.get()));
    ASSERT_THAT(texts, testing::Each(testing::NotNull()));
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0]->fill, (Color{0, 1, 0, 1}));  // channels of 1 or more turn dark, those of 0 light
    EXPECT_EQ(texts[2]->fill, (Color{1, 0, 128.0 / 255, 1}));
    EXPECT_EQ(label->setTextParams({}), "Moor");
    label->setText("Heath");
    for (const Text* text : texts) EXPECT_EQ(text->text(), "Heath");
    EXPECT_EQ(label->getText(), "Heath");
}

class ExtrasSlide : public ExtrasPieces {
protected:
    ExtrasSlide() {
        view = scene.add<SlideView>(
            app().tweens, SlideViewOptions{.view = {.size = {320, 200}, .scrollsVertically = false},
                                           .scrollSize = {960, 200},
                                           .onUIEvent = [this](const PageEvent& event) { pages.push_back(event.x); }});
        view->moveTo({180, 320});
    }

    /// Leaves the content where a finger let go of it.
    void release(double x) {
        view->scrollToPosition({x, 0});
        view->onScroll(ScrollPhase::Ended);
        wait(SlideView::SNAP_TIME + 100);
    }

    std::shared_ptr<SlideView> view;
    std::vector<int> pages;
};

TEST_F(ExtrasSlide, SettlesOnTheNearestPage) {
    struct Case {
        double released, settled;
        int page;
    };
    for (const Case& c : {Case{-350, -320, 2}, Case{-480, -320, 2}, Case{-500, -640, 3}, Case{-100, 0, 1}}) {
        pages.clear();
        release(c.released);
        EXPECT_EQ(view->contentPosition().x, c.settled) << c.released;
        EXPECT_THAT(pages, testing::ElementsAre(c.page)) << c.released;
        EXPECT_EQ(view->xPageNum, c.page);
    }
}

TEST_F(ExtrasSlide, AFingerSwipeTurnsAPage) {
    drag({300, 320}, {100, 320}, 300);
    wait(SlideView::SNAP_TIME + 100);
    EXPECT_EQ(view->contentPosition().x, -320);
    EXPECT_EQ(view->xPageNum, 2);
}

TEST_F(ExtrasSlide, GoesToPagesThatThereAre) {
    EXPECT_EQ(view->xPageCount, 3);
    EXPECT_FALSE(view->canScrollPageDelta(-1, 0));
    EXPECT_TRUE(view->canScrollPageDelta(2, 0));
    view->scrollToPage(9, {});
    EXPECT_EQ(view->contentPosition().x, -640);
    EXPECT_EQ(view->xPageNum, 3);
    view->scrollPageDelta(-1, 0, 200);
    wait(300);
    EXPECT_EQ(view->xPageNum, 2);
    EXPECT_THAT(pages, testing::ElementsAre(3, 2));
}

}  // namespace
}  // namespace gm
