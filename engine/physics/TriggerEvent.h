#pragma once
#include <cstdint>

#include "engine/core/Ref.h"

namespace engine {

class Collider;

enum class TriggerPhase : uint8_t { Enter, Stay, Exit };

// One trigger event of a fixed step, for the pair (a, b) with a the collider created first.
struct TriggerEvent {
  TriggerPhase phase = TriggerPhase::Enter;
  Ref<Collider> a;
  Ref<Collider> b;
  uint32_t contact = 0;  // the world's contact record (Enter, Stay)
  bool done = false;     // delivered, or taken over by an early Exit
};

}  // namespace engine
