/*
 * Keeps timers in one list and fires those that are due as each frame passes. Add stamps a timer
 * with its due time and the current frame; FrameUpdate compares both, calls back and finally
 * sweeps out ended timers. Handles share only the small state object, so a cancel is a flag the
 * next pass sees.
 */
#include "engine/platform/TimerService.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"

namespace engine {

TimerHandle TimerService::Timeout(double seconds, std::function<void()> fn, TimeKind kind, const Object* owner) {
  return Add(seconds, std::move(fn), kind, owner, false);
}

TimerHandle TimerService::Interval(double seconds, std::function<void()> fn, TimeKind kind, const Object* owner) {
  return Add(seconds, std::move(fn), kind, owner, true);
}

TimerHandle TimerService::Add(double seconds, std::function<void()> fn, TimeKind kind, const Object* owner, bool repeat) {
  auto t = std::make_shared<Timer>();
  t->state = std::make_shared<TimerHandle::State>();
  t->fn = std::move(fn);
  t->period = std::max(seconds, 0.0);
  t->due = Now(kind) + t->period;
  t->repeat = repeat;
  t->kind = kind;
  t->owned = owner != nullptr;
  if (owner) t->owner = owner->handle();
  t->lastFrame = engine_.time().frameCount();
  // A timer without a function is born finished, so it is never called.
  if (!t->fn) t->state->finished = true;
  TimerHandle handle(t->state);
  timers_.push_back(std::move(t));
  return handle;
}

double TimerService::Now(TimeKind kind) const {
  return kind == TimeKind::Game ? engine_.time().time() : engine_.time().unscaledTime();
}

size_t TimerService::pendingCount() const {
  return static_cast<size_t>(std::count_if(timers_.begin(), timers_.end(), [](const auto& t) { return !t->state->cancelled && !t->state->finished; }));
}

void TimerService::FrameUpdate(float, float) {
  if (timers_.empty()) return;
  const int64_t frame = engine_.time().frameCount();
  bool sweep = false;
  // Timers made by a callback join the list behind `n` and wait for the next frame.
  for (size_t i = 0, n = timers_.size(); i < n; ++i) {
    // The copy keeps the timer alive if its callback adds timers and the list reallocates.
    std::shared_ptr<Timer> t = timers_[i];
    TimerHandle::State& s = *t->state;
    if (!s.cancelled && !s.finished && t->owned && !detail::Resolve(t->owner)) s.finished = true;
    if (s.cancelled || s.finished) {
      sweep = true;
      continue;
    }
    const double now = Now(t->kind);
    if (frame <= t->lastFrame || now + 1e-9 < t->due) continue;
    t->lastFrame = frame;
    if (t->repeat) {
      t->due += t->period;
      // Skips to the first due time after now: with period 1, due 2 and now 3.5, ceil(1.5) is 2
      // and the next is 4.
      if (t->due <= now + 1e-9) t->due = t->period > 0.0 ? t->due + t->period * std::ceil((now - t->due) / t->period + 1e-9) : now;
    } else {
      // Set before the call, so the handle is already inactive inside the callback.
      s.finished = true;
      sweep = true;
    }
    t->fn();
    sweep = sweep || s.cancelled;
  }
  if (sweep)
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const auto& t) { return t->state->cancelled || t->state->finished; }),
                  timers_.end());
}

}  // namespace engine
