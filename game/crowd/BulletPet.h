#pragma once
// Moves a shot (an enemy's or a pet's) towards a fixed world point, 0.025 per physics step,
// and puts it away there (back to its pool, if it has one).
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "game/kit/SimplePool.h"

#include <memory>

class BulletPet : public engine::Behaviour {
 public:
  static constexpr float kStep = 0.025f;
  engine::Vector3 target{0.0f};

  // A shot from `from` to `to` under `parent`: taken from `pool` (else a copy of `prefab`) and
  // given this mover. Null when nothing builds.
  static engine::GameObject* Launch(engine::Engine& e, const std::shared_ptr<SimplePool::Pool>& pool, const engine::Prefab* prefab,
                                    engine::Transform* parent, const engine::Vector3& from, const engine::Vector3& to);

  void FixedUpdate() override;
};
