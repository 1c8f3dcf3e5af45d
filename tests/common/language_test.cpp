#include "base/json.h"
#include "common/core_fixture.h"
#include "common/mgr_lang.h"

namespace gm {
namespace {

class LanguageTest : public CoreFixture {
protected:
    LanguageTest() {
        putFile(
            ownResources / "lang/lang_default.jsn",
            R"({"coin": "coins", "two": "{1}<br>{2}", "named": "{who} has {coin}", "ping": "a{pong}", "pong": "b{ping}"})");
        putFile(ownResources / "lang/lang_ja.jsn", R"({"coin": "金貨"})");
        language.init();
    }

    void choose(const char* code) {
        settings.set("lang", code);
        language.init();
    }

    Language language{DataFiles(ownResources), settings, folders.temp, "en"};
};

TEST_F(LanguageTest, FillsValuesThenExpandsKeys) {
    EXPECT_EQ(language.getString("two", {3, false}), "3\nfalse");
    EXPECT_EQ(language.getString("two", {"5%"}), "5%\n[...]");
    EXPECT_EQ(language.getString("two", {"{coin} {coin}", "{"}), "coins coins\n{");
    EXPECT_EQ(language.getString("nothing"), "[...]");
    EXPECT_EQ(language.getFirstString({"nothing", "coin"}), "coins");
    EXPECT_EQ(language.getFirstString({"nothing"}), "");
    choose("ja");
    EXPECT_EQ(language.getString("named", Record{{"who", "Rowan"}}), "Rowan has 金貨");
}

TEST_F(LanguageTest, ServerTextsFillGapsAndAreKept) {
    language.extend(decodeJson(R"({"hat": {"en": "Hat", "ja": "帽<br>子"}, "coin": {"en": "cash"}})"));
    language.save();
    language.extend(decodeJson(R"({"hat": {"ja": "unsaved"}})"));
    EXPECT_EQ(language.getString("coin"), "coins");
    choose("ja");
    EXPECT_EQ(language.getString("hat"), "帽\n子");
    choose("ko");
    EXPECT_EQ(language.getString("hat"), "[...]");
    putFile(folders.temp / "extend_lang.jsn", "{broken");
    choose("en");
    EXPECT_EQ(language.getString("hat"), "[...]");
}

TEST_F(LanguageTest, ExpansionEndsWhateverTheServerSends) {
    EXPECT_EQ(language.getString("ping"), "ab[...]");
    for (int i = 0; i < 100; ++i) {
        const std::string text = fmt::format("{{k{0}}}{{k{0}}}{{k{0}}}{{k{0}}}", i + 1);
        language.extend(Record{{fmt::format("k{}", i), Record{{"en", text}}}});
    }
    EXPECT_LT(language.getString("k0").size(), 100'000);
}

}  // namespace
}  // namespace gm
