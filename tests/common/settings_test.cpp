/*
 * Exercises the settings store on real files: how values convert, when a requested save is
 * written, and what is on disk after a failed write, a killed process or a download. The tests
 * change values through settings, let the fixture's clock run or call saveNow, and then read the
 * file back through onDisk, past the store's own memory. A successful write raises sync_ver by
 * one, so the number tells how many saves happened and which of two copies is newer.
 */
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "base/json.h"
#include "base/random.h"
#include "common/core_fixture.h"

namespace gm {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

/// While it lives, no file of this process can grow beyond a few bytes.
class FullDisk {
public:
    // With SIGXFSZ ignored, an oversized write fails with an error; by default the signal would
    // end the test process.
    FullDisk() : handler_(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &before_);
        // Just the soft limit drops to 8 bytes. The hard limit stays, because an unprivileged
        // process could not raise it again in the destructor.
        const rlimit tiny{8, before_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &tiny);
    }
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, handler_);
    }

private:
    void (*handler_)(int);
    rlimit before_{};
};

class SettingsTest : public CoreFixture {
protected:
    // A missing file reads as empty text, which decodes to an absent value.
    Value onDisk() const { return decodeJson(enc.fromNzText(readFile(saveFile).value_or(""))); }

    Path saveFile = folders.documents / "settings.jsn";
    Path cloudCopy = folders.temp / "settings.jsn";
};

TEST_F(SettingsTest, ReadsValuesOfOtherKinds) {
    struct Case {
        Value stored;
        int asInt;
        bool asBool;
        std::string asText;
    };
    for (const Case& c : std::vector<Case>{{"12", 12, false, "12"},
                                           {"abc", 0, false, "abc"},
                                           {true, 0, true, "true"},
                                           {2, 2, true, "2"},
                                           {0, 0, false, "0"},
                                           {"True", 0, true, "True"},
                                           {"tRUE", 0, false, "tRUE"},
                                           {{}, 0, false, ""}}) {
        settings.set("k", c.stored);
        EXPECT_EQ(std::tuple(settings.getInt("k"), settings.getBool("k"), settings.getStr("k")),
                  std::tuple(c.asInt, c.asBool, c.asText));
    }
    // Reading turns the text 12 into 12, but setInt stores 0 for the text 5. incInt takes 2.5 as 2
    // and a missing key as 0.
    settings.setInt("k", "5");
    EXPECT_EQ(settings.get("k"), Value(0));
    settings.set("k", "2.5");
    settings.incInt("k");
    settings.incInt("absent");
    EXPECT_EQ(std::pair(settings.get("k"), settings.get("absent")), std::pair(Value(3), Value(1)));
}

TEST_F(SettingsTest, ARequestThatComesTooSoonIsWrittenASecondLater) {
    settings.init();
    run(1500);
    EXPECT_TRUE(onDisk().isAbsent());
    settings.set("coin", 1);
    run(300);
    // The first request was written within 300 ms, with coin 1. This one comes too soon after it,
    // so 600 ms later the file still holds 1, and the delayed write brings sync_ver to 2.
    settings.set("coin", 2);
    run(600);
    EXPECT_EQ(onDisk()["coin"], Value(1));
    run(3000);
    EXPECT_EQ(onDisk(), Value(Record{{"coin", 2}, {"launchTimes", 1}, {"sync_ver", 2}}));
}

TEST_F(SettingsTest, SurvivesBothStoredForms) {
    const Value team = List{Record{{"name", "a, \"b\"\r\n灰"}}, 2.5};
    for (const bool isDebug : {false, true}) {
        cfg.set("debug", isDebug);
        settings.edit("team") = team;
        ASSERT_TRUE(settings.saveNow());
        EXPECT_THAT(*readFile(saveFile), StartsWith(isDebug ? "{" : "nz"));
        settings.clear();
        settings.load();
        EXPECT_EQ(settings.get("team"), team);
    }
    EXPECT_THAT(*readFile(saveFile), HasSubstr("\"sync_ver\": 2,\r\n"));
}

TEST_F(SettingsTest, AnUnreadableSaveIsSetAsideButABlankOneIsNoFault) {
    // Valid JSON that is not an object counts as unreadable too. The old bytes must be found in
    // the .bad file once the next save has taken their place.
    for (const std::string bytes : {"{\"coin\": 1", "[1]", "[]", "7", "null", "nz?!"}) {
        alerts.clear();
        putFile(saveFile, bytes);
        settings.load();
        EXPECT_THAT(alerts, testing::ElementsAre(StartsWith("Saved file load failed\r\n"))) << bytes;
        ASSERT_TRUE(settings.saveNow());
        EXPECT_EQ(readFile(folders.documents / "settings.jsn.bad"), bytes);
    }
    alerts.clear();
    putFile(saveFile, " \r\n");
    settings.load();
    EXPECT_TRUE(alerts.empty());
}

TEST_F(SettingsTest, AFullDiskKeepsTheOldSaveAndTheRequest) {
    settings.init();
    settings.set("coin", 1);
    ASSERT_TRUE(settings.saveNow());
    {
        const FullDisk full;
        settings.set("coin", 2);
        run(2000);
    }
    EXPECT_EQ(onDisk()["coin"], Value(1));
    // A failed save uses up no number, so sync_ver stays 1. The request survives as well: once the
    // limit is lifted, 120 ms are enough for the write, without another set.
    EXPECT_EQ(settings.getInt("sync_ver"), 1);
    run(120);
    EXPECT_EQ(onDisk()["coin"], Value(2));
    EXPECT_EQ(onDisk()["sync_ver"], Value(2));
}

TEST_F(SettingsTest, AWriterKilledAtAnyMomentLeavesAWholeSave) {
    constexpr int KILLS = 100;
    // The letter follows from the generation, 1 giving b and 26 giving a, so a file that mixed two
    // saves would hold a padding that does not fit its sync_ver.
    const auto padding = [](int generation) { return std::string(20'000, static_cast<char>('a' + generation % 26)); };
    const auto writeNext = [&] {
        settings.set("padding", padding(settings.getInt("sync_ver") + 1));
        return settings.saveNow();
    };
    ASSERT_TRUE(writeNext());
    Random random(1);
    int generation = 1;
    for (int round = 0; round < KILLS; ++round) {
        const pid_t writer = fork();
        ASSERT_GE(writer, 0);
        // The child works on its own copy of the settings, so the parent learns of its saves from
        // the file alone. _exit ends the child without running the exit handlers it inherited.
        if (writer == 0) {
            while (writeNext()) continue;
            _exit(1);
        }
        usleep(random.rand(20'000));
        kill(writer, SIGKILL);
        waitpid(writer, nullptr, 0);

        settings.load();
        ASSERT_TRUE(alerts.empty());
        ASSERT_GE(settings.getInt("sync_ver"), generation);
        generation = settings.getInt("sync_ver");
        ASSERT_TRUE(settings.getStr("padding") == padding(generation));
        ASSERT_EQ(onDisk()["sync_ver"], Value(generation));
    }
    EXPECT_GT(generation, 1) << "no writer got as far as writing";
}

TEST_F(SettingsTest, OnlyANewerCloudCopyIsOffered) {
    settings.init();
    settings.set("sync_ver", 5);
    int continued = 0, adopted = 0;
    settings.onAdopted.listen(lifetime, [&] { ++adopted; });
    const auto download = [&](std::string_view copy) {
        putFile(cloudCopy, copy);
        return settings.loadFromTemp([&] { ++continued; });
    };

    EXPECT_FALSE(settings.loadFromTemp([&] { ++continued; }));
    EXPECT_THROW(download("<html>"), std::exception);
    // An equal sync_ver is not offered: the copy is deleted and its coin ignored, yet its
    // remote_update is taken over.
    EXPECT_TRUE(download(R"({"sync_ver": 5, "remote_update": "x", "coin": 9})"));
    EXPECT_FALSE(acceptNewerSave);
    EXPECT_FALSE(readFile(cloudCopy));
    EXPECT_EQ(settings.getStr("remote_update"), "x");

    EXPECT_TRUE(download(R"({"sync_ver": 6, "coin": 9})"));
    EXPECT_TRUE(settings.get("coin").isAbsent());
    EXPECT_TRUE(settings.get("remote_update").isAbsent());
    // Accepting replaces the whole record, so launchTimes disappears, and the write that follows
    // turns 6 into 7.
    acceptNewerSave();
    run(1500);
    EXPECT_EQ(onDisk(), Value(Record{{"sync_ver", 7}, {"coin", 9}}));
    EXPECT_EQ(std::pair(continued, adopted), std::pair(1, 1));
}

}  // namespace
}  // namespace gm
