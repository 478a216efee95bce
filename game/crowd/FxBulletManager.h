#pragma once
// Data of a monster bullet (tag "Bullet", trigger collider): what shows where it hits, and
// which hit sound SoundManager.PlaySoundFxHit plays.
#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"

class FxBulletManager : public engine::Behaviour {
 public:
  const engine::Prefab* psEnd = nullptr;  // impact effect template
  int numFx = 0;
};
