// Events, store recipes, and the items and careers that events bring.
#include "server/server_test.h"

namespace gm {
namespace {

// Each code is used as spelled, both as the end of an event's title key, such as title_zh-Hans,
// and as a key under an item's text, so a change here has to fit both replies.
constexpr std::string_view LANGUAGE_CODES[] = {"zh-Hans", "zh-Hant", "en", "ja", "ko", "sp"};

class EventsTest : public ServerTest {
protected:
    // EXPECT is used because ASSERT would not compile in a function that returns a value. The body
    // is decoded even after a failed status check.
    Value page(int number, const std::string& gcId = "Android_a") {
        const Answer answer = get("/get_events", {{"page", std::to_string(number)}, {"ver", "1"}, {"gc_id", gcId}});
        EXPECT_EQ(answer.status, 200) << answer.body;
        return answer.json();
    }
    // Returns the answer unchecked, so that a test can expect a counted win or a refusal.
    Answer mark(const std::string& gcId, const std::string& event) {
        return post("/event_op", {{"op", "mark"}, {"event_id", event}, {"gc_id", gcId}});
    }
};

// Ten events give 8 on page 1 and 2 on page 2. Page 3 is empty but still reports the count of 10,
// which is the total and not the page's size.
TEST_F(EventsTest, EightEventsAPageEachAWholeBattlefieldWithTitlesAndAPicture) {
    const Value first = page(1);
    const Value second = page(2);
    EXPECT_EQ(first["list"].asList().size(), 8u);
    EXPECT_EQ(first["rec"]["count"], Value(10));
    EXPECT_EQ(second["list"].asList().size(), 2u);
    EXPECT_TRUE(page(3)["list"].asList().empty());
    EXPECT_EQ(page(3)["rec"]["count"], Value(10));

    for (const Value& event : first["list"].asList()) {
        const std::string id = event["id"].toText();
        EXPECT_FALSE(id.empty());
        EXPECT_EQ(event["auto_gen"], Value(true)) << id;
        EXPECT_NE(event["init_script"].asText().find("battlebegin"), std::string::npos) << id;
        for (const std::string_view code : LANGUAGE_CODES) {
            EXPECT_FALSE(event[fmt::format("title_{}", code)].toText().empty()) << id << code;
        }
        EXPECT_EQ(event["completed_count"], Value(0)) << id;
        // Seconds since 1970: 1.7e9 falls in November 2023, so a zero or unset time fails.
        EXPECT_GT(event["createtime"].asNumber(), 1.7e9) << id;
        const std::string picture = event["img"].asText();
        const std::string prefix = fmt::format("http://127.0.0.1:{}/uploaded/", server_.port());
        // ASSERT stops the test here, because substr below throws when the picture's address is
        // shorter than the prefix.
        ASSERT_TRUE(picture.starts_with(prefix)) << picture;
        EXPECT_TRUE(get("/uploaded/" + picture.substr(prefix.size())).body.starts_with("\x89PNG")) << picture;
    }
}

TEST_F(EventsTest, AWinIsCountedForTheEventAndOnceForThePlayer) {
    const std::string event = page(1)["list"].asList()[1]["id"].asText();
    EXPECT_EQ(mark("Android_a", event).body, "1");
    EXPECT_EQ(mark("Android_a", event).body, "1");
    EXPECT_EQ(mark("Android_b", event).body, "1");
    // Two wins by Android_a and one by Android_b make 3, while Android_a's own count below is 1,
    // since the same event counts once per player. Index 1 must still be the same event, so
    // marking may not reorder the page.
    EXPECT_EQ(page(1)["list"].asList()[1]["completed_count"], Value(3));
    EXPECT_EQ(page(1, "Android_a")["rec"]["current"], Value(1));
    EXPECT_EQ(page(1, "Android_c")["rec"]["current"], Value(0));

    EXPECT_EQ(mark("Android_a", "no_such_event").status, 404);
    EXPECT_EQ(mark("", event).status, 400);
    EXPECT_EQ(post("/event_op", {{"op", "unmark"}, {"event_id", event}, {"gc_id", "Android_a"}}).status, 400);
    // The three refused marks above must leave the count at 3.
    EXPECT_EQ(page(1)["list"].asList()[1]["completed_count"], Value(3));
}

TEST_F(EventsTest, TheArenaStoreSellsItsRecipes) {
    const Value recipes = get("/craft", {{"gc_id", "Android_a"}, {"store", "arena"}}).json();
    // Without this check an empty store would pass, as the loop would have nothing to test.
    ASSERT_FALSE(recipes.asList().empty());
    for (const Value& recipe : recipes.asList()) {
        EXPECT_FALSE(recipe["item_id"].toText().empty());
        EXPECT_NE(recipe["material"].toText().find("arena_badge:"), std::string::npos);
    }
    // A store that does not exist is 404, while a request that names no store is 400.
    EXPECT_EQ(get("/craft", {{"gc_id", "Android_a"}, {"store", "moon"}}).status, 404);
    EXPECT_EQ(get("/craft", {{"gc_id", "Android_a"}}).status, 400);
}

TEST_F(EventsTest, TheItemsAndCareersThatEventsBringAreWholeRecordsWithTheirTexts) {
    const Value item = get("/get_item", {{"id", "reeve_lantern"}}).json();
    EXPECT_EQ(item["id"], Value("reeve_lantern"));
    EXPECT_EQ(item["category"], Value("equipment"));
    for (const std::string_view code : LANGUAGE_CODES) {
        // The texts are keyed first by the text's name and then by language code.
        EXPECT_FALSE(item["lang"]["item.reeve_lantern.name"][code].toText().empty()) << code;
    }
    const Value career = get("/get_career", {{"id", "m_drowned_reeve"}}).json();
    EXPECT_EQ(career["id"], Value("m_drowned_reeve"));
    EXPECT_FALSE(career["sprite"].toText().empty());
    EXPECT_TRUE(career["max_hp"].isNumber());
}

}  // namespace
}  // namespace gm
