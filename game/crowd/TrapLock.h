#pragma once
// A lock: `numHeart` bullet hits (2 by default) break it, and every bullet that hits it is
// consumed. Broken, its bars fly apart, the open look shows and its deadly parts stop killing;
// later bullets fly through.
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Rigidbody;
class WorldText;
}  // namespace engine

class TrapLock : public engine::Behaviour {
 public:
  int32_t numHeart = 2;
  engine::Ref<engine::WorldText> textHeart;
  engine::Ref<engine::GameObject> objTurnOn;
  std::vector<engine::Ref<engine::GameObject>> objHide;
  std::vector<engine::Ref<engine::Rigidbody>> rgLock;
  std::vector<engine::Ref<engine::GameObject>> deadly;

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  bool broken() const { return broken_; }

 private:
  bool broken_ = false;
};
