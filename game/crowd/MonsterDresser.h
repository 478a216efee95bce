#pragma once
// Puts the parts of their new model on monsters that changed model, a few each frame in the
// order they changed: a whole crowd crossing a power threshold turns over in a short wave, in
// step with its spawn pops, instead of all in the frame of the change. What play reads (power
// range, bullets, size, animator, the frame the parts hang on, the ragdoll boxes) changed at
// once (MonsterModels::ChangeModel); only what shows waits here.
#include <cstddef>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"

namespace engine {
class Engine;
}
class MonsterManager;

class MonsterDresser : public engine::EngineSystem {
 public:
  static constexpr int kPerFrame = 4;
  // Room for every monster a crowd and its reserve change at once, with room.
  static constexpr size_t kQueue = 256;

  explicit MonsterDresser(engine::Engine&) { queue_.reserve(kQueue); }

  // False when the queue is full: the caller dresses the monster now.
  bool Queue(MonsterManager& m);
  size_t waiting() const { return queue_.size() - next_; }

  void FrameUpdate(float deltaTime, float unscaledDeltaTime) override;

 private:
  std::vector<engine::Ref<MonsterManager>> queue_;
  size_t next_ = 0;
};
