#pragma once
// Frame clock. Advanced only by Engine::Tick with a frame time given from outside.
#include <cstdint>

namespace engine {

class Time {
 public:
  float timeScale = 1.0f;            // 0 pauses game time, fixed steps and game-time waits
  float fixedDeltaTime = 0.02f;      // = 0.02 s per physics step
  float maximumDeltaTime = 0.333f;   // a frame never advances more than this

  // Scaled frame time; inside FixedUpdate it reads fixedDeltaTime.
  float deltaTime() const { return inFixedStep_ ? fixedDeltaTime : deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  // Game time since start (scaled); inside FixedUpdate, the time of the step.
  double time() const { return inFixedStep_ ? fixedTime_ : time_; }
  double fixedTime() const { return fixedTime_; }
  double unscaledTime() const { return unscaledTime_; }
  // Wall-clock seconds handed to the engine, uncapped and unscaled.
  double realtimeSinceStartup() const { return realtime_; }
  int64_t frameCount() const { return frameCount_; }
  bool inFixedTimeStep() const { return inFixedStep_; }

 private:
  friend class Engine;
  float deltaTime_ = 0.0f;
  float unscaledDeltaTime_ = 0.0f;
  double time_ = 0.0;
  double fixedTime_ = 0.0;
  double unscaledTime_ = 0.0;
  double realtime_ = 0.0;
  double accumulator_ = 0.0;
  int64_t frameCount_ = 0;
  bool inFixedStep_ = false;
};

}  // namespace engine
