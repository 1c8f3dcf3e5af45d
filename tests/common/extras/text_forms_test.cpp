/*
 * Checks text helpers with tables of input and expected output: splitting and keyed items, byte
 * encodings, number formats, version numbers, display widths, and taking paths and pairs apart.
 * The helpers keep no state between calls here, so the cases stand alone, and most loops print the
 * input when one fails.
 */
#include "common/extras/text_forms.h"

#include <gmock/gmock.h>

#include "base/error.h"
#include "base/json.h"

namespace gm {
namespace {

using Cases = std::vector<std::pair<Value, std::string>>;

TEST(ExtrasTexts, SplitsLiterallyIntoAsManyPiecesAsAllowed) {
    struct Case {
        std::string_view separator, text;
        std::optional<int> max;
        std::vector<std::string> pieces;
    };
    // The limit counts pieces, and the last one keeps the rest: with 2, "a:b:c" gives "a" and
    // "b:c". A limit of 0 acts like 1, and no limit splits everywhere. Separators are plain text,
    // so "." matches a point and nothing else.
    for (const Case& c :
         {Case{":", "a:b:c", 2, {"a", "b:c"}}, Case{":", "a:b:c", 1, {"a:b:c"}}, Case{":", "a:b:c", 0, {"a:b:c"}},
          Case{":", "a:b:c", {}, {"a", "b", "c"}}, Case{",", "", {}, {""}}, Case{".", "1.2.", {}, {"1", "2", ""}},
          Case{"<br>", "x<br><br>y", {}, {"x", "", "y"}}}) {
        EXPECT_EQ(split(c.separator, c.text, c.max), c.pieces) << c.text << " max " << c.max.value_or(-1);
    }
    // An empty separator gives no result instead of a list.
    EXPECT_FALSE(split("", "abc"));
}

TEST(ExtrasTexts, DecodesKeyedItems) {
    // The first colon ends the key, so "sw:a:b" keeps "a:b". An item without a colon is dropped,
    // while an empty key is kept.
    EXPECT_EQ(encodeJson(decodeTable("hd:helm1,sw:a:b,bare,:x")), R"({"hd":"helm1","sw":"a:b","":"x"})");
    // Here the item without a colon leaves a null, so the later ones keep their positions.
    EXPECT_EQ(encodeJson(decodeTable2("a:1,bare,b:2")), R"([{"key":"a","value":"1"},null,{"key":"b","value":"2"}])");
    // "sw01" names no key and is filed under "sw", the start of its own text.
    const Record equipped = decodeEquipeditemTable("hd:helm1,sw01");
    EXPECT_EQ(encodeJson(equipped), R"({"hd":"helm1","sw":"sw01"})");
    // Values alone are written, so the key "hd" is lost: "helm1" does not contain it.
    EXPECT_EQ(encodeEquipeditem(equipped), "helm1,sw01");
}

TEST(ExtrasTexts, EncodesAndDecodesBytes) {
    struct Case {
        std::string_view name, plain, encoded;
        // The functions share one signature, so a plain pointer lets a single loop test them all.
        std::string (*encode)(std::string_view);
    };
    for (const Case& c :
         {Case{"escape", "a b&c=d+e\n\x7f", "a%20b%26c%3Dd%2Be%0A%7F", escape},
          Case{"escapeall", "A z", "%%41%%20%%7A", escapeall}, Case{"StrtoHex", "Moor\xff", "4D6F6F72FF", StrtoHex},
          Case{"mirrorString", "lamp", "pmal", mirrorString}}) {
        EXPECT_EQ(c.encode(c.plain), c.encoded) << c.name;
    }
    // A plus becomes a blank and hex digits may be in either case. Broken sequences such as "%zz"
    // and the cut-off "%4" stay as they are.
    EXPECT_EQ(unescape("a+b%20c%2bd%zz%4"), "a b c+d%zz%4");
    EXPECT_EQ(unescape(escape("x y&z")), "x y&z");
    // The odd digit at the end is ignored: 4d 6F 6F 72 make "Moor" and the 5 is left over.
    EXPECT_EQ(HextoStr("4d6F6F725"), "Moor");
    EXPECT_THROW(HextoStr("4G"), Error);
    // Each byte is combined with the key by exclusive or and written in hex: 41 with 4B gives 0A,
    // 42 with 4B gives 09.
    EXPECT_EQ(Encrypt("K", "AB"), "0A09");
    // The key repeats when the text is longer: "c" meets "a" again, and 63 with 61 gives 02.
    EXPECT_EQ(Encrypt("ab", "abc"), "000002");
    EXPECT_THROW(Encrypt("", "a"), Error);
    // The 10 is added once for each byte, so two bytes bring 20.
    EXPECT_EQ(encryStrToNumber("ab", 10), 97 + 98 + 20);
}

TEST(ExtrasTexts, WritesNumbersWithCommasAndOrdinals) {
    // Commas go into the whole part alone. Text that is not a number comes back unchanged, even if
    // it holds long runs of digits.
    for (const auto& [number, text] : Cases{{1234567, "1,234,567"},
                                            {"-1234.5", "-1,234.5"},
                                            {999, "999"},
                                            {"12ab3456", "12ab3456"},
                                            {1234.25, "1,234.25"},
                                            {"text", "text"}}) {
        EXPECT_EQ(comma_value(number), text) << number.toText();
    }
    // The last two digits decide before the last one does: 111, 112 and 113 take "th", while 101
    // takes "st". Zero has no rank and gives a dash.
    for (const auto& [number, text] : Cases{{0, "-"},
                                            {1, "1st"},
                                            {2, "2nd"},
                                            {3, "3rd"},
                                            {4, "4th"},
                                            {11, "11th"},
                                            {12, "12th"},
                                            {20, "20th"},
                                            {21, "21st"},
                                            {22, "22nd"},
                                            {101, "101st"},
                                            {111, "111th"},
                                            {112, "112th"},
                                            {113, "113th"},
                                            {1013, "1013th"},
                                            {"23", "23rd"}}) {
        EXPECT_EQ(formatRanking(number), text) << number.toText();
    }
    EXPECT_EQ(formatRanking(1001, true), "1,001st");
    // Ends in 12, so "th" applies although the last digit is 2.
    EXPECT_EQ(formatRanking(2212, true), "2,212th");
}

TEST(ExtrasTexts, WritesChineseNumerals) {
    // Digits are taken in groups of four, each with its own unit. An empty group is left out with
    // its unit, as in 200000000, and skipped places before a later digit give a single 零, as in
    // 10050. Ten keeps its leading 一.
    for (const auto& [number, text] :
         Cases{{0, ""},
               {7, "七"},
               {10, "一十"},
               {105, "一百零五"},
               {10050, "一万零五十"},
               {100000, "一十万"},
               {1000000, "一百万"},
               {10001, "一万零一"},
               {100010000, "一亿零一万"},
               {200000000, "二亿"},
               {"3000000000000", "三兆"},
               {"1234567890123456", "一千二百三十四兆五千六百七十八亿九千零一十二万三千四百五十六"}}) {
        EXPECT_EQ(convert_arab_to_chinese(number), text) << number.toText();
    }
    EXPECT_THROW(convert_arab_to_chinese("many"), Error);
}

TEST(ExtrasTexts, ReadsVersionsAsNumbers) {
    struct Case {
        Value version;
        double base;
        double number;
    };
    // Each part after the first is divided by a higher power of the base: 1.2.3 gives 1 + 2/10 +
    // 3/100. With base 10 the version 1.12 becomes 1 + 12/10 = 2.2, so parts above 9 need a larger
    // base.
    for (const Case& c : {Case{"1.2.3", 10, 1.23}, Case{"iPhone OS 2.4.1", 10, 2.41}, Case{"1.12", 10, 2.2},
                          Case{"1.12", 100, 1.12}, Case{"(beta)", 10, 0}, Case{Value(), 10, 0}, Case{7, 10, 7}}) {
        EXPECT_DOUBLE_EQ(dotVertoNumber(c.version, c.base), c.number) << c.version.toText();
    }
}

TEST(ExtrasTexts, FitsTextsByDisplayWidth) {
    EXPECT_EQ(sb_strlen("moor"), 4);
    // Each Chinese character is two units wide and a Latin letter one: 2 + 2 + 1.
    EXPECT_EQ(sb_strlen("灰沼a"), 5);
    EXPECT_EQ(sb_strlen("\x80x"), 2);  // a stray continuation byte is one unit
    struct Case {
        std::string_view text;
        int width;
        std::string cut, fixed;
    };
    // A character is kept if it starts before the limit, even if it ends beyond it: with 3, 沼
    // starts at 2 and stays. The dots depend on the full width, so "a灰" at 2 gets them though
    // nothing was cut.
    for (const Case& c :
         {Case{"heath", 5, "heath", "heath"}, Case{"heath", 4, "heat", "heat..."},
          Case{"灰沼荒野", 3, "灰沼", "灰沼..."}, Case{"a灰", 2, "a灰", "a灰..."}, Case{"灰", 0, "", "..."}}) {
        EXPECT_EQ(sb_strcut(c.text, c.width), c.cut) << c.text << " " << c.width;
        EXPECT_EQ(fixString(c.text, c.width), c.fixed) << c.text << " " << c.width;
    }
}

TEST(ExtrasTexts, TakesPathsAndPairsApart) {
    using Parts = std::pair<std::string, std::string>;
    EXPECT_EQ(splitFileName("a/b/c.png"), Parts("a/b", "c.png"));
    // One slash at the end is ignored, so the last folder counts as the name.
    EXPECT_EQ(splitFileName("a/b/"), Parts("a", "b"));
    EXPECT_EQ(splitFileName("/c.png"), Parts("", "c.png"));
    // Without both a slash and a name there is no result, unlike "/c.png", whose folder is just
    // empty.
    for (const char* path : {"c.png", "a//", "", "/"}) EXPECT_FALSE(splitFileName(path)) << path;

    // Blanks and tabs part the pairs, and the first equals sign ends a key. Pairs lacking a key or
    // a value are dropped, and "b^c" is stored as "c".
    EXPECT_EQ(encodeJson(TQLoadString("a=1 b^c=2 =x key=v=w\td= e=")), R"({"a":"1","c":"2","key":"v=w"})");
    EXPECT_TRUE(TQLoadString("").empty());

    for (const auto& [text, flag] : Cases{{"TRUE", "true"}, {"False", "false"}, {"yes", "none"}, {"", "none"}}) {
        const std::optional<bool> read = stringToBool(text.asText());
        EXPECT_EQ(read ? boolToString(*read) : "none", flag) << text.toText();
    }
    // The number 0 counts as true here; an absent value gives false.
    EXPECT_EQ(boolToString(0), "true");
    EXPECT_EQ(boolToString(Value()), "false");
}

}  // namespace
}  // namespace gm
