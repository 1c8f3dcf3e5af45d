// The cloud copy of the save: what follows each kind of download, against a server on loopback.
#include <filesystem>

#include "base/file.h"
#include "common/mgr_settings.h"
#include "game/mgr_game.h"
#include "platform/folders.h"
#include "platform/platform.h"
#include "support/game_test.h"
#include "support/loopback_server.h"

namespace gm {
namespace {

using testing::Contains;
using testing::Not;

// A download and what has to follow it; uploads tells whether /cloud_sync is called and the done
// callback runs.
struct Sync {
    const char* name;
    LoopbackServer::Answer download;
    bool hasLeftover = false;  ///< A copy of an earlier upload that failed lies in the temporary folder.
    bool uploads = false;
};

class CloudSaveTest : public WithLoopbackServer, public GameTest, public testing::WithParamInterface<Sync> {
protected:
    // Uploads are accepted unless a test sets another answer.
    CloudSaveTest() : GameTest(options()) { server.answer("/cloud_sync", {200, "ok"}); }

    LaunchOptions options() { return {.server = server.url}; }
    Path tempCopy() { return app().platform.folders().temp / SETTINGS_FILE; }

    Lifetime lifetime;
};

// A missing copy, an unreadable one or one with an older sync_ver lets the upload go ahead. After
// a 500, a 403 or a newer copy nothing is sent, so what the server may hold is not overwritten.
TEST_P(CloudSaveTest, UploadsOnlyWhenTheCloudCopyIsKnown) {
    const Sync& sync = GetParam();
    server.answer("/cloud_get", sync.download);
    if (sync.hasLeftover) {
        // The leftover must decide nothing: with it there, a 404 still uploads and a 500 still
        // does not.
        ASSERT_TRUE(writeFileAtomically(tempCopy(), R"({"sync_ver": 1})"));
    }

    bool isDone = false;
    ASSERT_TRUE(app().mgr_game.update(lifetime, [&] { isDone = true; }));
    untilRepliesArrive();
    // The upload is a second request made after the first reply, so replies are awaited twice,
    // with time between them.
    wait(100);
    untilRepliesArrive();

    EXPECT_EQ(isDone, sync.uploads);
    if (sync.uploads) {
        EXPECT_THAT(server.paths(), Contains("/cloud_sync"));
        // A finished upload leaves no temporary copy behind, not even one from before.
        EXPECT_FALSE(std::filesystem::exists(tempCopy()));
    } else {
        EXPECT_THAT(server.paths(), Not(Contains("/cloud_sync")));
    }
}

INSTANTIATE_TEST_SUITE_P(Downloads, CloudSaveTest,
                         testing::Values(Sync{"NoCopyYet", {404, ""}, true, true},
                                         Sync{"ServerError", {500, "<html>oops</html>"}, true, false},
                                         Sync{"Refused", {403, ""}, false, false},
                                         Sync{"Blank", {200, ""}, false, true},
                                         Sync{"NotARecord", {200, "<html>not a save</html>"}, false, true},
                                         Sync{"OlderCopy", {200, R"({"sync_ver": 0})"}, false, true},
                                         Sync{"NewerCopy", {200, R"({"sync_ver": 1000000})"}, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A plain test on the parameterised fixture, so GetParam has no value here. upload is called
// directly, without update before it.
TEST_F(CloudSaveTest, AFailedUploadCallsNothing) {
    server.answer("/cloud_sync", {500, ""});
    bool isDone = false;
    app().mgr_game.upload(lifetime, [&] { isDone = true; });
    untilRepliesArrive();
    EXPECT_FALSE(isDone);
    EXPECT_THAT(server.paths(), Contains("/cloud_sync"));
}

}  // namespace
}  // namespace gm
