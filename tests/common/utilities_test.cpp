/*
 * Checks the text and geometry helpers with tables of input and expected output, with no game
 * running. Most tables hold pairs of Value, so that numbers, texts and flags can stand side by
 * side; parsed results are compared as JSON text, which also fixes the order of the keys. The
 * cases lean towards odd input: empty parts, repeated keys, broken UTF-8, negative numbers and
 * fractions.
 */
#include <gmock/gmock.h>

#include <ctime>

#include "base/json.h"
#include "common/geometry_utils.h"
#include "common/pair_list.h"
#include "common/text_utils.h"

namespace gm {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Cases = std::vector<std::pair<Value, Value>>;

TEST(PairListTest, TypesParts) {
    for (const auto& [text, typed] : Cases{{"TRUE", true},
                                           {" 0x10 ", 16},
                                           {"1.50", 1.5},
                                           {"1e3", 1000},
                                           {"1e2x", "1e2x"},
                                           {"inf", "inf"},
                                           {"nan", "nan"},
                                           {"", ""}}) {
        EXPECT_EQ(fixType(text), typed) << text.toText();
    }
    // A value counts as unset when it is 0, -1, false, absent or empty. The text "0" and a list
    // holding 0 count as set.
    for (const Value& unset : List{0, -1, "", List{}, Record{}, false, Value()}) EXPECT_FALSE(testValue(unset));
    for (const Value& set : List{0.5, "0", List{0}, Record{{"a", 0}}, true}) EXPECT_TRUE(testValue(set));
}

TEST(PairListTest, ReadsPairsAndBareItems) {
    // Bare items take the number keys from 1 on, whatever pairs stand between them, and pass over
    // a number that is taken: in "1:5|7" the 7 gets key 2. A repeated key keeps its place but
    // takes the later value, and a third part as in "a:b:c" is dropped.
    for (const auto& [text, json] : Cases{{"hp: 10 | sword |3| a:b:c", R"({"hp":10,"1":"sword","2":3,"a":"b"})"},
                                          {"a:1|b|a:3", R"({"a":3,"1":"b"})"},
                                          {"1:5|7", R"({"1":5,"2":7})"},
                                          {":5|k:||false", R"({"":5,"k":"","1":false})"}}) {
        EXPECT_EQ(encodeJson(parseTable(text.asText()).entries), json.asText());
    }
    // Among the keys an empty part in the middle leaves a null, while one at the end leaves
    // nothing.
    EXPECT_EQ(encodeJson(parseTable("x:1||y:2|b|").keys), R"(["x",null,"y","b"])");
    EXPECT_EQ(encodeJson(parseTable("k:1#2|m:3|n:", {.list = "#"}).entries), R"({"k":[1,2],"m":[3],"n":[]})");
    EXPECT_EQ(encodeJson(parseList("5|a:b||c|")), R"([5,{"a":"b"},null,"c"])");
    // Parts without a name left for them are numbered from 1, so the 9 gets "1". Spaces go when a
    // part is read as a number, but stay in a text.
    EXPECT_EQ(encodeJson(splitToRecord(" a# 2 #9", "#", {"x", "y"})), R"({"x":" a","y":2,"1":9})");
    EXPECT_THAT(parseOffsets("0#1||-1#0"), ElementsAre(Point{0, 1}, Point{-1, 0}));
    // An offset needs both numbers, so the lone 3 throws; the empty part in the line above is
    // skipped instead.
    EXPECT_THROW(parseOffsets("1#2|3"), std::exception);
}

TEST(PairListTest, AWrittenListReadsBack) {
    const List skills = {"slash", 2, true};
    EXPECT_EQ(table2Str(skills), "1:slash|2:2|3:true");
    EXPECT_EQ(parseTable(table2Str(skills)).list(), skills);
    EXPECT_EQ(table2Str(Record{{"k", Record{{"a", 1}}}}), "k:[a:1]");
}

TEST(TextUtilsTest, Splits) {
    EXPECT_THAT(splitString(" ", "|"), IsEmpty());
    EXPECT_THAT(splitString("|a||", "|"), ElementsAre("", "a", "", ""));
    // The limit cuts off the rest: "c" is lost, not joined to the last part.
    EXPECT_THAT(splitString("a<br>b<br>c", "<br>", 2), ElementsAre("a", "b"));
    EXPECT_THAT(splitString("ab", ""), ElementsAre("a", "b"));
    // The literal is split because the "a" would otherwise be read as another hexadecimal digit of
    // the escape. Stray bytes before and after the letters are dropped.
    EXPECT_THAT(utf8_str2Tab("\x80"
                             "aé灰\xFF\x80"),
                ElementsAre("a", "é", "灰"));
    EXPECT_EQ(utf8_getUTFLenWithCount("灰沼", 0), 3);
}

TEST(TextUtilsTest, WritesParametersNumbersAndTimes) {
    for (const auto& [value, text] :
         Cases{{"a b\nc", "a+b%0D%0Ac"}, {12.5, "12%2E5"}, {"é&", "%C3%A9%26"}, {false, ""}}) {
        EXPECT_EQ(urlencode(value), text.asText());
    }
    for (const auto& [value, text] :
         Cases{{999, "999"}, {"1234567", "1,234,567"}, {-0.5, "-1"}, {-100000, "-100,000"}}) {
        EXPECT_EQ(formatNumber(value), text.asText());
    }
    for (const auto& [seconds, text] :
         Cases{{90061, "1d 1h1m1s"}, {86400, "1d "}, {59.9, "59s"}, {0.9, ""}, {-10, ""}}) {
        // 90061 is 86400 + 3600 + 60 + 1. Parts that are zero are left out, the space after the
        // days stays, and fractions of a second are cut.
        EXPECT_EQ(getTimeStringBySec(seconds.asNumber()), text.asText());
    }
    const std::time_t noon = fixDayTime(1'800'000'000);
    EXPECT_EQ(std::localtime(&noon)->tm_hour, 12);
    // Eleven hours after noon is still the same local day, so the result is the same noon.
    EXPECT_EQ(fixDayTime(noon + 11 * 3600), noon);
}

TEST(GeometryUtilsTest, TurnsOffsetsToWholeCells) {
    EXPECT_EQ(rotatePt({1, 0}, getAngle({3, 3}, {3, 5})), (Point{0, 1}));
    EXPECT_EQ(rotatePt({1, 1}, 180), (Point{-1, -1}));
    // Whole cells come from rounding after a turn; an angle of 0 returns the offset with its
    // fractions.
    EXPECT_EQ(rotatePt({0.4, 2.5}, 0), (Point{0.4, 2.5}));
}

}  // namespace
}  // namespace gm
