#pragma once
// Holds the run still while a panel covers it (the pause panel, the settings): no game time,
// no steering, no sound of the run; the panel's own buttons and clicks go on. A cover taken
// outside a run is ignored, so the lobby's settings change nothing; leaving the run (a
// level loaded, a result) lets every cover go.
#include <cstdint>

namespace engine {
class Engine;
}

class RunPause {
 public:
  enum class Cover : uint8_t { PausePanel = 1, Settings = 2, Leaving = 4 };

  explicit RunPause(engine::Engine& e) : e_(e) {}
  // `inRun`: whether a run is being played now (covers outside one are not taken).
  void SetCovered(Cover who, bool covered, bool inRun);
  void ReleaseAll();
  bool held() const { return covers_ != 0; }
  bool covered(Cover who) const { return (covers_ & static_cast<uint8_t>(who)) != 0; }

 private:
  void Apply(bool wasHeld);
  engine::Engine& e_;
  uint8_t covers_ = 0;
  float timeScale_ = 1.0f;  // the scale the run had when it was held
};
