#include "common/taskengine.h"

#include <algorithm>
#include <cmath>

namespace gm {

FrameTask::FrameTask(const Clock& clock, Owner owner, int id, TaskOptions options)
    : clock_(clock),
      owner_(std::move(owner)),
      id_(id),
      options_(std::move(options)),
      beginTime_(options_.beginTime.value_or(clock.now())),
      totalBeginTime_(options_.totalBeginTime.value_or(beginTime_)) {}

bool FrameTask::remove() {
    if (isFinished()) needRemove_ = true;
    return isFinished();
}

void FrameTask::stop() {
    close();
    remove();
}

void FrameTask::pause() {
    pauseBeginTime_ = clock_.now();
    isPaused_ = true;
}

void FrameTask::resume() {
    if (!isPaused_) return;
    const double length = clock_.now() - pauseBeginTime_;
    pausedTime_ += length;
    totalPausedTime_ += length;
    isPaused_ = false;
}

void FrameTask::restart() {
    if (!isFinished_) return;
    isFinished_ = false;
    startAt(clock_.now());
}

void FrameTask::set(double seconds) {
    startAt(clock_.now() - seconds * 1000);
}

double FrameTask::getTotalTime() const {
    return std::floor(clock_.now() - totalBeginTime_ - totalPausedTime_);
}

void FrameTask::startAt(double time) {
    beginTime_ = totalBeginTime_ = time;
    pausedTime_ = totalPausedTime_ = 0;
}

void FrameTask::advance() {
    if (!isRunning()) return;
    const double now = clock_.now();
    const auto elapsed = [&] { return now - beginTime_ - pausedTime_; };
    if (options_.onProgressing) options_.onProgressing(std::min(elapsed(), options_.spendTime), options_.spendTime);
    if (!isRunning() || elapsed() <= options_.spendTime) return;

    pausedTime_ = 0;
    if (options_.loop == LOOP_FOREVER || ++finishedCount_ < options_.loop) {
        beginTime_ = now;
    } else {
        isFinished_ = true;
    }
    if (options_.onEnded) options_.onEnded();
}

TaskEngine::TaskEngine(const Clock& clock, Signal<>& onFrame) : clock_(clock) {
    onFrame.listen(lifetime_, [this] { advance(); });
}

TaskPtr TaskEngine::addTask(Owner owner, TaskOptions options) {
    auto task = std::make_shared<FrameTask>(clock_, std::move(owner), taskCount_++, std::move(options));
    tasks_.push_back(task);
    if (task->isRunning() && task->options_.onBegan) task->options_.onBegan();
    return task;
}

TaskPtr TaskEngine::every(Owner owner, double interval, std::function<void()> callback) {
    return addTask(std::move(owner), {.spendTime = interval, .loop = LOOP_FOREVER, .onEnded = std::move(callback)});
}

void TaskEngine::clear() {
    for (const TaskPtr& task : tasks_) task->stop();
}

int TaskEngine::getActualTaskCount() const {
    return static_cast<int>(std::ranges::count_if(tasks_, &FrameTask::isRunning));
}

void TaskEngine::advance() {
    // Tasks leave the list only here, so the one that is running stays alive whatever its callbacks do.
    std::erase_if(tasks_, [](const TaskPtr& task) { return task->needRemove_ || !task->owner_.isAlive(); });
    const std::size_t count = tasks_.size();
    for (std::size_t i = 0; i < count; ++i) tasks_[i]->advance();
}

}  // namespace gm
