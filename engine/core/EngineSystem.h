#pragma once
// A subsystem the frame loop drives (physics, tweens, animators, renderer, audio...).
// The core knows only these hooks; each system finds its own components.
#include <cstdint>

namespace engine {

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  // Lower runs first within a phase.
  virtual int order() const { return 0; }
  // Frame phase 1, right after input is sampled (UI pointer routing runs here, so that
  // gameplay's Update already knows whether the UI took a press).
  virtual void InputSampled() {}
  // Frame phase 2, after every behaviour's FixedUpdate of this step.
  virtual void FixedStep(float /*fixedDeltaTime*/) {}
  // Frame phase 4, after coroutines and invokes (tweens, then animators).
  virtual void FrameUpdate(float /*deltaTime*/, float /*unscaledDeltaTime*/) {}
  // Frame phase 6.
  virtual void Render() {}
  // Instead of phases 1 to 5 while the engine is suspended (Engine::SetSuspended).
  virtual void SuspendedFrame(float /*unscaledDeltaTime*/) {}
  // Frame phase 8, after deferred destroys.
  virtual void EndFrame() {}
};

namespace detail {

// Ids from 0 up, one per system class in the order first asked for: Engine::GetSystem indexes
// a table with it instead of hashing the class's name on every call.
uint32_t NextSystemId();

template <class T>
uint32_t SystemIdOf() {
  static const uint32_t id = NextSystemId();
  return id;
}

}  // namespace detail

}  // namespace engine
