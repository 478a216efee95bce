#pragma once
// Where worker threads hand results to the main thread. Post may be called from any thread;
// Drain runs what was posted, in order, on the thread that calls it (the frame loop, through
// MainThreadPump). A task posted with an owner is dropped, not run, once that object is gone.
// The queue is shared so that a worker that outlives the engine posts into it harmlessly.
#include <vector>
#include <functional>
#include <mutex>

#include "engine/core/Object.h"

namespace engine {

class MainThreadQueue {
 public:
  void Post(std::function<void()> task);
  // `owner` is read here, so this form is for the main thread (a worker posts plain tasks
  // that were given their owner's handle when the work began).
  void Post(std::function<void()> task, const Object* owner);
  void Post(std::function<void()> task, ObjectHandle owner);
  // Runs the tasks posted before the call; tasks they post wait for the next Drain.
  // Answers how many ran.
  int Drain();
  size_t size() const;

 private:
  struct Task {
    std::function<void()> fn;
    ObjectHandle owner;
    bool owned = false;
  };
  mutable std::mutex mutex_;
  std::vector<Task> tasks_;
  std::vector<Task> running_;  // kept, so that a frame with nothing to run allocates nothing
};

}  // namespace engine
