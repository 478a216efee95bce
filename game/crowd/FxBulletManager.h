#pragma once
// Data of a monster bullet (tag "Bullet", trigger collider): what shows where it hits, and
// which hit sound SoundManager.PlaySoundFxHit plays. Bullets are pooled: whatever is done
// with one (eaten, hit, timed out) goes through SimplePool::Despawn, which parks it for the
// next shot (Destroy still works; the pool then makes a new one).
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "game/kit/SimplePool.h"

#include <memory>

class FxBulletManager : public engine::Behaviour {
 public:
  const engine::Prefab* psEnd = nullptr;      // impact effect template
  std::shared_ptr<SimplePool::Pool> poolEnd;  // its parked copies, shared by all bullets
  int numFx = 0;
  engine::Vector3 size{1.0f};  // the template's local scale, restored on reuse

  // The impact effect at `at` under `parent`: from the pool when there is one.
  void PlayEnd(engine::Transform* parent, const engine::Vector3& at) const;
};
