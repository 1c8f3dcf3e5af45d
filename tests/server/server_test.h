// A fresh server on loopback and a client that speaks to it as the game does.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include "base/json.h"
#include "server/game_server.h"
#include "support/scratch_folder.h"

namespace gm {

inline constexpr std::string_view TEST_ADMIN_KEY = "moor-admin";
inline constexpr std::string_view TEST_CLOUD_PASSWORD = "wisper";

using Params = std::vector<std::pair<std::string, std::string>>;

/// The answer to one request.
struct Answer {
    int status = 0;  ///< 0 when no answer came.
    std::string body;

    Value json() const { return decodeJson(body); }
};

/// A client of its own, as each player has; usable from any one thread.
class Player {
public:
    explicit Player(int port) : client_("127.0.0.1", port) {
        client_.set_keep_alive(true);
        client_.set_tcp_nodelay(true);
    }

    Answer get(const std::string& path, const Params& params = {});
    /// Form-encoded, as the game's POST requests are.
    Answer post(const std::string& path, const Params& params = {});
    /// A raw body with the parameters in the address, as the game's uploads are.
    Answer upload(const std::string& path, const Params& params, const std::string& body,
                  const std::string& filename = "settings.jsn");

private:
    httplib::Client client_;
};

ServerOptions testServerOptions(const Path& data);

class ServerTest : public ::testing::Test {
protected:
    /// Makes the options for the scratch data folder.
    explicit ServerTest(ServerOptions (*options)(const Path& data) = testServerOptions)
        : server_(options(data_.path())), player_(server_.port()) {}

    Answer get(const std::string& path, const Params& params = {}) { return player_.get(path, params); }
    Answer post(const std::string& path, const Params& params = {}) { return player_.post(path, params); }
    Answer upload(const std::string& path, const Params& params, const std::string& body,
                  const std::string& filename = "settings.jsn") {
        return player_.upload(path, params, body, filename);
    }

    ScratchFolder data_;
    GameServer server_;
    Player player_;
};

}  // namespace gm
