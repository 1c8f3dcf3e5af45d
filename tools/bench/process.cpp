/*
 * Starts other programs and watches them through two pipes: one carries the child's standard
 * output if it is kept, the other a signal that the child writes to a descriptor named in its
 * environment. The destructor ends and reaps a child that nobody has waited for. run() joins the
 * steps for a command that is expected to succeed.
 */
#include "process.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "base/error.h"

extern char** environ;

namespace gm::bench {
namespace {

// The pointers lead into the given strings, which must outlive them unchanged. The closing null
// marks the end of the list for posix_spawnp.
std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> all;
    for (std::string& text : texts) all.push_back(text.data());
    all.push_back(nullptr);
    return all;
}

}  // namespace

// The link names the running executable, so the result does not depend on the working directory.
Path buildFolder() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

Child::Child(const std::vector<std::string>& command, const std::vector<std::string>& environment, Output kept) {
    int output[2], signal[2];
    if (pipe2(output, O_CLOEXEC) != 0 || pipe2(signal, O_CLOEXEC) != 0) fail("cannot make a pipe");
    std::vector<std::string> arguments = command;
    std::vector<std::string> variables = environment;
    // The child learns the descriptor's number here. The inherited variables follow, so a lookup
    // that takes the first match, as getenv does, prefers the ones set here.
    variables.push_back("GM_FIRST_FRAME_FD=" + std::to_string(signal[1]));
    for (char** variable = environ; *variable; ++variable) variables.emplace_back(*variable);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (kept == Output::Kept) {
        posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    }
    // A descriptor duplicated onto itself loses its close-on-exec flag.
    posix_spawn_file_actions_adddup2(&actions, signal[1], signal[1]);
    const int failure = posix_spawnp(&pid_, arguments[0].c_str(), &actions, nullptr, pointers(arguments).data(),
                                     pointers(variables).data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its write ends: while it held them, reading would never meet the end
    // of the file after the child exits.
    close(output[1]);
    close(signal[1]);
    output_ = output[0];
    signal_ = signal[0];
    if (failure != 0) fail("cannot start {}", arguments[0]);
}

Child::~Child() {
    if (!isWaited_) {
        terminate();
        wait();
    }
    close(output_);
    close(signal_);
}

// Waits at most `patience` milliseconds. A child that closes its end without writing also wakes
// poll, but read then returns 0 and the answer is false.
bool Child::awaitSignal(int patience) {
    pollfd waiting = {.fd = signal_, .events = POLLIN, .revents = 0};
    if (poll(&waiting, 1, patience) != 1) return false;
    char line[64];
    return read(signal_, line, sizeof line) > 0;
}

// Reads until every write end is closed. Call it before wait(): a child blocked on a full pipe
// would never exit.
std::string Child::output() {
    std::string all;
    char chunk[4096];
    for (ssize_t count; (count = read(output_, chunk, sizeof chunk)) > 0;)
        all.append(chunk, static_cast<size_t>(count));
    return all;
}

// Gives the exit code once; empty if a signal ended the child or it was waited for before.
std::optional<int> Child::wait() {
    int status = 0;
    if (!isWaited_ && waitpid(pid_, &status, 0) == pid_) {
        isWaited_ = true;
        if (WIFEXITED(status)) return WEXITSTATUS(status);
    }
    return {};
}

double Child::processorTime() const {
    // User and system time, fields 14 and 15 of stat, count every thread that the process has had, in clock ticks.
    // The name in field 2 is in brackets and may hold spaces.
    std::ifstream file(fmt::format("/proc/{}/stat", pid_));
    std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Searching for the last bracket copes with brackets inside the name; two characters on, the
    // text starts at field 3.
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string skipped;
    for (int field = 3; field < 14; ++field) fields >> skipped;
    double user = 0, system = 0;
    if (!(fields >> user >> system)) fail("/proc/{}/stat cannot be read", pid_);
    // Ticks to milliseconds: at 100 ticks a second, 150 user and 50 system ticks make 2000.
    return (user + system) * 1000 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

void Child::terminate() {
    // Once the child is reaped, its number may belong to another process.
    if (!isWaited_) kill(pid_, SIGTERM);
}

std::string run(const std::vector<std::string>& command) {
    Child child(command, {}, Child::Output::Kept);
    std::string printed = child.output();
    // An empty result differs from 0 too, so a child ended by a signal also fails here.
    if (child.wait() != 0) fail("{} failed", command[0]);
    return printed;
}

}  // namespace gm::bench
