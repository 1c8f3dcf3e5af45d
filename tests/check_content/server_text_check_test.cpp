// The checks of the texts that the server sends in several languages.
#include "check_content/server_text_check.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/json.h"

namespace gm {
namespace {

const std::string EVENTS = "server/data/events.json";
const std::string ITEMS = "server/data/items.json";
const std::string MESSAGES = "server/data/texts.json";

Value json(const std::string& text) {
    return decodeJson(text);
}

/// Six languages of one text, with the Korean one given.
std::string sixWith(const std::string& korean) {
    // The Korean part is spliced in between two other entries, so it must bring its own comma at
    // the end. An empty string leaves the language out and the JSON still valid.
    return R"({"zh-Hans": "第{1}名", "zh-Hant": "第{1}名", "en": "Rank {1}", "ja": "{1}位", )" + korean +
           R"("sp": "Puesto {1}"})";
}

struct Case {
    const char* name;
    // Each is the text of a whole JSON file: messages and items are objects, events is an array.
    std::string messages, events, items;
    std::vector<std::string> problems;

    friend void PrintTo(const Case& check, std::ostream* out) { *out << check.name; }
};

class ServerTextCheckTest : public testing::TestWithParam<Case> {};

TEST_P(ServerTextCheckTest, ReportsEachTextThatDiffersFromEnglish) {
    Content content;
    const Case& given = GetParam();
    // The problems are compared in order, so the texts must come out as messages first, then
    // events, then items.
    for (const Translations& text :
         serverTexts(json(given.messages), json(given.events), json(given.items), json("{}"))) {
        checkTranslations(content, text);
    }
    EXPECT_THAT(content.problems(), testing::ElementsAreArray(given.problems));
}

// An event's title is spread over flat fields, one for each language, while its other texts sit
// under "lang" by key. The raw string stops where sixWith fills in those six languages, and the
// last piece closes the three open brackets.
const std::string COMPLETE_EVENT = R"([{"id": "ev_a", "title_zh-Hans": "甲", "title_zh-Hant": "甲", "title_en": "A",
    "title_ja": "甲", "title_ko": "가", "title_sp": "A", "lang": {"career.m_a": )" +
                                   sixWith(R"("ko": "{1}위", )") + "}}]";

// A title is reported under the event's id, as ev_a.title, and a name under its own key in "lang".
// The second case leaves Korean out of all three files and expects one problem for each text. In
// the third, "순위" has no placeholder and is said to hold none, while "{1}<br>위" keeps {1} but adds
// a line break, which is a difference too.
INSTANTIATE_TEST_SUITE_P(
    Files, ServerTextCheckTest,
    testing::Values(
        Case{"complete",
             R"({"arena.rank": )" + sixWith(R"("ko": "{1}위", )") + "}",
             COMPLETE_EVENT,
             R"({"lamp": {"id": "lamp", "lang": {"item.lamp.name": )" + sixWith(R"("ko": "{1}위", )") + "}}}",
             {}},
        Case{"a language missing from a message, an event's title and an item's name",
             R"({"arena.rank": )" + sixWith("") + "}",
             R"([{"id": "ev_a", "title_zh-Hans": "甲", "title_zh-Hant": "甲", "title_en": "A", "title_ja": "甲",
                 "title_sp": "A"}])",
             R"({"lamp": {"id": "lamp", "lang": {"item.lamp.name": )" + sixWith("") + "}}}",
             {MESSAGES + ": arena.rank: has no text in ko", EVENTS + ": ev_a.title: has no text in ko",
              ITEMS + ": item.lamp.name: has no text in ko"}},
        Case{"a placeholder lost in a monster's name, a line break added to an item's",
             "{}",
             R"([{"id": "ev_a", "title_zh-Hans": "甲", "title_zh-Hant": "甲", "title_en": "A", "title_ja": "甲",
                 "title_ko": "가", "title_sp": "A", "lang": {"career.m_a": )" +
                 sixWith(R"("ko": "순위", )") + "}}]",
             R"({"lamp": {"id": "lamp", "lang": {"item.lamp.name": )" + sixWith(R"("ko": "{1}<br>위", )") + "}}}",
             {EVENTS + ": career.m_a: holds none in ko where English holds {1}",
              ITEMS + ": item.lamp.name: holds a line break, {1} in ko where English holds {1}"}}),
    [](const auto& info) { return std::to_string(info.index); });

}  // namespace
}  // namespace gm
