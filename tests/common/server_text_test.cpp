// What text from the server may become: flags, resource names, cached pictures and addresses.
#include "common/server_text.h"

#include <gtest/gtest.h>

namespace gm {
namespace {

// A code of two ASCII letters gives a path in lower case, so GB leads to gb.png. The last case but
// one is a single accented letter that takes two bytes in UTF-8: the length fits, the bytes do
// not.
TEST(ServerText, FlagsOnlyForTwoAsciiLetters) {
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"aq", "images/flag/aq.png"}, {"GB", "images/flag/gb.png"},   {"", std::nullopt},
        {"a", std::nullopt},          {"fake_country", std::nullopt}, {"..", std::nullopt},
        {"a/", std::nullopt},         {"\xc3\xa9", std::nullopt},     {"a1", std::nullopt},
    };
    for (const auto& [country, flag] : cases) EXPECT_EQ(flagImage(country), flag) << country;
}

// Two dots refuse a name when they form a whole segment: a..b.png passes, images/.. does not.
TEST(ServerText, ResourceNamesStayInside) {
    const std::pair<const char*, bool> cases[] = {
        {"images/bg_arena.png", true},
        {"audio/moor.ogg", true},
        {"a..b.png", true},
        {"", false},
        {"/etc/passwd", false},
        {"../settings.jsn", false},
        {"images/../../x", false},
        {"images\\x.png", false},
        {"C:x.png", false},
        {"images/..", false},
        {"im\nages/x.png", false},
    };
    for (const auto& [name, inside] : cases) EXPECT_EQ(isResourceName(name), inside) << name;
}

// Something must stand before the ending, so .png alone fails, and a.png.jsn fails because .png is
// not its last ending.
TEST(ServerText, PlainPngNames) {
    const std::pair<const char*, bool> cases[] = {
        {"p1_sunset.png", true}, {"a.png", true},      {".png", false},      {"remote_rec.jsn", false},
        {"settings.jsn", false}, {"../a.png", false},  {"dir/a.png", false}, {"a\\b.png", false},
        {".hidden.png", false},  {"a.png.jsn", false}, {"c:a.png", false},
    };
    for (const auto& [name, plain] : cases) EXPECT_EQ(isPlainPngName(name), plain) << name;
}

// Separators, the colon and the leading dot each become one underscore. In ../up the first dot and
// the slash change while the second dot stays, which gives _._up.
TEST(ServerText, FileNamePartsLoseTheirPathCharacters) {
    EXPECT_EQ(fileNamePart("Desktop_rowan"), "Desktop_rowan");
    EXPECT_EQ(fileNamePart("../up/and\\away:now"), "_._up_and_away_now");
    EXPECT_EQ(fileNamePart(""), "");
}

// A web address needs http or https, whatever the case, and the two slashes, so https:a fails.
// Opening allows market addresses as well.
TEST(ServerText, AddressesThatMayBeOpened) {
    EXPECT_TRUE(isOpenableAddress("https://example.org/update"));
    EXPECT_TRUE(isOpenableAddress("market://details?id=x"));
    EXPECT_FALSE(isOpenableAddress("file:///etc/passwd"));
    EXPECT_FALSE(isOpenableAddress("javascript:alert(1)"));
    EXPECT_TRUE(isWebAddress("http://a"));
    EXPECT_TRUE(isWebAddress("HTTPS://a"));
    EXPECT_FALSE(isWebAddress("ftp://a"));
    EXPECT_FALSE(isWebAddress("https:a"));
}

}  // namespace
}  // namespace gm
