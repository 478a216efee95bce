#pragma once
// Reactive timers: cancellable time-outs and intervals on the main thread, counted in game
// or real time and driven by the frame loop (phase 4, before tweens and animators).
// Reach it through engine.GetSystem<TimerService>().
//
// A timer never fires in the frame it was made, and at most once per frame. A timer given an
// owner dies silently with that object (a GameObject or a component).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"
#include "engine/platform/TimeKind.h"
#include "engine/platform/TimerHandle.h"

namespace engine {

class Engine;

class TimerService : public EngineSystem {
 public:
  explicit TimerService(Engine& engine) : engine_(engine) {}

  int order() const override { return -100; }

  // Calls fn once, `seconds` from now on the chosen clock.
  TimerHandle Timeout(double seconds, std::function<void()> fn, TimeKind kind = TimeKind::Game, const Object* owner = nullptr);
  // Calls fn every `seconds`, the first time `seconds` from now. Periods that one long frame
  // skips over are dropped, not replayed in a burst; seconds <= 0 fires every frame.
  TimerHandle Interval(double seconds, std::function<void()> fn, TimeKind kind = TimeKind::Game, const Object* owner = nullptr);

  // Timers that may still fire (cancelled ones leave at the next frame).
  size_t pendingCount() const;

  void FrameUpdate(float deltaTime, float unscaledDeltaTime) override;

 private:
  struct Timer {
    std::shared_ptr<TimerHandle::State> state;
    std::function<void()> fn;
    double due = 0.0;
    double period = 0.0;
    bool repeat = false;
    TimeKind kind = TimeKind::Game;
    bool owned = false;
    ObjectHandle owner;
    int64_t lastFrame = 0;  // made or last fired in this frame
  };

  TimerHandle Add(double seconds, std::function<void()> fn, TimeKind kind, const Object* owner, bool repeat);
  double Now(TimeKind kind) const;

  Engine& engine_;
  std::vector<std::shared_ptr<Timer>> timers_;
};

}  // namespace engine
