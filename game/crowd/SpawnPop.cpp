#include "game/crowd/SpawnPop.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/art/JuiceTuning.h"

void SpawnPop::Play(const engine::Transform* keep) {
  if (age_ >= 0.0f) Restore();
  count_ = 0;
  // The mesh parts under each pivot: the pivots carry the ragdoll's bones (colliders), so
  // they keep their size and the parts shrink towards them.
  engine::Transform* root = transform();
  for (int c = 0; c < root->childCount(); ++c) {
    engine::Transform* pivot = root->GetChild(c);
    if (pivot == keep || pivot->gameObject()->GetComponent<engine::ParticleSystem>()) continue;
    for (int k = 0; k < pivot->childCount() && count_ < kMaxParts; ++k) {
      engine::Transform* t = pivot->GetChild(k);
      engine::GameObject* go = t->gameObject();
      if (!go->GetComponent<engine::MeshRenderer>() || go->GetComponent<engine::Collider>()) continue;
      parts_[count_++] = {engine::Ref<engine::Transform>(t), t->localScale(), t->localPosition()};
    }
  }
  age_ = 0.0f;
  ++pops;
}

void SpawnPop::Restore() {
  for (size_t i = 0; i < count_; ++i)
    if (engine::Transform* t = parts_[i].t.Get()) {
      t->SetLocalScale(parts_[i].base);
      t->SetLocalPosition(parts_[i].at);
    }
}

void SpawnPop::LateUpdate() {
  if (age_ < 0.0f) return;
  const JuiceTuning& j = JuiceTuning::Get();
  age_ += engine().time().deltaTime();
  const float u = std::min(1.0f, age_ / j.spawnPopSeconds);
  // Out-back: from spawnPopFrom past 1 by spawnPopOvershoot, then back to 1.
  const float back = 1.70158f * j.spawnPopOvershoot / 0.1f;
  const float v = u - 1.0f;
  const float ease = 1.0f + (back + 1.0f) * v * v * v + back * v * v;
  const float k = j.spawnPopFrom + (1.0f - j.spawnPopFrom) * ease;
  if (u >= 1.0f) {
    Restore();
    age_ = -1.0f;
    return;
  }
  for (size_t i = 0; i < count_; ++i)
    if (engine::Transform* t = parts_[i].t.Get()) {
      t->SetLocalScale(parts_[i].base * k);
      t->SetLocalPosition(parts_[i].at * k);
    }
}
