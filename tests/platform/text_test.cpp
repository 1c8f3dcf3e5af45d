/*
 * Checks text from line breaking to the pixels on screen. The line-break cases need no screen, as
 * they measure with a function of their own. The others draw into a DrawnScreen and use inkOf to
 * find the box that a colour covers, so letters and outlines, or two glyphs, can be told apart by
 * colour alone.
 */
#include <fstream>

#include "base/error.h"
#include "platform/display/bitmap_text.h"
#include "platform/display/font.h"
#include "platform/display/line_breaks.h"
#include "platform/drawn_screen.h"

namespace gm {
namespace {

constexpr const char* FONT_FILE = "res/fonts/main.ttf";

TEST(LineBreaks, FollowEachScriptsRules) {
    struct Case {
        std::string text;
        double width;
        std::vector<std::u32string> lines;
    };
    // Width 0 means no wrapping, and a width below one character still puts one on each line.
    // Spaces at a break vanish. A hyphen allows a break after it, but "-20" stays whole. "。" may
    // not begin a line, so it draws "亮" down with it, and "「" may not end one, though it would fit
    // as the fourth character. "120" is not split, though "获得12" would fill the line. A byte that
    // is not UTF-8 becomes U+FFFD.
    const std::vector<Case> cases{
        {"", 5, {U""}},
        {"one two  three", 7, {U"one two", U"three"}},
        {"never wraps\r\n\nat all", 0, {U"never wraps", U"", U"at all"}},
        {"unbreakable", 5, {U"unbre", U"akabl", U"e"}},
        {"half-sunk -20", 6, {U"half-", U"sunk", U"-20"}},
        {"ab", 0.5, {U"a", U"b"}},
        {"灯火照亮荒原", 4, {U"灯火照亮", U"荒原"}},
        {"灯火照亮。荒原", 4, {U"灯火照", U"亮。荒原"}},
        {"あれは「ランプ」", 4, {U"あれは", U"「ラン", U"プ」"}},
        {"获得120金币", 4, {U"获得", U"120金", U"币"}},
        {"등불이 황야를 비춘다", 6, {U"등불이", U"황야를", U"비춘다"}},
        {"a\xFF", 5, {U"a\uFFFD"}},
    };
    for (const Case& test : cases) {
        std::vector<std::u32string> lines;
        // Every character measures 1, so the widths of the cases are counts of characters.
        for (const WrappedLine& line : wrapLines(test.text, test.width, [](char32_t, char32_t) { return 1; })) {
            lines.push_back(line.characters);
        }
        EXPECT_EQ(lines, test.lines) << test.text;
    }
}

/// The box around the pixels of one colour, in content units.
Box inkOf(const DrawnScreen& screen, int scale, unsigned color) {
    // Starts without a box, so that the first pixel found sets it. An empty one at the origin
    // could stretch the result to the corner.
    std::optional<Box> ink;
    for (int y = 0; y < 100 * scale; ++y) {
        for (int x = 0; x < 100 * scale; ++x) {
            // At scale 3 a pixel is a third of a unit wide: pixel 150 begins at unit 50.
            const Box dot{1.0 * x / scale, 1.0 * y / scale, 1.0 / scale, 1.0 / scale};
            if (screen.shows(x, y, color)) ink = boxAround(ink.value_or(dot), dot);
        }
    }
    return ink.value_or(Box{});
}

TEST(Text, IsAlignedAndOutlinedInItsBoxAtAnyWindowSize) {
    for (const int scale : {1, 3}) {
        DrawnScreen screen({100, 100}, scale);
        const auto text = screen.stage().add<Text>(
            "HH HHH", TextStyle{screen.display.font(FONT_FILE), 28, 80, 0, TextAlign::Right, DrawnScreen::GREEN});
        text->moveTo({50, 50});
        // The fill differs from the green outline, so each can be measured by itself.
        text->fill = DrawnScreen::RED;
        screen.draw();
        EXPECT_EQ(text->lineCount(), 2);
        const Box letters = inkOf(screen, scale, 0xFF0000), outline = inkOf(screen, scale, 0x00FF00);
        EXPECT_NEAR(letters.right(), 87, 1.5);
        // With the right edge at 87, a left edge at 93 less the text width means that textWidth()
        // is about 6 wider than the red ink.
        EXPECT_NEAR(letters.x, 93 - text->textWidth(), 1.5);
        EXPECT_NEAR(letters.centre().y, 50, 2);
        // The outline shows for one unit above and one below the letters.
        EXPECT_NEAR(outline.height, letters.height + 2, 1);
    }
}

TEST(Text, GlyphCacheStaysBoundedAndCorrect) {
    DrawnScreen screen;
    const auto text = screen.stage().add<Text>("灯", TextStyle{screen.display.font(FONT_FILE), 60});
    text->moveTo({50, 50});
    screen.draw();
    const Box before = inkOf(screen, 1, 0xFFFFFF);
    const std::size_t bytes = screen.display.textureBytes();
    // Draws the same glyph at 129 further sizes, which would fill ever more texture if each were
    // kept.
    for (int size = 61; size < 190; ++size) {
        text->setScale(size / 60.0);
        screen.draw();
    }
    text->setScale(1);
    screen.draw();
    // Without this, two blank pictures would pass as equal.
    EXPECT_FALSE(before.isEmpty());
    EXPECT_EQ(inkOf(screen, 1, 0xFFFFFF), before);
    EXPECT_EQ(screen.display.textureBytes(), bytes);
}

TEST(Font, TellsTheLettersItHasFromThoseItWouldDrawAsABox) {
    DrawnScreen screen;
    const FontPtr font = screen.display.font(FONT_FILE);
    // The letter is cast for the message because C++20 streams refuse a char32_t.
    for (const char32_t letter : {U'A', U'\u00f1', U'\u706f', U'\u71c8', U'\u3042', U'\ud55c', U'\u300c'})
        EXPECT_TRUE(font->provides(letter)) << static_cast<std::uint32_t>(letter);
    for (const char32_t letter : {U'\U0001F600', U'\U00020000'})
        EXPECT_FALSE(font->provides(letter)) << static_cast<std::uint32_t>(letter);
}

TEST(BitmapText, CentresKernedLinesAndRefusesABadDescriptor) {
    DrawnScreen screen;
    screen.texture({"rrgg", "rrgg"});
    const Path descriptor = screen.folder / "font.fnt";
    // The stream is a temporary, so the file is closed and complete before the font reads it.
    std::ofstream(descriptor) << "info face=\"Two Letters\" size=2\ncommon lineHeight=4\npage id=0 file=\"1.png\"\n"
                                 "char id=65 x=0 y=0 width=2 height=2 xoffset=0 yoffset=1 xadvance=5 page=0\n"
                                 "char id=66 x=2 y=0 width=2 height=2 xoffset=0 yoffset=0 xadvance=4 page=0\n"
                                 "kerning first=65 second=66 amount=-1\n";
    const auto text =
        screen.stage().add<BitmapText>(std::make_shared<BitmapFont>(screen.display, descriptor, 8), "AB B");
    // A takes 5, the kerning -1 and B 4. The space, which the descriptor lacks, takes the 8 given
    // to the font, and the last B 4: 20 in all.
    EXPECT_EQ(text->width(), 20);
    text->setText("AB B", 10);
    text->moveTo({50, 50});
    screen.draw();
    // A width of 10 breaks the text into "AB", 8 wide, and "B", 4 wide. Centred on 50 they start
    // at 46 and 48, and two lines of height 4 start at 46. A's yoffset of 1 puts it at 47, and the
    // two Bs span 48 to 52 across and 46 to 52 down.
    EXPECT_EQ(inkOf(screen, 1, 0xFF0000), (Box{46, 47, 2, 2}));
    EXPECT_EQ(inkOf(screen, 1, 0x00FF00), (Box{48, 46, 4, 6}));

    std::ofstream(descriptor) << "common lineHeight=4\npage id=0 file=\"missing.png\"\n";
    EXPECT_THROW(BitmapFont(screen.display, descriptor, 8), Error);
}

}  // namespace
}  // namespace gm
