/*
 * Checks helpers that treat records and lists alike as tables: lookup by position, search by
 * value, a walk through nested tables, and unpacking of rows stored apart from their names. Most
 * cases read two shared constants, whose order of entries the expected positions rely on.
 */
#include "common/extras/tables.h"

#include <gmock/gmock.h>

#include "base/error.h"
#include "base/json.h"

namespace gm {
namespace {

using testing::ElementsAre;

// Holds the number 10 and the text "10" under different keys, to tell a search by text from one by
// equal value.
const Value RECORD = decodeJson(R"({"hp": 10, "name": "Wren", "bag": {"hp": {"potion": 2}}, "mp": "10"})");
const Value LIST = decodeJson(R"(["a", 5, ["b"], 5])");

TEST(ExtrasTables, LooksUpByPositionInVisitingOrder) {
    struct Case {
        const Value& table;
        int position;
        Value key, value;
    };
    // Positions count from 1, so 0 and 5 both miss and give absent values. A list's keys are its
    // positions.
    for (const Case& c : {Case{RECORD, 1, "hp", 10}, Case{RECORD, 2, "name", "Wren"}, Case{RECORD, 4, "mp", "10"},
                          Case{RECORD, 5, Value(), Value()}, Case{RECORD, 0, Value(), Value()}, Case{LIST, 2, 2, 5},
                          Case{LIST, 3, 3, decodeJson(R"(["b"])")}}) {
        EXPECT_EQ(table_get_key_by_index(c.table, c.position), c.key) << c.position;
        EXPECT_EQ(table_get_by_index(c.table, c.position), c.value) << c.position;
    }
    EXPECT_EQ(table_size(RECORD), 4u);
    EXPECT_EQ(table_size(LIST), 4u);
    EXPECT_EQ(table_size("text"), 0u);
    EXPECT_THAT(table_get_keys(RECORD), ElementsAre("hp", "name", "bag", "mp"));
    EXPECT_THAT(table_get_keys(LIST), ElementsAre(1, 2, 3, 4));
}

TEST(ExtrasTables, FindsByValue) {
    // By text, so the number 10 finds the text "10" too; a table has no text to find.
    EXPECT_EQ(table_get_index(RECORD, "10"), 1);
    EXPECT_EQ(table_get_index(LIST, 5), 2);
    // The search does not enter nested tables: "b" exists, but inside the third item.
    EXPECT_EQ(table_get_index(LIST, "b"), std::nullopt);
    EXPECT_EQ(table_get_index(LIST, decodeJson(R"(["b"])")), std::nullopt);
    // By equal value, so the number 10 is not the text "10".
    EXPECT_EQ(tableFind(RECORD, "10"), Value("mp"));
    EXPECT_EQ(tableFind(LIST, decodeJson(R"(["b"])")), Value(3));
    EXPECT_EQ(tableFind(LIST, "c"), Value());

    List list = LIST.asList();
    // Removes the first match and leaves the later 5.
    EXPECT_TRUE(tableRemoveValue(list, 5));
    EXPECT_EQ(encodeJson(list), R"(["a",["b"],5])");
    EXPECT_FALSE(tableRemoveValue(list, "z"));
}

TEST(ExtrasTables, CallsBackWithTablesOfAKeyDownToALevel) {
    // "other" holds an "hp" that is a number, so it brings no callback.
    const Value tree =
        decodeJson(R"({"hp": {"hp": {"hp": {"x": 1}}}, "other": {"hp": 3}, "list": [{"hp": {"y": 2}}]})");
    const auto found = [&](std::optional<int> limit) {
        std::vector<std::string> tables;
        tableAction(tree, limit, "hp", [&](const Value& table) { tables.push_back(encodeJson(table)); });
        return tables;
    };
    // An outer table is reported before those inside it, and lists are searched too.
    EXPECT_THAT(found({}), ElementsAre(R"({"hp":{"hp":{"x":1}}})", R"({"hp":{"x":1}})", R"({"x":1})", R"({"y":2})"));
    // The table itself is level 1, so a limit of 3 looks into the tables of level 2 but not those of level 3.
    EXPECT_THAT(found(3), ElementsAre(R"({"hp":{"hp":{"x":1}}})", R"({"hp":{"x":1}})"));
    // With 2, just the entries of the outermost table are examined, so one match remains.
    EXPECT_THAT(found(2), ElementsAre(R"({"hp":{"hp":{"x":1}}})"));
}

TEST(ExtrasTables, DecodesNamedArrays) {
    // Names and rows are paired by place; the short row ["b"] simply lacks "amount".
    const auto rows = ArrayDecodeName(decodeJson(R"({"__ns": ["id", "amount"], "__vs": [["a", 1], ["b"]]})"));
    ASSERT_TRUE(rows);
    EXPECT_EQ(encodeJson(*rows), R"([{"id":"a","amount":1},{"id":"b"}])");
    // An absent value gives no result, but a table of names without rows is an error.
    EXPECT_FALSE(ArrayDecodeName(Value()));
    EXPECT_THROW(ArrayDecodeName(decodeJson(R"({"__ns": ["id"]})")), Error);
}

}  // namespace
}  // namespace gm
