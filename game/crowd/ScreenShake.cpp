/*
 * Shakes the picture with a fading sine offset on the camera that shares its game object. Kick
 * reaches the live shaker through ins_, which OnEnable sets, and does nothing if there is none, it
 * is inactive or shakes are off. Begin then loads the tuning and LateUpdate plays it out frame by
 * frame.
 */
#include "game/crowd/ScreenShake.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/Camera.h"
#include "game/art/JuiceTuning.h"

namespace {
const ShakeTuning& For(ShakeCause c) {
  const JuiceTuning& j = JuiceTuning::Get();
  switch (c) {
    case ShakeCause::TrapHit: return j.trapHit;
    case ShakeCause::BarrelBlast: return j.barrelBlast;
    default: return j.bossBlow;
  }
}
}  // namespace

bool ScreenShake::IsEnabled(engine::Engine& e) {
  const engine::SettingsStore* store = e.Service<engine::SettingsStore>();
  return !store || store->GetInt(kSettingKey, 1) != 0;
}

void ScreenShake::SetEnabled(engine::Engine& e, bool on) {
  if (engine::SettingsStore* store = e.Service<engine::SettingsStore>()) store->SetInt(kSettingKey, on ? 1 : 0);
  if (ScreenShake* shake = ins_.Get()) shake->enabled_ = on;
}

void ScreenShake::OnEnable() {
  enabled_ = IsEnabled(engine());
  ins_ = engine::Ref<ScreenShake>(this);
}

void ScreenShake::Kick(engine::Engine&, ShakeCause cause) {
  ScreenShake* shake = ins_.Get();
  if (shake && shake->enabled_ && shake->gameObject()->activeInHierarchy()) shake->Begin(For(cause));
}

void ScreenShake::Begin(const ShakeTuning& t) {
  ++kicks;
  // Strength of the running shake at this moment. An amplitude of 0.4 with 0.1 s left of 0.2 s
  // gives 0.2, so a new shake of 0.2 or less is dropped, though it still counts in kicks.
  const float now = left_ > 0 ? amplitude_ * (left_ / seconds_) : 0.0f;
  if (now >= t.amplitude) return;
  seconds_ = left_ = t.seconds;
  amplitude_ = t.amplitude;
  frequency_ = t.frequency;
}

void ScreenShake::LateUpdate() {
  engine::Camera* cam = GetComponent<engine::Camera>();
  if (!cam) return;
  if (left_ <= 0.0f) {
    cam->viewOffset = {0, 0, 0};
    return;
  }
  // Unscaled time lets a shake run out even while game time is slowed or stopped.
  left_ = std::max(0.0f, left_ - engine().time().unscaledDeltaTime());
  // Two swings out of step, fading with the time left: no random draw, so no stream moves.
  const float k = amplitude_ * (left_ / seconds_);
  const float t = (seconds_ - left_) * frequency_ * 6.2831853f;
  cam->viewOffset = {k * std::sin(t), k * 0.7f * std::sin(t * 1.37f + 1.1f), 0};
}
