#pragma once
// An enemy's bullet (tag "EnemyBullet", its own layer, never "Bullet": it must not hurt
// enemies nor be eaten by the crowd's bullet wall). The first monster it meets dies; the
// bullet is switched off at once, so it kills one monster however many it overlaps.
#include "engine/core/Behaviour.h"

class ZombieBullet : public engine::Behaviour {
 public:
  void OnEnable() override { used_ = false; }  // a pooled bullet flies again
  void OnTriggerEnter(engine::Collider& other) override;
  bool used() const { return used_; }

 private:
  bool used_ = false;
};
