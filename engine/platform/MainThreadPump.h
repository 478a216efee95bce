#pragma once
// Runs the engine's MainThreadQueue once per frame, in phase 1 before any behaviour's Update,
// so that a result that arrived during the last frame is seen by this frame's game code.
// While the engine is suspended nothing runs: results wait, as every other game code does.
// Reach it through engine.GetSystem<MainThreadPump>().
#include <memory>

#include "engine/core/EngineSystem.h"
#include "engine/platform/MainThreadQueue.h"

namespace engine {

class MainThreadPump : public EngineSystem {
 public:
  explicit MainThreadPump(class Engine&) {}
  int order() const override { return -1000; }
  const std::shared_ptr<MainThreadQueue>& queue() const { return queue_; }
  void InputSampled() override { queue_->Drain(); }

 private:
  std::shared_ptr<MainThreadQueue> queue_ = std::make_shared<MainThreadQueue>();
};

}  // namespace engine
