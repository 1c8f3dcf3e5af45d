/*
 * Checks the data layer from single numbers up to whole records: how numbers are written and read,
 * how values tell absent from false, how JSON survives a round trip, and how Fields names the
 * place of a wrong entry. Malformed input must end in an Error or an empty result, not in a
 * half-read value.
 */
#include "base/value.h"

#include <gmock/gmock.h>

#include "base/error.h"
#include "base/fields.h"
#include "base/json.h"
#include "base/number.h"

namespace gm {
namespace {

using testing::StrEq;
using testing::ThrowsMessage;

TEST(Number, IsWrittenWithFourteenDigits) {
    // Rounding to fourteen digits hides the error in 0.1 + 0.2, and 1e14, which needs fifteen,
    // switches to the exponent form.
    const std::pair<double, const char*> cases[] = {
        {3, "3"}, {-0.0, "0"}, {2.5, "2.5"}, {0.1 + 0.2, "0.3"}, {1e15, "1e+15"}, {1e-5, "1e-05"}, {1e14, "1e+14"}};
    for (const auto& [number, text] : cases) EXPECT_EQ(numberText(number), text);
}

TEST(Number, IsReadOnlyFromAWhollyNumericText) {
    const std::pair<const char*, double> numbers[] = {{" 12\t", 12}, {"007", 7},    {"0x1A", 26},
                                                      {"1e3", 1000}, {"-.5", -0.5}, {"+4", 4}};
    for (const auto& [text, number] : numbers) EXPECT_EQ(parseNumber(text), number) << text;
    for (const char* text : {"", " ", "inf", "nan", "-", "--1", "+-1", "1x", "0x", "0x1.8", "1e999", "1 2", "e"}) {
        EXPECT_FALSE(parseNumber(text)) << text;
    }
}

TEST(Value, TellsAbsentFromFalseButNotOneEmptyTableFromTheOther) {
    Record record{{"a", false}, {"b", 1}};
    // Setting a field to an empty value removes it, whereas a stored false stays.
    record.set("b", {});
    EXPECT_TRUE(record.contains("a"));
    EXPECT_FALSE(record.contains("b"));

    Value table = decodeJson("{}");
    EXPECT_EQ(table, decodeJson("[]"));
    // The empty table could still become either kind; its first list item settles that, so editing
    // it as a record throws.
    table.editList().emplace_back(1);
    EXPECT_THROW(table.editRecord(), Error);
}

TEST(Json, KeepsOrderAndSurvivesAnyText) {
    const std::string json = R"({"z":[1,0.5,true,null],"a":"x,\"y\"\\\n\u0001月","e":{},"l":[]})";
    EXPECT_EQ(encodeJson(decodeJson(json)), json);
    // Each byte that is not valid UTF-8 becomes its own replacement mark: one for FF and two for
    // the cut-off sequence E6 9C.
    EXPECT_EQ(decodeJson(encodeJson("a\xFF\xE6\x9C")), Value("a\uFFFD\uFFFD\uFFFD"));
    EXPECT_EQ(encodeJson(Record{{"b", "1,2"}, {"a", 1}}, {.sortKeys = true, .afterComma = "\r\n"}),
              "{\"a\":1,\r\n\"b\":\"1,2\"}");
}

TEST(Json, ReadsWhatSavesHoldAndRefusesGarbage) {
    // The byte order mark is skipped, the raw line break inside the text is kept, and the null
    // field counts as absent.
    EXPECT_EQ(decodeJson("\xEF\xBB\xBF{\"a\":\"x\r\ny\",\r\n\"b\":null}"), Value(Record{{"a", "x\r\ny"}}));
    EXPECT_TRUE(decodeJson(" \n").isAbsent());
    // The long run of brackets must be refused with an Error instead of exhausting the stack by
    // nesting.
    for (const std::string& text : std::vector<std::string>{"{", "<html>", "1 2", std::string(100'000, '[')}) {
        EXPECT_THROW(decodeJson(text), Error);
    }
}

TEST(Fields, NamesTheRecordAndFieldThatIsWrong) {
    const Value record = decodeJson(R"({"price":"12","rows":[{"max":true}]})");
    const Fields fields(record, "items.jsn: axe");
    EXPECT_EQ(fields.whole("price"), 12);
    EXPECT_EQ(fields.whole("weight", 3), 3);
    EXPECT_THAT([&] { fields.text("icon"); },
                ThrowsMessage<Error>(StrEq("items.jsn: axe: icon: expected a text, found nothing")));
    // The message counts rows from 1, so index 0 is rows[1]. The fallback 0 serves only a missing
    // field; one of the wrong type still throws.
    EXPECT_THAT([&] { fields.children("rows")[0].number("max", 0); },
                ThrowsMessage<Error>(StrEq("items.jsn: axe: rows[1]: max: expected a number, found a boolean")));
}

}  // namespace
}  // namespace gm
