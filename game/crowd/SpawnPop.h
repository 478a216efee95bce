#pragma once
// A monster popping in when a gate adds it (or its model changes): its mesh parts grow from
// small past full size and settle. Only meshes without colliders are scaled: never the root
// that carries the crowd's collider, the pivots that carry the ragdoll's bones, or the muzzle
// bullets start from, so play is unchanged.
#include <array>
#include <cstdint>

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
  // Finds the parts Play(keep) would pop now, so that a monster made ahead pays for the search
  // when it is made rather than when it joins.
  void Prepare(const engine::Transform* keep);
  bool isPopping() const { return age_ >= 0.0f; }
  int pops = 0;

  void LateUpdate() override;

 private:
  struct Part {
    engine::Ref<engine::Transform> t;
    engine::Vector3 base{1, 1, 1};
    engine::Vector3 at{0, 0, 0};
  };
  // What the last search met, in its order: each pivot and each child it looked at, with the
  // stamp of its components. While all is as it was, the search would find the same parts.
  struct Seen {
    const engine::Transform* t = nullptr;
    uint64_t stamp = 0;
    int children = 0;     // a pivot's; -1 for a child
    bool passed = false;  // a pivot whose children were not looked at
  };
  static constexpr size_t kMaxSeen = 96;
  void Restore();
  void Search(const engine::Transform* keep);
  bool SameAsSearched(const engine::Transform* keep) const;
  std::array<Part, kMaxParts> parts_{};
  size_t count_ = 0;
  float age_ = -1.0f;
  std::array<Seen, kMaxSeen> seen_{};
  size_t seenCount_ = 0;
  int seenRootChildren_ = -1;  // -1: nothing to trust
  const engine::Transform* seenKeep_ = nullptr;
};
