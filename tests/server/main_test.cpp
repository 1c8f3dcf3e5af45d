// The server program: its settings file, and killed in the middle of its work, every write that it confirmed.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <set>
#include <thread>

#include "server/server_test.h"

namespace gm {
namespace {

constexpr int WRITERS = 8;
constexpr auto LOAD_BEFORE_KILL = std::chrono::milliseconds(800);

/// gravenmoor-server as a child process, which prints its address on its first line.
class ServerProcess {
public:
    // Returns only when the child has printed its first line, so a constructed object has a port
    // that can be used at once. A child that dies before that makes the constructor fail instead
    // of leaving it waiting.
    ServerProcess(const Path& data, std::vector<std::string> options) {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) fail("no pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        // The program's own path goes first because argv[0] is the program name by convention. The
        // caller's options follow the data folder.
        options.insert(options.begin(), {SERVER_PROGRAM, "--data", data.string()});
        // posix_spawn wants mutable pointers that end with a null. They point into the strings of
        // options, so that vector must not change until the child is started.
        std::vector<char*> arguments;
        for (std::string& option : options) arguments.push_back(option.data());
        arguments.push_back(nullptr);
        const int error = posix_spawn(&pid_, SERVER_PROGRAM, &actions, nullptr, arguments.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // The parent has to give up its copy of the write end. While it is open the pipe never
        // reports its end, and the loop below would wait forever for a child that exited without a
        // line.
        close(pipeEnds[1]);
        if (error != 0) fail("cannot start {}", SERVER_PROGRAM);
        std::string line;
        char c = 0;
        while (read(pipeEnds[0], &c, 1) == 1 && c != '\n') line += c;
        close(pipeEnds[0]);
        const std::size_t colon = line.rfind(':');
        if (colon == std::string::npos) fail("the server printed no address: {}", line);
        port_ = std::stoi(line.substr(colon + 1));
    }
    ~ServerProcess() {
        // Skipped when a test has already stopped the process, as stop() sets pid_ to -1.
        if (pid_ > 0) stop(SIGTERM);
    }
    // A copy would signal and reap the same process a second time.
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    int port() const { return port_; }
    // Waits for the child as well, so on return the process is gone and a new one can open the
    // same data folder. Resetting pid_ matters because kill() with -1 would signal every process
    // that the user may signal.
    void stop(int signal) {
        kill(pid_, signal);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int port_ = 0;
};

struct Confirmed {
    std::vector<std::string> sellers, posts, saves;
};

/// Listings, posts and cloud saves, each by a player of its own, until the server stops answering.
Confirmed writeUntilKilled(int port, int writer, const std::atomic<bool>& isKilled) {
    Player player(port);
    Confirmed confirmed;
    // The flag is read once a round. After the kill the remaining requests of a round get no "1",
    // so they add nothing to the lists.
    for (int n = 0; !isKilled; ++n) {
        // The writer and the round make each id unique, such as Android_w3_17, so every later
        // check can point to one single write.
        const std::string id = fmt::format("Android_w{}_{}", writer, n);
        // Only an answer of "1" counts as confirmed. A write that the kill cut off may or may not
        // be on disk, and the test makes no claim about it.
        if (player.post("/market_new", {{"gc_id", id}, {"item_id", "iron"}, {"price", "5"}}).body == "1") {
            confirmed.sellers.push_back(id);
        }
        // The id is also the text, which is how the post is found again after the restart.
        if (player.post("/msgboard_new", {{"gc_id", id}, {"text", id}}).body == "1") confirmed.posts.push_back(id);
        if (player.upload("/cloud_sync", {{"appid", "1"}, {"gc_id", id}}, "save of " + id).body == "1") {
            confirmed.saves.push_back(id);
        }
    }
    return confirmed;
}

TEST(ServerProgramTest, TakesItsSecretsAndBansFromTheSettingsFileOfItsDataFolder) {
    ScratchFolder data;
    putFile(data.path() / "settings.json",
            R"({"admin_key": "file-key", "cloud_password": "filepw", "banned": ["Android_b"]})");
    // Started without options, so the key, the password and the ban can come only from the file,
    // which had to be written before this line.
    ServerProcess server(data.path(), {});
    Player player(server.port());
    ASSERT_EQ(player.upload("/cloud_sync", {{"appid", "1"}, {"gc_id", "Android_a"}}, "saved").body, "1");
    EXPECT_EQ(player.get("/cloud_get", {{"appid", "1"}, {"gc_id", "Android_a"}, {"pswd", "filepw"}}).body, "saved");
    EXPECT_EQ(player.post("/msgboard_new", {{"gc_id", "DEVELOPER"}, {"text", "hi"}, {"admin_key", "file-key"}}).body,
              "1");
    EXPECT_EQ(player.post("/remote_state", {{"gc_id", "Android_b"}}).json()["ret"], Value("2"));
}

TEST(ServerProgramTest, KillingItUnderLoadLosesNothingThatItConfirmed) {
    ScratchFolder data;
    // Sized in advance, so that each thread assigns to an element of its own. That needs no lock
    // as long as the vector does not grow.
    std::vector<Confirmed> confirmed(WRITERS);
    {
        ServerProcess server(data.path(), {"--cloud-password", std::string(TEST_CLOUD_PASSWORD)});
        std::atomic<bool> isKilled = false;
        std::vector<std::thread> writers;
        for (int i = 0; i < WRITERS; ++i) {
            // The number is captured by value because the loop changes it while the threads run.
            // The rest is captured by reference and outlives them, as they are joined inside this
            // block.
            writers.emplace_back([&, i] { confirmed[i] = writeUntilKilled(server.port(), i, isKilled); });
        }
        std::this_thread::sleep_for(LOAD_BEFORE_KILL);
        // SIGKILL cannot be caught, so the program gets no chance to flush or close anything.
        server.stop(SIGKILL);
        // Set only after the kill, so that the writers are still sending when the server dies. Set
        // earlier, it would let them finish their rounds and the kill would hit an idle server.
        isKilled = true;
        for (std::thread& writer : writers) writer.join();
    }

    // The same folder and the same password as before, since the saves are fetched with that
    // password below.
    ServerProcess restarted(data.path(), {"--cloud-password", std::string(TEST_CLOUD_PASSWORD)});
    Player player(restarted.port());
    std::size_t writes = 0;
    std::set<std::string> posted;
    // The number of posts depends on the speed of the machine, so the pages are read until one
    // comes back empty.
    for (int page = 1;; ++page) {
        const Value posts = player.post("/msgboard_list", {{"page", std::to_string(page)}}).json();
        if (posts.asList().empty()) break;
        for (const Value& post : posts.asList()) posted.insert(post["text"].asText());
    }
    for (const Confirmed& some : confirmed) {
        for (const std::string& seller : some.sellers) {
            // Every seller listed one item under an id used once, so a size of 0 means a lost
            // listing and 2 a doubled one.
            const Value own = player.post("/market_list", {{"page", "1"}, {"gc_id", seller}}).json();
            EXPECT_EQ(own.asList().size(), 1u) << seller;
        }
        for (const std::string& poster : some.posts) EXPECT_TRUE(posted.contains(poster)) << poster;
        for (const std::string& saver : some.saves) {
            const Params fetch = {{"appid", "1"}, {"gc_id", saver}, {"pswd", std::string(TEST_CLOUD_PASSWORD)}};
            EXPECT_EQ(player.get("/cloud_get", fetch).body, "save of " + saver);
        }
        writes += some.sellers.size() + some.posts.size() + some.saves.size();
    }
    // If the server had confirmed nothing, the loops above would have checked nothing and passed.
    EXPECT_GT(writes, 0u);
}

}  // namespace
}  // namespace gm
