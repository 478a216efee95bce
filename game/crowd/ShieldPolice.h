#pragma once
// A police enemy's shield: parts held still on the body until AddForceShield blows them off,
// once, onto the map where they fall as free bodies.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Rigidbody;
}

class ShieldPolice : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Rigidbody>> rgPolice;
  bool isAddForce = false;

  // Every part to the map's transform, free, pushed by (x, y, z) each drawn from [-5, 5).
  void AddForceShield();
};
