/*
 * Works as a queue read from the front: next_ marks the first entry still waiting, and finished
 * entries stay in the vector until it is full or drained.
 */
#include "game/crowd/MonsterDresser.h"

#include <cstddef>

#include "game/crowd/MonsterManager.h"
#include "game/crowd/MonsterModels.h"

bool MonsterDresser::Queue(MonsterManager& m) {
  // Closing up reuses the reserved room, so the vector never grows past it.
  if (queue_.size() == queue_.capacity() && next_ > 0) {  // close up behind those done
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(next_));
    next_ = 0;
  }
  if (queue_.size() == queue_.capacity()) return false;
  queue_.emplace_back(&m);
  return true;
}

void MonsterDresser::FrameUpdate(float, float) {
  // Only a FinishDress that returns true counts towards the limit; monsters that are gone cost
  // nothing.
  for (int n = 0; n < kPerFrame && next_ < queue_.size();)
    if (MonsterManager* m = queue_[next_++].Get())
      if (MonsterModels::FinishDress(*m)) ++n;
  if (next_ == queue_.size()) {
    queue_.clear();
    next_ = 0;
  }
}
