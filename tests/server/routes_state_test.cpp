// The launch report, the start-up state, cloud saves and server items.
#include "server/server_test.h"

namespace gm {
namespace {

using ::testing::UnorderedElementsAre;

using StateTest = ServerTest;

// Gives the top-level keys only, so that a test can demand an exact set, where one key too many
// fails as well as one missing.
std::vector<std::string> keysOf(const Value& record) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : record.asRecord()) keys.push_back(key);
    return keys;
}

TEST_F(StateTest, TouchSendsOnlyTheTimeTheSendersVersionAndAdvertsWithoutInterstitials) {
    const Answer answer = get("/touch", {{"ver", "3"}, {"gc_id", "Android_a"}, {"lang", "en"}});
    ASSERT_EQ(answer.status, 200);
    const Value reply = answer.json();
    EXPECT_THAT(keysOf(reply),
                UnorderedElementsAre("svr_time", "ver", "update_url", "ad", "ad_rewarded", "ad_interstitial"));
    // The version is sent as the text "3" and comes back as a number.
    EXPECT_EQ(reply["ver"], Value(3));
    EXPECT_EQ(reply["ad_rewarded"], Value(true));
    EXPECT_EQ(reply["ad_interstitial"], Value(false));
    EXPECT_FALSE(reply["ad"].toText().empty());
    EXPECT_GT(reply["svr_time"].asNumber(), 1.7e9);
}

TEST_F(StateTest, RemoteStateIsAnObjectAndTellsABannedPlayer) {
    const Answer fine = post("/remote_state", {{"gc_id", "Android_a"}, {"gc_name", "Ann"}, {"country", ""}});
    ASSERT_EQ(fine.status, 200);
    // A player who is not banned gets an empty object and not an empty body, so the reply can
    // still be decoded as JSON.
    EXPECT_EQ(fine.body, "{}");
    const Answer banned = post("/remote_state", {{"gc_id", "Android_banned"}, {"gc_name", "Bad"}});
    EXPECT_EQ(banned.json()["ret"], Value("2"));
}

TEST_F(StateTest, CloudGetGivesAnEmptyReplyUntilASaveArrivesThenItsBytesUnchanged) {
    const Params ann = {{"appid", "1"}, {"gc_id", "Android_a"}, {"ver", "1"}};
    Params annGet = ann;
    annGet.emplace_back("pswd", TEST_CLOUD_PASSWORD);
    const Answer none = get("/cloud_get", annGet);
    // Having no save yet is not an error: the status is 200 and the body is empty.
    EXPECT_EQ(none.status, 200);
    EXPECT_EQ(none.body, "");

    // The length is given because the text holds zero bytes. Without it the string would end at
    // the first one, after 14 bytes: 12 of JSON and the line break's 2. The zero, 0xff and zero
    // that follow make 17.
    const std::string save = std::string("{\"team\": []}\r\n\0\xff\0", 17);
    EXPECT_EQ(upload("/cloud_sync", ann, save).status, 200);
    EXPECT_EQ(get("/cloud_get", annGet).body, save);
    // A second upload replaces the first one whole.
    EXPECT_EQ(upload("/cloud_sync", ann, "second").status, 200);
    EXPECT_EQ(get("/cloud_get", annGet).body, "second");

    // Each app and each player has a copy of its own, whatever the id looks like.
    EXPECT_EQ(get("/cloud_get", {{"appid", "2"}, {"gc_id", "Android_a"}, {"pswd", "wisper"}}).body, "");
    EXPECT_EQ(upload("/cloud_sync", {{"appid", "1"}, {"gc_id", "../../x"}}, "odd").status, 200);
    EXPECT_EQ(get("/cloud_get", {{"appid", "1"}, {"gc_id", "../../x"}, {"pswd", "wisper"}}).body, "odd");
    EXPECT_EQ(get("/cloud_get", annGet).body, "second");
}

TEST_F(StateTest, CloudGetWithTheWrongPasswordIsForbidden) {
    EXPECT_EQ(upload("/cloud_sync", {{"appid", "1"}, {"gc_id", "Android_a"}}, "mine").status, 200);
    // Empty, one letter short, one letter long and in capitals: the password must match exactly.
    for (const std::string password : {"", "wispe", "wisperr", "WISPER"}) {
        const Answer answer = get("/cloud_get", {{"appid", "1"}, {"gc_id", "Android_a"}, {"pswd", password}});
        EXPECT_EQ(answer.status, 403) << password;
        // The refusal must not carry any of the save along.
        EXPECT_EQ(answer.body.find("mine"), std::string::npos);
    }
}

class StateWithoutPasswordTest : public ServerTest {
protected:
    // Sets only the data folder, so the server has no cloud password, no admin key and no banned
    // players. The lambda captures nothing, as it has to turn into the plain function pointer that
    // ServerTest takes.
    StateWithoutPasswordTest() : ServerTest([](const Path& data) { return ServerOptions{.data = data}; }) {}
};

TEST_F(StateWithoutPasswordTest, AServerWithoutACloudPasswordHandsOutNoSave) {
    EXPECT_EQ(upload("/cloud_sync", {{"appid", "1"}, {"gc_id", "Android_a"}}, "mine").status, 200);
    // An empty password must not count as equal to the one that was never set.
    EXPECT_EQ(get("/cloud_get", {{"appid", "1"}, {"gc_id", "Android_a"}, {"pswd", ""}}).status, 403);
    EXPECT_EQ(get("/cloud_get", {{"appid", "1"}, {"gc_id", "Android_a"}, {"pswd", "wisper"}}).status, 403);
}

TEST_F(StateTest, UnknownItemsAndCareersAreNotFound) {
    EXPECT_EQ(get("/get_item", {{"id", "no_such_item"}}).status, 404);
    EXPECT_EQ(get("/get_career", {{"id", "no_such_career"}}).status, 404);
    // A request without an id is 400, unlike an id that nothing has.
    EXPECT_EQ(get("/get_item").status, 400);
}

// "UPLOAD" is not an HTTP method: it picks the upload helper, which posts a raw body. In the test
// below, anything but GET and POST goes that way.
struct BadRequest {
    std::string method, path;
    Params params;
    int status;
};

TEST_F(StateTest, BadRequestsAreRefusedWithAReasonAndChangeNothing) {
    // One byte more than 2 MiB, 2097153 in all, which must get 413.
    const std::string big(2 * 1024 * 1024 + 1, 'x');
    // DEVELOPER is refused both without a key and with a wrong one. An id of 129 characters and
    // one that ends in a line break are malformed, hence 400 and not 403.
    const std::vector<BadRequest> requests = {
        {"POST", "/remote_state", {}, 400},
        {"POST", "/remote_state", {{"gc_id", "DEVELOPER"}}, 403},
        {"POST", "/remote_state", {{"gc_id", "DEVELOPER"}, {"admin_key", "guess"}}, 403},
        {"POST", "/remote_state", {{"gc_id", std::string(129, 'a')}}, 400},
        {"POST", "/remote_state", {{"gc_id", "Android_a\n"}}, 400},
        {"UPLOAD", "/cloud_sync", {{"appid", "1"}}, 400},
        {"UPLOAD", "/cloud_sync", {{"gc_id", "Android_a"}}, 400},
        {"UPLOAD", "/cloud_sync", {{"appid", "1"}, {"gc_id", "DEVELOPER"}}, 403},
        {"GET", "/cloud_get", {{"appid", "1"}, {"pswd", "wisper"}}, 400},
    };
    for (const BadRequest& request : requests) {
        const Answer answer = request.method == "GET"    ? get(request.path, request.params)
                              : request.method == "POST" ? post(request.path, request.params)
                                                         : upload(request.path, request.params, "a save");
        EXPECT_EQ(answer.status, request.status) << request.path << " " << answer.body;
        EXPECT_FALSE(answer.body.empty()) << request.path;
    }
    EXPECT_EQ(upload("/cloud_sync", {{"appid", "1"}, {"gc_id", "Android_a"}}, big).status, 413);
    EXPECT_EQ(upload("/cloud_sync", {{"appid", "1"}, {"gc_id", "Android_a"}}, "").status, 400);
    // Still empty after all the refused uploads, so none of them stored a save for this player.
    EXPECT_EQ(get("/cloud_get", {{"appid", "1"}, {"gc_id", "Android_a"}, {"pswd", "wisper"}}).body, "");
    EXPECT_EQ(get("/cloud_get", {{"appid", "1"}, {"gc_id", "DEVELOPER"}, {"pswd", "wisper"}}).status, 403);
}

TEST_F(StateTest, TheAdministratorMayUseTheIdDeveloper) {
    // The admin key goes with both the upload and the fetch. The fetch needs the cloud password as
    // well.
    const Params developer = {{"appid", "1"}, {"gc_id", "DEVELOPER"}, {"admin_key", std::string(TEST_ADMIN_KEY)}};
    EXPECT_EQ(upload("/cloud_sync", developer, "gm").status, 200);
    Params fetch = developer;
    fetch.emplace_back("pswd", TEST_CLOUD_PASSWORD);
    EXPECT_EQ(get("/cloud_get", fetch).body, "gm");
}

TEST_F(StateTest, OnlyTheGamesEndpointsAnswerAndWhatTheLibraryRefusesHasAReasonToo) {
    // /remote_state answers only to POST and /touch only to GET, so the wrong method is 404 just
    // like an unknown path.
    for (const Answer& answer : {get("/"), get("/remote_state", {{"gc_id", "Android_a"}}), post("/touch")}) {
        EXPECT_EQ(answer.status, 404);
        EXPECT_FALSE(answer.body.empty());
    }
    // 9 MiB, far above the save of just over 2 MiB tested earlier, and it must still get a 413
    // with a body.
    const Answer huge = upload("/cloud_sync", {{"appid", "1"}, {"gc_id", "Android_a"}}, std::string(9 << 20, 'x'));
    EXPECT_EQ(huge.status, 413);
    EXPECT_FALSE(huge.body.empty());
}

}  // namespace
}  // namespace gm
