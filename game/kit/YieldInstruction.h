#pragma once
// Reusable wait objects for engine routines: stateless, so one object can be awaited by any
// number of routines, at once or in turn, and awaiting allocates nothing.
#include <coroutine>

#include "engine/core/Routine.h"

// co_await makes the routine wait `seconds` of game time.
class WaitForSeconds {
 public:
  explicit WaitForSeconds(float seconds) : seconds_(seconds) {}
  float seconds() const { return seconds_; }

  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<engine::Routine::promise_type> h) const {
    h.promise().wait = engine::WaitRequest{engine::WaitKind::GameTime, seconds_, {}};
  }
  void await_resume() const noexcept {}

 private:
  float seconds_;
};

// co_await makes the routine wait until the end of the current frame.
class WaitForEndOfFrame {
 public:
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<engine::Routine::promise_type> h) const {
    h.promise().wait = engine::WaitRequest{engine::WaitKind::EndOfFrame, 0.0, {}};
  }
  void await_resume() const noexcept {}
};
