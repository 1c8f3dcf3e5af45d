/*
 * Checks the readers that turn one field of a record into names, amounts, ranges, offsets, flags
 * or maps. A field may arrive as delimited text, a list or a record, and the forms of one content
 * must read alike. Each test wraps a value in a one-field record and passes it to a reader;
 * malformed values must throw an Error that tells where the field stands.
 */
#include "game/data/field_forms.h"

#include "base/error.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace gm {
namespace {

using ::testing::HasSubstr;

/// One field, named "f", of a record named "rec".
class OneField {
public:
    explicit OneField(Value field) : record_(Record{{"f", std::move(field)}}), fields_(record_, "file: rec") {}
    // The reference is good only while the OneField lives. In `readNames(*OneField(v), "f")` the
    // temporary lasts until the full expression ends, which covers the read.
    const Fields& operator*() const { return fields_; }

private:
    // Must stay declared before fields_: members are built in declaration order, and fields_ is
    // built from this one.
    Value record_;
    Fields fields_;
};

// Numbered names are sorted by their number, so "2:b|1:a" gives a, b. Empty pieces are dropped,
// and a blank or null field reads as no names.
TEST(FieldFormsTest, NamesComeInPositionOrderFromEveryForm) {
    const std::vector<std::pair<Value, Names>> cases = {
        {"a|b", {"a", "b"}},
        {"2:b|1:a", {"a", "b"}},
        {"a||b|", {"a", "b"}},
        {List{"a", "b"}, {"a", "b"}},
        {Record{{"2", "b"}, {"1", "a"}}, {"a", "b"}},
        {"", {}},
        {List{}, {}},
        {Record{}, {}},
        {Value(), {}},
    };
    for (const auto& [field, names] : cases) EXPECT_EQ(readNames(*OneField(field), "f"), names) << field.toText();
}

TEST(FieldFormsTest, AmountsKeepEveryPairInOrder) {
    EXPECT_EQ(readAmounts(*OneField("hp:10|str:2.5"), "f"), (Amounts{{"hp", 10}, {"str", 2.5}}));
    // Two states of one quest both count.
    EXPECT_EQ(readAmounts(*OneField("lamp:2|lamp:3"), "f").size(), 2u);
    // A number written as text inside a record is converted as well.
    EXPECT_EQ(readAmounts(*OneField(Record{{"hp", "4"}}), "f"), (Amounts{{"hp", 4}}));
}

TEST(FieldFormsTest, MalformedFieldsNameTheirPlace) {
    const std::vector<std::pair<Value, std::function<void(const Fields&)>>> cases = {
        {"hp:ten", [](const Fields& f) { readAmounts(f, "f"); }},
        {"sword", [](const Fields& f) { readAmounts(f, "f"); }},
        {"min:1", [](const Fields& f) { readRange(f, "f"); }},
        {"1#", [](const Fields& f) { readOffsets(f, "f"); }},
        {"x:a", [](const Fields& f) { readNames(f, "f"); }},
        {"often", [](const Fields& f) { readFlag(f, "f"); }},
        {"1|two", [](const Fields& f) { readNumbers(f, "f"); }},
        {true, [](const Fields& f) { readNameMap(f, "f"); }},
    };
    for (const auto& [field, read] : cases) {
        try {
            read(*OneField(field));
            // Reached only when the reader did not throw. It records the failure and lets the
            // remaining cases run.
            ADD_FAILURE() << field.toText() << " was read";
        } catch (const Error& error) {
            // The expected prefix joins the place given to OneField with the field's name.
            EXPECT_THAT(error.what(), HasSubstr("file: rec: f:")) << field.toText();
        }
    }
}

TEST(FieldFormsTest, ReadsTheSmallForms) {
    EXPECT_EQ(readRange(*OneField("min:1|max:3"), "f")->max, 3);
    // A blank range is simply absent, whereas a half-given one such as "min:1" is an error.
    EXPECT_FALSE(readRange(*OneField(""), "f"));
    EXPECT_EQ(readOffsets(*OneField("0#-1|1#0"), "f"), (std::vector<Cell>{{0, -1}, {1, 0}}));
    EXPECT_EQ(readNameMap(*OneField("hand:sword|hat:helm"), "f").at("hat"), "helm");
    // A piece without a colon is filed under its position counted from zero, so b gets the key
    // "1". Values take their own type: 1 is a number, true a flag.
    EXPECT_EQ(readPairs(*OneField("a:1|b|c:true"), "f"), (Record{{"a", 1}, {"1", "b"}, {"c", true}}));
    // The default of true decides only the blank field; a given 0 still reads as false.
    for (const auto& [field, flag] :
         std::vector<std::pair<Value, bool>>{{true, true}, {"TRUE", true}, {0, false}, {"", true}}) {
        EXPECT_EQ(readFlag(*OneField(field), "f", true), flag) << field.toText();
    }
    // Unlike readNames, splitting keeps empty pieces between separators, yet empty text gives no
    // piece at all.
    EXPECT_EQ(splitAt("a||b", '|'), (Names{"a", "", "b"}));
    EXPECT_EQ(splitAt("", '|'), Names{});

    // Sets are named by what follows "ani_", so "anim" is passed over. The blank "ani_move" still
    // makes an entry, with no names in it.
    const Value record = Record{{"ani_stand", "idle|idle_2"}, {"ani_move", ""}, {"anim", "x"}};
    const AnimationSets sets = readAnimationSets(Fields(record, "rec"));
    EXPECT_EQ(sets.size(), 2u);
    EXPECT_EQ(sets.at("stand"), (Names{"idle", "idle_2"}));
    EXPECT_TRUE(sets.at("move").empty());
}

}  // namespace
}  // namespace gm
