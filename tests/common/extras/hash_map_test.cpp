/*
 * Checks a map whose keys are shared tables or texts. A table is found again by a number that the
 * map writes into the table itself, under a marker with the map's id in its name. The ids come
 * from a common HashMapClass, so several maps can mark one table without meeting.
 */
#include "common/extras/hash_map.h"

#include <gmock/gmock.h>

#include "base/error.h"

namespace gm {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(ExtrasHashMap, OneTableKeysSeveralMapsThroughItsMarkers) {
    HashMapClass maps;
    HashMap first(maps), second(maps);
    EXPECT_EQ(first.map_id(), 1);
    EXPECT_EQ(second.map_id(), 2);
    EXPECT_EQ(maps.Instance_num, 2);

    const auto hero = std::make_shared<Record>();
    first.setElement(hero, "in the first");
    second.setElement(hero, "in the second");
    // One marker for each of the two maps.
    EXPECT_EQ(hero->size(), 2u);
    EXPECT_EQ((*hero)["hashmap_1_@@key_"], Value(1));
    EXPECT_EQ(first.getValue(hero), Value("in the first"));
    EXPECT_EQ(second.getValue(hero), Value("in the second"));
    // A table is known by its marker, so a new one without it is not found.
    EXPECT_EQ(first.findKey(std::make_shared<Record>()), false);
    EXPECT_EQ(first.getValue(std::make_shared<Record>()), Value());
}

TEST(ExtrasHashMap, TextsAreKeysByTheirLetters) {
    HashMapClass maps;
    HashMap map(maps);
    map.setElement(std::string("lantern"), 3);
    map.setElement(std::string("unlit"), false);
    EXPECT_EQ(map.findKey(std::string("lantern")), true);
    // A stored false looks to findKey like a missing key, while getValue still returns it.
    EXPECT_EQ(map.findKey(std::string("unlit")), false);
    EXPECT_EQ(map.getValue(std::string("unlit")), Value(false));
    const auto removed = map.delElement(std::string("lantern"));
    ASSERT_TRUE(removed);
    EXPECT_EQ(removed->second, Value(3));
    EXPECT_EQ(map.findKey(std::string("lantern")), false);
}

TEST(ExtrasHashMap, APlaceIsNeverGivenTwice) {
    HashMapClass maps;
    HashMap map(maps);
    const auto a = std::make_shared<Record>(), b = std::make_shared<Record>();
    map.setElement(a, "a");
    map.delElement(a);
    EXPECT_EQ(map.findKey(a), false);
    EXPECT_EQ(map.getValue(a), Value());
    // Deleting also takes the marker out of the table.
    EXPECT_TRUE(a->empty());
    map.setElement(b, "b");
    // Place 1 is free again but is not given out a second time.
    EXPECT_EQ((*b)[map.markerName()], Value(2));
    map.setElement(b, "b again");  // a new place; the old one is out of reach
    EXPECT_EQ((*b)[map.markerName()], Value(3));
    EXPECT_EQ(map.getValue(b), Value("b again"));

    // For a null key findKey has no answer, which differs from false, and setElement throws.
    EXPECT_EQ(map.findKey(TablePtr()), std::nullopt);
    EXPECT_THAT([&] { map.setElement(TablePtr(), 1); },
                ThrowsMessage<Error>(HasSubstr("HashMap:setElement() - invalid key")));
}

}  // namespace
}  // namespace gm
