#pragma once
// A subscription to a timer of the TimerService. Copies share the subscription; letting a
// handle go does not cancel the timer (like a disposable that is never disposed). Safe to
// use after the timer fired, was cancelled, or the service is gone.
#include <memory>

namespace engine {

class TimerHandle {
 public:
  TimerHandle() = default;

  // Stops the timer: it never fires again, also when called from inside its own callback.
  void Dispose();
  void Cancel() { Dispose(); }
  // True while the timer is still going to fire.
  bool active() const;
  explicit operator bool() const { return active(); }

 private:
  friend class TimerService;
  struct State {
    bool cancelled = false;
    bool finished = false;
  };
  explicit TimerHandle(std::shared_ptr<State> s) : state_(std::move(s)) {}
  std::weak_ptr<State> state_;
};

}  // namespace engine
