// Work that runs in cycles of a given length, advanced once a frame.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/event_signal.h"

namespace gm {

inline constexpr int LOOP_FOREVER = -1;

/// Times are milliseconds. A cycle ends on the first frame strictly after `spendTime`, and the next starts at that
/// frame, so a task ends at most one cycle a frame.
struct TaskOptions {
    std::string name = "default";
    double spendTime = 0;
    int loop = 0;                   ///< The number of cycles (0 is one too), or LOOP_FOREVER.
    std::function<void()> onBegan;  ///< Runs inside addTask.
    std::function<void(double elapsed, double spendTime)> onProgressing;
    std::function<void()> onEnded;  ///< After every cycle.
    std::optional<double> beginTime, totalBeginTime;
};

/// Dropping the handle leaves the task running.
class FrameTask {
public:
    FrameTask(const Clock& clock, Owner owner, int id, TaskOptions options);

    int id() const { return id_; }
    const std::string& name() const { return options_.name; }
    bool isFinished() const { return isFinished_ || !owner_.isAlive(); }
    bool isPaused() const { return isPaused_; }

    /// No callback runs any more, unless the task is restarted.
    void close() { isFinished_ = true; }
    /// Takes a finished task out of the engine; false while it still runs.
    bool remove();
    /// Closes and removes.
    void stop();
    void pause();
    void resume();
    /// Starts a finished task on a new cycle. The count of its finished cycles is kept.
    void restart();
    /// Jumps to an elapsed time, in seconds.
    void set(double seconds);
    /// Whole milliseconds of unpaused time since the run began.
    double getTotalTime() const;

private:
    friend class TaskEngine;
    bool isRunning() const { return !isFinished() && !isPaused_ && !needRemove_; }
    void advance();
    void startAt(double time);

    const Clock& clock_;
    Owner owner_;
    int id_;
    TaskOptions options_;
    double beginTime_, totalBeginTime_;
    double pausedTime_ = 0, totalPausedTime_ = 0, pauseBeginTime_ = 0;
    int finishedCount_ = 0;
    bool isFinished_ = false, isPaused_ = false, needRemove_ = false;
};
using TaskPtr = std::shared_ptr<FrameTask>;

/// Tasks run in the order they were added; one added during a frame first runs in the next. Callbacks may do anything
/// to any task, their own included. A task whose owner has died is dropped.
class TaskEngine {
public:
    TaskEngine(const Clock& clock, Signal<>& onFrame);

    TaskPtr addTask(Owner owner, TaskOptions options);
    /// A task that calls back for ever, at most once a frame; an interval of 0 is every frame.
    TaskPtr every(Owner owner, double interval, std::function<void()> callback);

    void clear();
    /// Those that are neither finished nor paused.
    int getActualTaskCount() const;
    /// All that the engine holds.
    int size() const { return static_cast<int>(tasks_.size()); }

private:
    void advance();

    const Clock& clock_;
    std::vector<TaskPtr> tasks_;
    int taskCount_ = 0;
    Lifetime lifetime_;
};

}  // namespace gm
