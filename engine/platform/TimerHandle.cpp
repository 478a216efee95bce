/*
 * Cancels or queries a timer through a weak reference; an expired state counts as inactive.
 */
#include "engine/platform/TimerHandle.h"

namespace engine {

void TimerHandle::Dispose() {
  if (auto s = state_.lock()) s->cancelled = true;
}

bool TimerHandle::active() const {
  auto s = state_.lock();
  return s && !s->cancelled && !s->finished;
}

}  // namespace engine
