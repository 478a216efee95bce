#pragma once
// Coroutines on behaviours. A member function returning Routine may co_await
//   Wait(seconds)         game time (stops while timeScale is 0)
//   WaitRealtime(seconds) wall-clock time handed to the engine
//   NextFrame()           the next frame
//   EndOfFrame()          the end of this frame, after rendering
//   Until(predicate)      the first frame the predicate holds
//   another Routine       runs it as a child and resumes when it ends
// A started routine runs at once up to its first wait; it dies with its behaviour
// (disabled, deactivated or destroyed) and never outlives it.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

class RoutineScheduler;

enum class WaitKind { None, GameTime, RealTime, NextFrame, EndOfFrame, Until, Child };

struct WaitRequest {
  WaitKind kind = WaitKind::None;
  double seconds = 0.0;
  std::function<bool()> predicate;
};

class Routine {
 public:
  struct promise_type {
    WaitRequest wait;
    uint64_t childId = 0;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
    // Frames come from a per-thread cache by size: a routine started each time a monster
    // falls reuses the frame of one that ended, so steady play does not allocate for it.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }

  Handle Release() { return std::exchange(h_, {}); }
  bool valid() const { return static_cast<bool>(h_); }

  // co_await on a Routine runs it as a child of the awaiting routine.
  struct ChildAwaiter {
    Routine& child;
    bool await_ready() const noexcept { return !child.valid(); }
    bool await_suspend(std::coroutine_handle<promise_type> parent);
    void await_resume() const noexcept {}
  };
  ChildAwaiter operator co_await() & { return ChildAwaiter{*this}; }
  ChildAwaiter operator co_await() && { return ChildAwaiter{*this}; }

 private:
  Handle h_;
};

// The awaitable every wait returns; the scheduler reads the request from the promise.
struct WaitAwaiter {
  WaitRequest request;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) { h.promise().wait = std::move(request); }
  void await_resume() const noexcept {}
};

inline WaitAwaiter Wait(double seconds) { return {{WaitKind::GameTime, seconds, {}}}; }
inline WaitAwaiter WaitRealtime(double seconds) { return {{WaitKind::RealTime, seconds, {}}}; }
inline WaitAwaiter NextFrame() { return {{WaitKind::NextFrame, 0.0, {}}}; }
inline WaitAwaiter EndOfFrame() { return {{WaitKind::EndOfFrame, 0.0, {}}}; }
inline WaitAwaiter Until(std::function<bool()> predicate) { return {{WaitKind::Until, 0.0, std::move(predicate)}}; }

// Identifies a started routine, for StopCoroutine. Zero is none.
struct RoutineId {
  uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  friend bool operator==(const RoutineId&, const RoutineId&) = default;
};

}  // namespace engine
