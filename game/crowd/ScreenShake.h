#pragma once
// A short shake of the picture (a trap hit, a barrel blast, the boss's blow). It moves only the
// camera's drawing offset (engine::Camera::viewOffset), never its transform, so what the
// crowd, the bot and the sight checks see stays the same. The player can turn it off: the
// "ScreenShake" setting, 1 by default.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Engine;
}
struct ShakeTuning;

enum class ShakeCause { TrapHit, BarrelBlast, BossBlow };

class ScreenShake : public engine::Behaviour {
 public:
  static constexpr const char* kSettingKey = "ScreenShake";

  // Starts a shake on the camera's shaker (a stronger one running keeps going).
  static void Kick(engine::Engine& e, ShakeCause cause);
  // The stored setting. The shaker reads it when it wakes and SetEnabled tells it, so a hit
  // never reads the store.
  static bool IsEnabled(engine::Engine& e);
  static void SetEnabled(engine::Engine& e, bool on);

  void Begin(const ShakeTuning& t);
  bool isShaking() const { return left_ > 0.0f; }
  int kicks = 0;

  void OnEnable() override;
  void LateUpdate() override;

 private:
  static inline engine::Ref<ScreenShake> ins_;
  bool enabled_ = true;
  float seconds_ = 0, left_ = 0, amplitude_ = 0, frequency_ = 0;
};
