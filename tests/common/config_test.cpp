// The cipher, the files that may be enciphered, the build configuration and the log that it switches.
#include "common/core_fixture.h"

namespace gm {
namespace {

using testing::ContainsRegex;
using testing::HasSubstr;
using testing::Not;
using ConfigTest = CoreFixture;

TEST(CipherTest, TheKeySlipsOnAfterEachRound) {
    const Cipher cipher("ABCDEFGHIJKLM", 0);
    // The key is added to the text byte by byte, so zero bytes show the key letters in the order
    // they are used.
    EXPECT_EQ(cipher.encode(std::string(40, '\0')), "ABCDEFGHIJKLABCDEFGHIJKLMBCDEFGHIJKLMACD");
    // The second argument is added as well: 255 + 65 + 200 = 520, which leaves 8 in a byte.
    EXPECT_EQ(Cipher("A", 200).encode("\xFF"), "\x08");

    std::string everyByte;
    // The cast keeps the low byte, so the text runs through all 256 values fifteen times and then
    // 160 more.
    for (int i = 0; i < 4000; ++i) everyByte += static_cast<char>(i);
    EXPECT_EQ(Cipher().fromNzText(Cipher().toNzText(everyByte)), everyByte);
}

// An iPhone reads the apple column, Android the google one, and any other platform here the
// default. An empty column also falls back to the default, so Android gets "d" for id. The three
// rows also store the file as plain JSON, behind a byte order mark, and enciphered.
TEST_F(ConfigTest, EachStoreReadsItsOwnColumnOfAFileInAnyForm) {
    const std::string json = R"({"on": {"type": "Bool", "default": "TRUE", "apple": "", "google": "false"},
                                 "id": {"type": "string", "default": "d", "apple": "a", "google": ""}})";
    for (const auto& [platform, stored, isOn, id] :
         std::vector<std::tuple<std::string, std::string, bool, std::string>>{
             {"iPhone OS", json, true, "a"},
             {"Android", "\xEF\xBB\xBF" + json, false, "d"},
             {"Linux", enc.toNzText(json), true, "d"}}) {
        putFile(ownResources / "dat/cfgex.jsn", stored);
        const BuildConfig config(DataFiles(ownResources), Device{.platformName = platform});
        EXPECT_EQ(config["on"], Value(isOn)) << platform;
        EXPECT_EQ(config.text("id"), id) << platform;
    }
}

TEST_F(ConfigTest, ABadFileIsNamedAndNoPathLeavesTheFolder) {
    // Builds the configuration anew at each call, since it is the constructor that throws.
    const auto load = [&] { BuildConfig(DataFiles(ownResources), device); };
    EXPECT_THAT(load, testing::ThrowsMessage<Error>(HasSubstr("dat/cfgex.jsn: the file is missing")));
    // JSON that breaks off, a list instead of a table, and an entry that is a bare number instead
    // of a table.
    for (const char* bad : {"{", "[1]", R"({"ver": 1})"}) {
        putFile(ownResources / "dat/cfgex.jsn", bad);
        EXPECT_THAT(load, testing::ThrowsMessage<Error>(HasSubstr("dat/cfgex.jsn"))) << bad;
    }
    // The file does exist one folder above the resources, so an empty answer can only come from
    // refusing the path.
    putFile(home.path() / "outside", "1");
    EXPECT_FALSE(DataFiles(ownResources).getResString("../outside"));
}

TEST_F(ConfigTest, TheServerCanBeMovedOrRemoved) {
    cfg.setServer("https://moor.example:1/game/");
    EXPECT_EQ(cfg.text("conn.get_item"), "https://moor.example:1/game/get_item?id={id}");
    // An empty server empties the connection addresses, while the policy page keeps its own.
    cfg.setServer("");
    EXPECT_EQ(cfg.text("conn.uploaded_path"), "");
    EXPECT_NE(cfg.text("policy_url"), "");
}

TEST_F(ConfigTest, ErrorsNameTheirFileOnceAndCutDeepRecords) {
    log.error("first", Value(), 3);
    log.error(Record{{"a", Record{{"shown", "x"}, {"b", Record{{"hidden", 1}}}}}});
    // The second error follows as a bare "Line", because the file name is written only when it was
    // not just named.
    EXPECT_THAT(console, ContainsRegex("^\nconfig_test.cpp\nLine[0-9]+: first\tnil\t3\t\nLine"));
    EXPECT_THAT(console, HasSubstr("\n           [shown] => \"x\"\n"));
    EXPECT_THAT(console, HasSubstr("more than 3 level"));
    EXPECT_THAT(console, Not(HasSubstr("hidden")));
    // The file ends its lines with \r\n, the console with \n.
    EXPECT_THAT(*readFile(folders.documents / "error.log"), HasSubstr(": first\tnil\t3\t\r\n"));

    EXPECT_FALSE(readFile(folders.documents / "debug.log"));
    cfg.set("debug", true);
    cfg.set("debuglog", true);
    // The flags are set before this Log is built, and building it is what writes the opening line.
    const Log debugging(cfg, device, folders.documents, clock, {});
    EXPECT_THAT(*readFile(folders.documents / "debug.log"), testing::StartsWith("logstart:"));
}

}  // namespace
}  // namespace gm
