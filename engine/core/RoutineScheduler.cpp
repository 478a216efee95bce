/*
 * Drives coroutines frame by frame: Start takes over a routine's frame as an entry and steps it at
 * once, and the two Resume passes later step the entries whose wait is over. A wait travels
 * through the promise: the coroutine writes its request there, Arm records when it began and any
 * deadline, and Ready tests it. Stopping only marks an entry; Collect destroys the frames once
 * depth_ is back to 0, so a routine on the call stack keeps its frame. Frame memory is recycled
 * through a per-thread cache.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <cassert>
#include <exception>
#include <new>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
thread_local RoutineScheduler* g_current = nullptr;

// Free coroutine frames in 64-byte size classes up to 1 KB; larger frames go to the heap each
// time. Plain data, so that it stays usable while the thread's other objects are destroyed.
struct FrameCache {
  static constexpr std::size_t kGrain = 64, kClasses = 16;
  struct Node {
    Node* next;
  };
  Node* free[kClasses];
  bool closed;  // the thread is ending: frames go back to the heap
};
thread_local FrameCache t_frames{};

// Gives the cached frames back when the thread ends (the main thread: at exit).
struct FrameCacheCloser {
  ~FrameCacheCloser() {
    t_frames.closed = true;
    for (auto*& head : t_frames.free)
      while (head) ::operator delete(std::exchange(head, head->next));
  }
};
thread_local FrameCacheCloser t_framesCloser;

// Rounds up to whole grains: 65 bytes give (65 + 63) / 64 = 2, a 128-byte block kept in free[1].
std::size_t FrameClass(std::size_t size) { return (size + FrameCache::kGrain - 1) / FrameCache::kGrain; }
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
  const std::size_t c = FrameClass(size);
  if (c == 0 || c > FrameCache::kClasses || t_frames.closed) return ::operator new(size);
  (void)&t_framesCloser;  // odr-use, so that the closer exists on every thread that caches
  if (FrameCache::Node* n = t_frames.free[c - 1]) {
    t_frames.free[c - 1] = n->next;
    return n;
  }
  // Allocates the full class size, since a later frame of the same class may be larger than this
  // one.
  return ::operator new(c * FrameCache::kGrain);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
  const std::size_t c = FrameClass(size);
  if (c == 0 || c > FrameCache::kClasses || t_frames.closed) {
    ::operator delete(frame);
    return;
  }
  auto* n = static_cast<FrameCache::Node*>(frame);
  n->next = t_frames.free[c - 1];
  t_frames.free[c - 1] = n;
}

// Returning normally lets the coroutine reach its final suspend point, so Step sees it as done and
// a waiting parent still resumes.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("routine failed: ") + e.what());
  } catch (...) {
    Log::Error("routine failed");
  }
}

bool Routine::ChildAwaiter::await_suspend(std::coroutine_handle<promise_type> parent) {
  RoutineScheduler* s = g_current;
  assert(s && "a Routine may only be awaited from inside a running routine");
  uint64_t parentId = s->runningId_;
  RoutineScheduler::Entry* pe = s->Find(parentId);
  // Copied before Start, which may grow entries_ and leave pe dangling; ce is looked up afresh for
  // the same reason.
  ObjectHandle owner = pe ? pe->owner : ObjectHandle{};
  parent.promise().wait = WaitRequest{WaitKind::Child, 0.0, {}};
  RoutineId child = s->Start(owner, std::move(this->child));
  if (!s->IsRunning(child)) return false;  // finished at once: carry on without suspending
  RoutineScheduler::Entry* ce = s->Find(child.value);
  ce->parentId = parentId;
  parent.promise().childId = child.value;
  return true;
}

RoutineScheduler::~RoutineScheduler() {
  for (Entry& e : entries_)
    if (e.handle) e.handle.destroy();
}

RoutineId RoutineScheduler::Start(ObjectHandle owner, Routine routine) {
  if (!routine.valid()) return {};
  Entry e;
  e.handle = routine.Release();
  e.owner = owner;
  e.id = nextId_++;
  entries_.push_back(std::move(e));
  uint64_t id = entries_.back().id;
  Step(entries_.size() - 1);
  return RoutineId{id};
}

RoutineScheduler::Entry* RoutineScheduler::Find(uint64_t id) {
  // Entries stay sorted by id: they are appended with rising ids and compacted in order.
  auto it = std::lower_bound(entries_.begin(), entries_.end(), id, [](const Entry& e, uint64_t v) { return e.id < v; });
  return it != entries_.end() && it->id == id ? &*it : nullptr;
}
const RoutineScheduler::Entry* RoutineScheduler::Find(uint64_t id) const {
  return const_cast<RoutineScheduler*>(this)->Find(id);
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
  const Entry* e = Find(id.value);
  return e && !e->stopped;
}

size_t RoutineScheduler::count() const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.stopped; }));
}

// Follows childId downwards, so stopping a routine also stops the child it waits for, and that
// child's own child; parents are left alone.
void RoutineScheduler::StopTree(uint64_t id) {
  Entry* e = Find(id);
  if (!e || e->stopped) return;
  e->stopped = true;
  dirty_ = true;
  uint64_t child = e->handle ? e->handle.promise().childId : 0;
  if (child) StopTree(child);
}

void RoutineScheduler::Stop(RoutineId id) {
  StopTree(id.value);
  if (depth_ == 0) Collect();
}

void RoutineScheduler::StopAll(ObjectHandle owner) {
  bool any = false;
  for (Entry& e : entries_)
    if (!e.stopped && e.owner == owner) {
      e.stopped = true;
      any = true;
    }
  if (any) {
    dirty_ = true;
    if (depth_ == 0) Collect();
  }
}

void RoutineScheduler::Arm(Entry& e) {
  const WaitRequest& w = e.handle.promise().wait;
  e.suspendFrame = time_.frameCount();
  if (w.kind == WaitKind::GameTime) e.until = time_.time() + w.seconds;
  else if (w.kind == WaitKind::RealTime) e.until = time_.realtimeSinceStartup() + w.seconds;
}

bool RoutineScheduler::Ready(const Entry& e, bool endOfFrame) const {
  if (e.stopped) return false;
  const WaitRequest& w = e.handle.promise().wait;
  if (endOfFrame) return w.kind == WaitKind::EndOfFrame;
  // A child wait has no condition to test here: Step resumes the parent when the child ends.
  if (w.kind == WaitKind::EndOfFrame || w.kind == WaitKind::Child) return false;
  // A wait armed in frame 10 can resume in frame 11 at the earliest, even Wait(0).
  if (time_.frameCount() <= e.suspendFrame) return false;
  // Tolerance for floating-point rounding: Wait(0.5) begun at 2.0 is due at 2.5 and also passes at
  // 2.4999995.
  constexpr double kEps = 1e-6;
  switch (w.kind) {
    case WaitKind::GameTime: return time_.time() + kEps >= e.until;
    case WaitKind::RealTime: return time_.realtimeSinceStartup() + kEps >= e.until;
    case WaitKind::Until: return !w.predicate || w.predicate();
    default: return true;
  }
}

// Runs one routine up to its next wait or its end. The current scheduler and running id are saved
// and restored because steps nest: a routine may start or await another while it runs.
void RoutineScheduler::Step(size_t index) {
  RoutineScheduler* saved = g_current;
  uint64_t savedRunning = runningId_;
  g_current = this;
  ++depth_;
  uint64_t id = entries_[index].id;
  Routine::Handle h = entries_[index].handle;
  runningId_ = id;
  h.promise().wait = WaitRequest{};
  h.promise().childId = 0;
  h.resume();
  runningId_ = savedRunning;
  --depth_;
  g_current = saved;

  Entry* e = Find(id);  // the vector may have grown during the resume
  if (!e) return;
  if (h.done()) {
    if (!e->stopped) {
      e->stopped = true;
      dirty_ = true;
    }
    uint64_t parent = e->parentId;
    Entry* p = parent ? Find(parent) : nullptr;
    // Resumes the parent in the same call, without waiting a frame, but only if it still waits for
    // this very child.
    if (p && !p->stopped && p->handle.promise().childId == id) {
      size_t pi = static_cast<size_t>(p - entries_.data());
      Step(pi);
    }
  } else if (!e->stopped) {
    Arm(*e);
  }
  if (depth_ == 0 && dirty_) Collect();
}

void RoutineScheduler::ResumeFrame() {
  ++depth_;
  // Walks by index because Step may append entries and move the vector; the raised depth_ holds
  // off Collect, so indices stay valid.
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    if (e.stopped) continue;
    // An owner that no longer resolves ends its routine here, without another step.
    if (!detail::Resolve(e.owner)) {
      e.stopped = true;
      dirty_ = true;
      continue;
    }
    if (Ready(e, false)) Step(i);
  }
  --depth_;
  if (dirty_) Collect();
}

void RoutineScheduler::ResumeEndOfFrame() {
  ++depth_;
  for (size_t i = 0; i < entries_.size(); ++i)
    if (Ready(entries_[i], true)) Step(i);
  --depth_;
  if (dirty_) Collect();
}

void RoutineScheduler::Collect() {
  // Compacting inside a step would shift the indices in use and destroy frames still running, so
  // nested calls leave the work to the outermost one.
  if (depth_ != 0) return;
  dirty_ = false;
  auto it = std::remove_if(entries_.begin(), entries_.end(), [](Entry& e) {
    if (!e.stopped) return false;
    if (e.handle) e.handle.destroy();
    e.handle = {};
    return true;
  });
  entries_.erase(it, entries_.end());
}

}  // namespace engine
