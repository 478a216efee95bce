#pragma once
// A key lying on the road: the first monster to touch it puts a key in the wallet (saved at
// once, like every wallet change) and marks the level's key as collected. Three keys open
// the chest room when the lobby is next entered.
#include "engine/core/Behaviour.h"

class KeyPickup : public engine::Behaviour {
 public:
  static constexpr const char* kSource = "level_key";
  bool isTaken = false;

  void OnTriggerEnter(engine::Collider& other) override;
};
