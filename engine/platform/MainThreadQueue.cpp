/*
 * Hands tasks from posting threads to whichever thread calls Drain, using two vectors that trade
 * places. The mutex guards tasks_ only; running_ belongs to the draining thread.
 */
#include "engine/platform/MainThreadQueue.h"

namespace engine {

void MainThreadQueue::Post(std::function<void()> task) {
  std::lock_guard<std::mutex> lock(mutex_);
  tasks_.push_back({std::move(task), {}, false});
}

void MainThreadQueue::Post(std::function<void()> task, const Object* owner) {
  // A null owner means an ordinary task that always runs, not one whose owner is gone.
  if (!owner) return Post(std::move(task));
  Post(std::move(task), owner->handle());
}

void MainThreadQueue::Post(std::function<void()> task, ObjectHandle owner) {
  std::lock_guard<std::mutex> lock(mutex_);
  tasks_.push_back({std::move(task), owner, true});
}

int MainThreadQueue::Drain() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (tasks_.empty()) return 0;
    // Tasks run after the lock is released, so they can call Post without deadlocking.
    running_.swap(tasks_);
  }
  int ran = 0;
  for (Task& t : running_) {
    // Checked just before each task, so an owner destroyed by an earlier task in the batch counts
    // as gone.
    if (t.owned && !detail::Resolve(t.owner)) continue;
    if (t.fn) t.fn();
    ++ran;
  }
  running_.clear();
  return ran;
}

size_t MainThreadQueue::size() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return tasks_.size();
}

}  // namespace engine
