#pragma once
// Runs the routines of every behaviour in the order they were started.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Time;

class RoutineScheduler {
 public:
  // Room for a level's worth of routines at once (every ragdoll of a crowd and an arena keeps
  // one): starting one in play adds no memory.
  static constexpr size_t kRoom = 256;
  explicit RoutineScheduler(const Time& time) : time_(time) { entries_.reserve(kRoom); }
  ~RoutineScheduler();

  RoutineId Start(ObjectHandle owner, Routine routine);
  void Stop(RoutineId id);
  void StopAll(ObjectHandle owner);
  bool IsRunning(RoutineId id) const;
  size_t count() const;

  // Frame phase 4: every wait but end-of-frame. Phase 7: end-of-frame waits.
  void ResumeFrame();
  void ResumeEndOfFrame();

 private:
  struct Entry {
    Routine::Handle handle;
    ObjectHandle owner;
    uint64_t id = 0;
    uint64_t parentId = 0;  // a child resumes its parent when it ends
    double until = 0.0;
    int64_t suspendFrame = 0;
    bool stopped = false;
  };
  void Arm(Entry& e);
  bool Ready(const Entry& e, bool endOfFrame) const;
  void Step(size_t index);
  void Collect();
  Entry* Find(uint64_t id);
  const Entry* Find(uint64_t id) const;
  void StopTree(uint64_t id);

  const Time& time_;
  std::vector<Entry> entries_;
  uint64_t nextId_ = 1;
  uint64_t runningId_ = 0;
  int depth_ = 0;
  bool dirty_ = false;

  friend struct Routine::ChildAwaiter;
};

}  // namespace engine
