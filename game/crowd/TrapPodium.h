#pragma once
// A podium: `numHeart` bullet hits (4 by default), each bullet consumed. At 2 left it looks
// cracked (the intact parts hide, the broken ones show); at 0 it collapses: the broken parts
// fall free, both labels go, its box and deadly parts stop.
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class WorldText;
}

class TrapPodium : public engine::Behaviour {
 public:
  int32_t numHeart = 4;
  engine::Ref<engine::WorldText> textHeart1;
  engine::Ref<engine::WorldText> textHeart2;
  std::vector<engine::Ref<engine::GameObject>> objOff;
  std::vector<engine::Ref<engine::GameObject>> objRgOn;  // each with a rigid body
  std::vector<engine::Ref<engine::GameObject>> deadly;

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  bool broken() const { return broken_; }
  bool cracked() const { return cracked_; }

 private:
  bool broken_ = false;
  bool cracked_ = false;
};
