#pragma once
// The bullet-eating wall: a trigger standing ahead of the crowd that destroys every object
// tagged "Bullet" entering it (despawned to the bullet pool), so bullets never fly past what the camera shows.
#include "engine/core/Behaviour.h"

class WallDeleteBullet : public engine::Behaviour {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
  int eaten() const { return eaten_; }

 private:
  int eaten_ = 0;
};
