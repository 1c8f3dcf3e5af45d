/*
 * Builds small scenes on a display in memory, draws them and compares chosen pixels with colours
 * worked out by hand. The shared fixture has a stage of 100 by 100 units at scale 1, so a unit is
 * a pixel there; tests that need another scale or two displays make their own DrawnScreen. Nodes
 * are placed by their centres, and a change to them reaches the surface at the next draw(), so a
 * test draws again before it looks.
 */
#include <fstream>
#include <random>

#include "base/error.h"
#include "platform/drawn_screen.h"

namespace gm {
namespace {

struct Drawing : testing::Test, DrawnScreen {};

TEST_F(Drawing, TransformsPlaceEachQuarterOfAPicture) {
    struct Case {
        double xScale, yScale, rotation;
        std::array<unsigned, 4> quarters;
    };
    constexpr unsigned R = 0xFF0000, G = 0x00FF00, B = 0x0000FF, W = 0xFFFFFF;
    const auto group = stage().add<Group>();
    group->moveTo({50, 50});
    const auto image = group->add<Image>(texture({"rg", "bw"}));
    // Two texels a side, times 10 here and 2 in the group, make 40 pixels, from 30 to 70. So 40
    // and 60 are the middles of the quarters, and 25 and 75 lie outside even at a turn of 10
    // degrees.
    image->setScale(10);
    // The quarters run top left, top right, bottom left, bottom right. Mirroring comes before
    // turning: with -2, 2, 90 the picture becomes GR over WB and then turns clockwise to WG over
    // BR.
    for (const auto& [xScale, yScale, rotation, quarters] :
         {Case{2, 2, 0, {R, G, B, W}}, Case{-2, 2, 0, {G, R, W, B}}, Case{2, -2, 0, {B, W, R, G}},
          Case{2, 2, 90, {B, R, W, G}}, Case{2, 2, 180, {W, B, G, R}}, Case{-2, 2, 90, {W, G, B, R}},
          Case{2, 2, 10, {R, G, B, W}}}) {
        SCOPED_TRACE(testing::Message() << xScale << " " << yScale << " " << rotation);
        group->xScale = xScale;
        group->yScale = yScale;
        group->rotation = rotation;
        draw();
        EXPECT_EQ((std::array{pixel(40, 40), pixel(60, 40), pixel(40, 60), pixel(60, 60)}), quarters);
        EXPECT_EQ(pixel(25, 50) | pixel(75, 50), 0U);
    }

    group->rotation = 0;  // A turned picture in a squashed group is sheared.
    group->xScale = 3;
    group->yScale = 1;
    image->setSource(texture({"rrrggg", "rrrggg", "rrrggg", "bbbwww", "bbbwww", "bbbwww"}), {0, 0, 6, 6});
    // The scale of 10 still holds, so the side is 20 and the turned square reaches 14.1 from its
    // centre, which the group triples sideways. The point 76, 40 is outside, as 26 / 3 + 10 = 18.7
    // exceeds 14.1.
    image->setSize({2, 2});
    image->rotation = 45;
    draw();
    EXPECT_EQ((std::array{pixel(50, 42), pixel(76, 50), pixel(24, 50), pixel(50, 58)}), (std::array{R, G, B, W}));
    EXPECT_EQ(pixel(76, 40), 0U);
}

TEST(Tiles, LeaveNeitherSeamNorOverlapAtFractionalScales) {
    for (const double scale : {0.75, 1.25, 1.37, 2.5}) {
        DrawnScreen screen({100, 100}, scale);
        const TexturePtr tile = screen.texture({"www", "www", "www"});
        // White at half opacity over black gives 0x80. A seam would stay darker, and an overlap,
        // blended twice, would reach about 0xC0.
        screen.stage().alpha = 0.5;
        for (int row = 0; row < 35; ++row) {
            for (int column = 0; column < 35; ++column) {
                const auto image = screen.stage().add<Image>(tile);
                image->moveTo({column * 3 - 0.5, row * 3 - 0.3});
                image->xScale = column % 2 == 0 ? 1 : -1;
            }
        }
        screen.draw();
        const int side = static_cast<int>(100 * scale);
        for (int index = 0; index < side * side; ++index) {
            ASSERT_TRUE(screen.shows(index % side, index / side, 0x808080)) << "at scale " << scale;
        }
    }
}

TEST(Pictures, WithClearMarginsGiveThePixelsOfTheWholePictureBlended) {
    // Clear margins, a ragged edge and translucent texels among opaque ones: the canvas may draw such a picture in
    // pieces, which must give the very pixels that blending it whole gives, also mirrored and where it may not.
    constexpr int WIDTH = 24, HEIGHT = 30;
    std::mt19937 noise(7);
    std::vector<Bgra> texels(WIDTH * HEIGHT);
    for (int index = 0; index < WIDTH * HEIGHT; ++index) {
        const int x = index % WIDTH, y = index / WIDTH;
        // Eight rows at the top and four columns at the right are clear; the three leftmost
        // columns are filled in two rows out of five, which makes the ragged edge.
        const bool isInside = y >= 8 && x < 20 && (x >= 3 || y % 5 < 2);
        const auto alpha = static_cast<std::uint8_t>(isInside ? (noise() % 9 == 0 ? noise() % 256 : 255) : 0);
        const auto colour = static_cast<std::uint32_t>(noise());
        texels[index] = {static_cast<std::uint8_t>(colour), static_cast<std::uint8_t>(colour >> 8U),
                         static_cast<std::uint8_t>(colour >> 16U), alpha};
    }
    struct Case {
        double scale;
        bool isMirrored;
    };
    for (const auto& [scale, isMirrored] :
         {Case{1, false}, Case{2, false}, Case{2, true}, Case{3, true}, Case{1.5, false}}) {
        SCOPED_TRACE(testing::Message() << "scale " << scale << (isMirrored ? ", mirrored" : ""));
        DrawnScreen pieces({100, 100}, scale), whole({100, 100}, scale);
        for (DrawnScreen* screen : {&pieces, &whole}) {
            DrawnScreen::addRect(screen->stage(), {30, 30, 40, 20}, {1, 0.5, 0, 0.6});
            DrawnScreen::addRect(screen->stage(), {45, 40, 30, 40}, {0, 0.3, 1, 0.4});
        }
        const auto image = pieces.stage().add<Image>(
            pieces.texture(WIDTH, HEIGHT, [&](int x, int y) { return texels[y * WIDTH + x]; }));
        image->moveTo({50, 51});  // Its corner lands on a pixel at every scale.
        image->xScale = isMirrored ? -1 : 1;
        pieces.draw();

        whole.draw();
        // The reference is one plain SDL copy on top of the same two rectangles, so it has to
        // follow whole.draw(). Its corner is at 50 - 12 = 38 and 51 - 15 = 36 units.
        SDL_Texture* picture =
            SDL_CreateTexture(whole.renderer(), SDL_PIXELFORMAT_BGRA32, SDL_TEXTUREACCESS_STATIC, WIDTH, HEIGHT);
        SDL_UpdateTexture(picture, nullptr, texels.data(), WIDTH * static_cast<int>(sizeof(Bgra)));
        SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
        const auto pixels = [&](double units) { return static_cast<int>(std::lround(units * scale)); };
        const SDL_Rect from{0, 0, WIDTH, HEIGHT}, to{pixels(38), pixels(36), pixels(WIDTH), pixels(HEIGHT)};
        SDL_RenderCopyEx(whole.renderer(), picture, &from, &to, 0, nullptr,
                         isMirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        // This copy bypasses DrawnScreen::draw(), so it needs its own flush before pixel() reads
        // the surface.
        SDL_RenderFlush(whole.renderer());
        SDL_DestroyTexture(picture);

        const int side = pixels(100);
        for (int index = 0; index < side * side; ++index) {
            const int x = index % side, y = index / side;
            ASSERT_EQ(pieces.pixel(x, y), whole.pixel(x, y)) << "at " << x << "," << y;
        }
    }
}

TEST_F(Drawing, NestedClipsCutAMagnifiedPictureExactly) {
    // The outer box spans 30 to 70 and the inner one 35 to 95 across and 45 to 55 down, so what
    // shows is 35 to 70 by 45 to 55.
    const auto outer = stage().add<Container>(Size{40, 40});
    outer->moveTo({50, 50});
    const auto inner = outer->add<Container>(Size{60, 10});
    inner->x = 15;
    const auto image = inner->add<Image>(texture({"rgb"}));
    image->setSize({300, 100});
    image->x = 35 - 50;  // Red ends at x = 0 and green at 100, so only a part of one texel shows.
    addRect(stage(), {0, 0, 5, 5}, BLUE);
    draw();
    EXPECT_EQ((std::array{pixel(35, 45), pixel(69, 54), pixel(2, 2)}), (std::array{0x00FF00U, 0x00FF00U, 0x0000FFU}));
    EXPECT_EQ(pixel(34, 50) | pixel(70, 50) | pixel(50, 44) | pixel(50, 55), 0U);

    image->xScale = -1;
    image->x += 43;
    draw();
    EXPECT_EQ((std::array{pixel(42, 50), pixel(43, 50)}), (std::array{0x0000FFU, 0x00FF00U}));

    outer->rotation = 45;
    draw();
    // Turned back by 45 degrees, 60, 60 lies 14.1 along the strip on its middle line, while 60, 45
    // lies 10.6 off that line, beyond the half height of 5.
    EXPECT_EQ(pixel(60, 60), 0x00FF00U);
    EXPECT_EQ(pixel(60, 45), 0U);
}

TEST_F(Drawing, MaskShowsOnlyItsWhite) {
    addRect(stage(), {0, 0, 100, 100}, BLUE);
    const auto rect = addRect(stage(), {47, 47, 6, 6}, RED);
    rect->setScale(10);
    // One mask texel covers one unit of the rectangle, so at scale 10 the mask spans 30 to 70
    // while the rectangle spans 20 to 80. The point 25, 40 is in the rectangle but beyond the
    // mask, and stays hidden like the black and clear parts.
    rect->mask = texture({"wwkk", "wwkk", "..ww", "..ww"});
    draw();
    EXPECT_EQ(pixel(40, 40) | pixel(60, 60), 0xFF0000U);
    EXPECT_EQ(pixel(60, 40) | pixel(40, 60) | pixel(25, 40), 0x0000FFU);
}

TEST_F(Drawing, GreyHoldsForAGroupAndLeavesOtherUsersOfTheTextureAlone) {
    const TexturePtr picture = texture({"g."});
    const auto group = stage().add<Group>();
    group->isGrey = true;
    addRect(*group, {0, 0, 10, 10}, RED);
    // Full green turns to 0.587 of 255, 0x96, and full red to 0.299, 0x4C. The picture covers
    // pixels 5 and 6, and its clear half lets the greyed red through.
    group->add<Image>(picture)->moveTo({6, 5.5});
    stage().add<Image>(picture)->moveTo({21, 5.5});
    draw();
    EXPECT_TRUE(shows(5, 5, 0x969696));
    EXPECT_TRUE(shows(6, 5, 0x4C4C4C));
    EXPECT_EQ(pixel(20, 5), 0x00FF00U);
}

TEST_F(Drawing, BlendModesRespectOpacity) {
    addRect(stage(), {0, 0, 100, 100}, {0.5, 0.5, 0.5});
    const auto rect = addRect(stage(), {10, 10, 20, 20}, {1, 0.5, 0});
    rect->alpha = 0.5;
    // The rectangle is at half strength over 0x80. For its green of 0.5, Add gives 0.5 + 0.25 =
    // 0.75, Multiply the mean of 0.5 and 0.25, and Screen the mean of 0.5 and 0.75. The opaque
    // backdrop is redrawn each time, so modes do not pile up.
    for (const auto& [mode, expected] : {std::pair{BlendMode::Normal, 0xBF8040U},
                                         {BlendMode::Add, 0xFFC080U},
                                         {BlendMode::Multiply, 0x806040U},
                                         {BlendMode::Screen, 0xBFA080U}}) {
        rect->blendMode = mode;
        draw();
        EXPECT_TRUE(shows(20, 20, expected)) << static_cast<int>(mode);
        EXPECT_TRUE(shows(31, 20, 0x808080));
    }
}

TEST(TranslucentFills, CoverEveryPixelOfALargeBoxOnceAndStayTranslucentInAPicture) {
    DrawnScreen screen({100, 100}, 3);
    DrawnScreen::addRect(screen.stage(), {0, 0, 100, 100}, DrawnScreen::RED);
    DrawnScreen::addRect(screen.stage(), {10, 0, 90, 100}, {0, 0, 1, 0.5});
    const auto snapshot = screen.stage().add<Snapshot>(Size{10, 100});
    snapshot->moveTo({5, 50});
    DrawnScreen::addRect(*snapshot, {-5, -50, 10, 100}, {0, 1, 0, 0.5});
    snapshot->alpha = 0.5;
    screen.draw();
    // Half blue over red gives 0x800080; a pixel filled twice would be near 0x4000BF. The places
    // lie on both diagonals.
    for (const int place : {30, 157, 158, 299}) {
        EXPECT_TRUE(screen.shows(place, place, 0x800080)) << place;
        EXPECT_TRUE(screen.shows(place, 299 - place, 0x800080)) << place;
    }
    EXPECT_TRUE(screen.shows(30, 0, 0x800080));
    EXPECT_TRUE(screen.shows(29, 0, 0xBF4000));
    EXPECT_TRUE(screen.shows(0, 299, 0xBF4000));
}

TEST_F(Drawing, SnapshotFollowsTheTintAndOpacityThatItIsDrawnWith) {
    addRect(stage(), {0, 0, 100, 100}, {0, 0, 0});
    const auto snapshot = stage().add<Snapshot>(Size{40, 40});
    snapshot->moveTo({50, 50});
    addRect(*snapshot, {-20, -20, 40, 40}, {1, 1, 1});
    for (const auto& [alpha, fill, expected] : {std::tuple{0.5, Color{1, 1, 1}, 0x808080U},
                                                {0.25, Color{1, 1, 1}, 0x404040U},
                                                {0.5, Color{1, 0, 0.5}, 0x800040U},
                                                {1.0, Color{0, 1, 0}, 0x00FF00U}}) {
        snapshot->alpha = alpha;
        snapshot->fill = fill;
        draw();
        EXPECT_TRUE(shows(50, 50, expected)) << alpha;
        EXPECT_TRUE(shows(29, 50, 0));
    }
}

TEST_F(Drawing, SnapshotFadesAsOnePictureAndHoldsATextureOnlyThen) {
    const auto snapshot = stage().add<Snapshot>(Size{40, 40});
    snapshot->moveTo({50, 50});
    addRect(*snapshot, {-50, -10, 60, 20}, RED);
    const auto top = addRect(*snapshot, {0, -10, 10, 20}, GREEN);
    addRect(*snapshot, {10, -10, 10, 20}, {0, 0, 1, 0.5});
    draw();
    EXPECT_EQ(display.textureCount(), 0);

    snapshot->alpha = 0.5;
    draw();
    // Fading the children one by one would let red through the green, giving 0x408000; faded as
    // one picture, green hides it. The blue, half clear already, comes to a quarter.
    EXPECT_TRUE(shows(55, 50, 0x008000));
    EXPECT_TRUE(shows(65, 50, 0x000040));
    EXPECT_TRUE(shows(30, 50, 0x800000));
    EXPECT_EQ(pixel(29, 50), 0U);

    top->fill = BLUE;
    snapshot->invalidate();
    draw();
    EXPECT_TRUE(shows(55, 50, 0x000080));
    snapshot->removeSelf();
    EXPECT_EQ(display.textureCount(), 0);
}

TEST_F(Drawing, ShapesHaveRoundCornersAndStrokesOfTheirOwnColour) {
    const auto rect = addRect(stage(), {10, 10, 40, 40}, RED);
    rect->cornerRadius = 12;
    rect->strokeWidth = 2;
    rect->strokeColor = GREEN;
    stage().add<Line>(std::vector<Point>{{60, 60}, {90, 90}}, BLUE, 3);
    draw();
    EXPECT_EQ(pixel(30, 30), 0xFF0000U);
    // The stroke lies half outside the edges at 10 and 50, so pixels 9 and 50 are green. Joined by
    // &, all four must have full green.
    EXPECT_EQ(pixel(9, 30) & pixel(50, 30) & pixel(30, 9) & pixel(30, 50), 0x00FF00U);
    EXPECT_EQ(pixel(75, 75), 0x0000FFU);
    EXPECT_EQ(pixel(10, 10) | pixel(80, 70), 0U);
}

TEST_F(Drawing, ShrunkenPhotographIsSmoothed) {
    const auto image = stage().add<Image>(texture(400, 400, [](int x, int /*y*/) {
        return x % 4 == 0 ? Bgra{255, 255, 255, 255} : Bgra{0, 0, 0, 255};
    }));
    image->moveTo({50, 50});
    image->setSize({70, 70});
    draw();
    // One column in four is white and nearly six fall on a pixel, so a smoothed picture is an even
    // quarter, 0x40; picking single texels would give black or white.
    for (int x = 15; x < 85; ++x) EXPECT_TRUE(shows(x, 50, 0x404040));
}

TEST_F(Drawing, FilesAreSharedAndBadOnesRefused) {
    const TexturePtr picture = texture({"r"});
    // 1.png is the first file that texture() writes; loading it again must hand back the same
    // texture. A bad file gives a null texture but an exception for a font.
    EXPECT_EQ(display.loadTexture(folder / "1.png"), picture);
    std::ofstream(folder / "bad") << "neither picture nor font";
    EXPECT_EQ(display.loadTexture(folder / "bad"), nullptr);
    EXPECT_THROW(display.font(folder / "bad"), Error);
}

TEST(Handles, MayOutliveTheirDisplay) {
    ImagePtr image;
    std::shared_ptr<Text> text;
    {
        DrawnScreen screen;
        image = screen.stage().add<Image>(screen.texture({"rg"}));
        text = screen.stage().add<Text>("A", TextStyle{screen.display.font("res/fonts/main.ttf")});
        screen.draw();
    }
    // The display is gone by now, so the image counts as removed, yet the text can still be set
    // and measured.
    EXPECT_TRUE(image->isRemoved());
    text->setText("Still measured");
    EXPECT_GT(text->width(), 50);
}

}  // namespace
}  // namespace gm
