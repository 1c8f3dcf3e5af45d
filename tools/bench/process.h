// Programs of this build run as processes of their own, for the figures that belong to a whole process: its launch,
// its memory, its processor time.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include "base/file.h"

namespace gm::bench {

/// Where this build puts its programs: beside the benchmarks.
Path buildFolder();

/// A program started with some variables added to its environment. Its standard output is read through a pipe when
/// it is kept, and thrown away otherwise. A second pipe signals, with its writing end as the descriptor named by
/// GM_FIRST_FRAME_FD. Ended and waited for when dropped.
class Child {
public:
    enum class Output { Kept, Dropped };

    Child(const std::vector<std::string>& command, const std::vector<std::string>& environment,
          Output output = Output::Dropped);
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    pid_t pid() const { return pid_; }
    /// Waits for a line of the second pipe, at most that many milliseconds; false when none came.
    bool awaitSignal(int patience);
    /// The whole standard output, once the program has ended; empty when it was dropped.
    std::string output();
    /// Waits for the end; the exit code, or nothing after a signal.
    std::optional<int> wait();
    /// Processor time of all its threads so far, in milliseconds, to the clock tick.
    double processorTime() const;
    void terminate();

private:
    pid_t pid_ = -1;
    int output_ = -1;
    int signal_ = -1;
    bool isWaited_ = false;
};

/// Runs the command to its end and gives what it printed; throws when it fails.
std::string run(const std::vector<std::string>& command);

}  // namespace gm::bench
