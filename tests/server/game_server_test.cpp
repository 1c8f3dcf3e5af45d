// Starting, stopping and logging.
#include <mutex>

#include "server/server_test.h"

namespace gm {
namespace {

TEST(GameServerTest, ListensOnLoopbackOnAFreePortAndStopsTwiceHarmlessly) {
    ScratchFolder data;
    // No port is given here, so the tests below read back the number that the server took. A fixed
    // one could collide with another process on the machine.
    GameServer server(ServerOptions{.data = data.path()});
    EXPECT_GT(server.port(), 0);
    EXPECT_EQ(server.url(), fmt::format("http://127.0.0.1:{}", server.port()));
    EXPECT_EQ(Player(server.port()).get("/touch").status, 200);
    // The running server still holds the port, so a second one that asks for the same number has
    // to throw from its constructor.
    EXPECT_THROW(GameServer(ServerOptions{.port = server.port(), .data = data.path()}), Error);
    server.stop();
    server.stop();
    // Status 0 stands for no HTTP answer at all, unlike an error status, which would mean that
    // something still listens.
    EXPECT_EQ(Player(server.port()).get("/touch").status, 0);
}

TEST(GameServerTest, TheLogNamesRequestsButNoSecretAndNoParameter) {
    ScratchFolder data;
    std::mutex mutex;
    std::vector<std::string> lines;
    ServerOptions options = testServerOptions(data.path());
    options.log = [&](std::string_view line) {
        const std::lock_guard lock(mutex);
        lines.emplace_back(line);
    };
    // Declared after the mutex and the lines, so it is destroyed before them. The log function
    // holds references to both.
    GameServer server(std::move(options));
    Player player(server.port());
    const std::string key(TEST_ADMIN_KEY);
    player.get("/cloud_get", {{"appid", "1"}, {"gc_id", "Android_secretive"}, {"pswd", "wisper"}});
    player.get("/cloud_get", {{"appid", "1"}, {"gc_id", "Android_secretive"}, {"pswd", "guessed"}});
    player.post("/msgboard_op", {{"op", "del"}, {"gc_id", "DEVELOPER"}, {"msg_id", "1"}, {"admin_key", key}});
    player.post("/msgboard_op", {{"op", "del"}, {"gc_id", "DEVELOPER"}, {"msg_id", "x"}, {"admin_key", key}});
    server.stop();

    const std::lock_guard lock(mutex);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "GET /cloud_get 200");
    EXPECT_EQ(lines[1], "GET /cloud_get 403");
    // "secretive" is a piece of the player's id, so an id counts as a parameter too and must stay
    // out of the log.
    for (const std::string& line : lines) {
        for (const std::string_view secret : {std::string_view(key), std::string_view("wisper"),
                                              std::string_view("guessed"), std::string_view("secretive")}) {
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
        }
    }
}

}  // namespace
}  // namespace gm
