#pragma once
// A wake-up zone on the road: when the crowd's "Heart" enters, its enemies start chasing,
// once.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class ZombieMove;

class ZombieCheckMove : public engine::Behaviour {
 public:
  std::vector<engine::Ref<ZombieMove>> zombieMoves;

  void OnTriggerEnter(engine::Collider& other) override;
  bool woken() const { return woken_; }

 private:
  bool woken_ = false;
};
