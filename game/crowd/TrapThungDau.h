#pragma once
// An explosive barrel: the first bullet blows it up. The intact barrel hides, the blast zone
// (its collider tagged "ThungNo") shows and kills the enemies in it, and goes 0.5 s later so
// the blast is a moment, not a lasting trap. Bullets fly on through it.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleSystem;
}

class TrapThungDau : public engine::Behaviour {
 public:
  // Ours, kept on purpose: the zone goes after 0.5 s, killing what the blast caught, not later walkers.
  static constexpr float kBlastSeconds = 0.5f;
  engine::Ref<engine::GameObject> thungNoFake;
  engine::Ref<engine::GameObject> vungNo;
  engine::Ref<engine::ParticleSystem> psNo;

  void OnTriggerEnter(engine::Collider& other) override;
  bool exploded() const { return exploded_; }

 private:
  bool exploded_ = false;
};
