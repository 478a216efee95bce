#pragma once
// A barrier: 4 bullet hits break it. Bullets fly on through it (they may hit what stands
// behind). Broken, it hides, loses its own body and box, and its deadly parts stop killing.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleSystem;
class WorldText;
}  // namespace engine

class TrapChan : public engine::Behaviour {
 public:
  engine::Ref<engine::WorldText> txtHeart;
  float numHeartMove = 4.0f;
  engine::Ref<engine::GameObject> objHide;
  engine::Ref<engine::ParticleSystem> psNoTung;
  std::vector<engine::Ref<engine::GameObject>> deadly;  // its "TrapWall" parts

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  bool broken() const { return broken_; }

 private:
  bool broken_ = false;
};
