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
  // A crowd's newcomers pop on the monsters they always were: the parts found last time stand,
  // only their sizes and places are read again (a model change sets those).
  Prepare(keep);
  for (size_t i = 0; i < count_; ++i) {
    const engine::Transform* t = parts_[i].t.Get();
    parts_[i].base = t->localScale();
    parts_[i].at = t->localPosition();
  }
  age_ = 0.0f;
  ++pops;
}

void SpawnPop::Prepare(const engine::Transform* keep) {
  if (!SameAsSearched(keep)) Search(keep);
}

void SpawnPop::Search(const engine::Transform* keep) {
  count_ = 0;
  seenCount_ = 0;
  seenKeep_ = keep;
  bool trusted = true;
  auto see = [&](const engine::Transform* t, int children) {
    if (seenCount_ == kMaxSeen) {
      trusted = false;
      return;
    }
    seen_[seenCount_++] = {t, t->gameObject()->componentsStamp(), children, false};
  };
  // The mesh parts under each pivot: the pivots carry the ragdoll's bones (colliders), so
  // they keep their size and the parts shrink towards them.
  engine::Transform* root = transform();
  for (int c = 0; c < root->childCount(); ++c) {
    engine::Transform* pivot = root->GetChild(c);
    see(pivot, pivot->childCount());
    if (pivot == keep || pivot->gameObject()->GetComponent<engine::ParticleSystem>()) {
      if (trusted) seen_[seenCount_ - 1].passed = true;
      continue;
    }
    for (int k = 0; k < pivot->childCount(); ++k) {
      if (count_ == kMaxParts) {
        trusted = false;  // the rest was never looked at
        break;
      }
      engine::Transform* t = pivot->GetChild(k);
      see(t, -1);
      engine::GameObject* go = t->gameObject();
      if (!go->GetComponent<engine::MeshRenderer>() || go->GetComponent<engine::Collider>()) continue;
      parts_[count_++].t = engine::Ref<engine::Transform>(t);
    }
  }
  seenRootChildren_ = trusted ? root->childCount() : -1;
}

bool SpawnPop::SameAsSearched(const engine::Transform* keep) const {
  const engine::Transform* root = transform();
  if (seenRootChildren_ < 0 || seenRootChildren_ != root->childCount() || keep != seenKeep_) return false;
  size_t n = 0;
  auto same = [&](const engine::Transform* t, int children) {
    if (n == seenCount_) return false;
    const Seen& s = seen_[n++];
    return s.t == t && s.children == children && s.stamp == t->gameObject()->componentsStamp();
  };
  for (int c = 0; c < root->childCount(); ++c) {
    const engine::Transform* pivot = root->GetChild(c);
    if (!same(pivot, pivot->childCount())) return false;
    if (seen_[n - 1].passed) continue;  // the same keep and components: passed over again
    for (int k = 0; k < pivot->childCount(); ++k)
      if (!same(pivot->GetChild(k), -1)) return false;
  }
  if (n != seenCount_) return false;
  for (size_t i = 0; i < count_; ++i)
    if (!parts_[i].t) return false;
  return true;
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
