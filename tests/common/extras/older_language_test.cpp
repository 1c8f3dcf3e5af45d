/*
 * Checks how a language code is chosen, which files are then layered, and how placeholders in the
 * found text are filled. The fixture writes small language files into its own resource folder, and
 * each test calls init() afterwards, again after any change to the device or the settings.
 */
#include "common/extras/mgr_langbak.h"

#include <gmock/gmock.h>

#include "base/error.h"
#include "common/core_fixture.h"

namespace gm {
namespace {

using testing::ElementsAre;

class ExtrasOlderLanguage : public CoreFixture {
protected:
    ExtrasOlderLanguage() {
        putFile(ownResources / "lang/lang.jsn",
                R"({"coin": "coins", "two": "{1} and {2}", "named": "{who} at {where}"})");
        putFile(ownResources / "lang/clang.jsn", R"({"lamp": "lamp<br>lit"})");
        putFile(ownResources / "lang/clang_zh.jsn", R"({"coin": "金币"})");
    }

    OlderLanguage language{DataFiles(ownResources), settings, device, log};
};

TEST_F(ExtrasOlderLanguage, ChoosesTheDevicesLanguageByItsCode) {
    struct Case {
        std::string device, code;
    };
    // Codes come out in lower case, and an empty device language falls back to zh-hans.
    for (const Case& c : {Case{"zh-Hans-CN", "zh"}, Case{"Chinese (Simplified, PRC)", "zh"},
                          Case{"zh-Hant_HK", "zh-hant_cn"}, Case{"EN", "en"}, Case{"", "zh-hans"}}) {
        device.language = c.device;
        language.init();
        EXPECT_EQ(language.getLang(), c.code) << c.device;
    }
    device.language = "zh-Hans-CN";
    language.init();
    // Later files win: "coin" is in the first and the last, so the last one's text is returned.
    EXPECT_THAT(language.files(),
                ElementsAre("lang/lang.jsn", "lang/clang.jsn", "lang/lang_zh.jsn", "lang/clang_zh.jsn"));
    EXPECT_EQ(language.getString("coin"), "金币");
    // The setting outranks the device, which still says Chinese. The fixture has no file for ja,
    // so "coin" comes from the base file.
    settings.set("lang", "JA");
    language.init();
    EXPECT_EQ(language.getLang(), "ja");
    EXPECT_EQ(language.getString("coin"), "coins");
}

TEST_F(ExtrasOlderLanguage, FillsPlaceholdersOnceAndLiterally) {
    language.init();
    EXPECT_EQ(language.getString("lamp"), "lamp\nlit");
    EXPECT_EQ(language.getString("missing"), "");
    // A placeholder without a value stays in the text as written.
    EXPECT_EQ(language.getString("two", {5}), "5 and {2}");
    EXPECT_EQ(language.getString("two", {"{2}%", "$1"}), "{2}% and $1");  // not filled in turn
    EXPECT_EQ(language.getString("named", Record{{"who", "Wren"}, {"where", "{who}"}}), "Wren at {who}");
    // Given several keys, the first that exists is used.
    EXPECT_EQ(language.getString(std::vector<std::string>{"missing", "two"}, {1, 2}), "1 and 2");
    EXPECT_EQ(language.getString(std::vector<std::string>{"missing"}), "");
    EXPECT_EQ(language._getString("coin"), "coins");
    EXPECT_TRUE(language.stringExists("lamp"));
}

TEST_F(ExtrasOlderLanguage, AMalformedFileFailsTheLoad) {
    putFile(ownResources / "lang/clang.jsn", "{broken");
    EXPECT_THROW(language.init(), Error);
}

}  // namespace
}  // namespace gm
