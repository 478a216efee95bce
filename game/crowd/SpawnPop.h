#pragma once
// A monster popping in when a gate adds it (or its model changes): its mesh parts grow from
// small past full size and settle. Only meshes without colliders are scaled: never the root
// that carries the crowd's collider, the pivots that carry the ragdoll's bones, or the muzzle
// bullets start from, so play is unchanged.
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

class SpawnPop : public engine::Behaviour {
 public:
  static constexpr size_t kMaxParts = 48;

  // Pops the parts of `root`'s monster except `keep` (its muzzle).
  void Play(const engine::Transform* keep);
  bool isPopping() const { return age_ >= 0.0f; }
  int pops = 0;

  void LateUpdate() override;

 private:
  struct Part {
    engine::Ref<engine::Transform> t;
    engine::Vector3 base{1, 1, 1};
    engine::Vector3 at{0, 0, 0};
  };
  void Restore();
  std::array<Part, kMaxParts> parts_{};
  size_t count_ = 0;
  float age_ = -1.0f;
};
