/*
 * Builds the enemies' animation clips in code and wires them into animator controllers. A clip
 * helper sets a length, gives named transforms a rotation curve over time in seconds, and bakes
 * the clip before returning it; Controller then picks clips and transitions by enemy kind. The
 * names Body, Head, ArmL, ArmR, LegL and LegR must match the pivots of the animated model, and
 * transitions find their target state by its name.
 */
#include "game/art/EnemyAnimations.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Math.h"

namespace {

using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::Vector3;
using Clip = std::shared_ptr<AnimationClip>;
// One full turn in radians, so sin(kTau * t / len) runs through exactly one cycle per clip and the
// last pose meets the first.
constexpr float kTau = 6.2831853f;

// Standing about: a slow breath, arms at rest; `variant` shifts the weight and the arms.
Clip Idle(const char* name, float variant, float armsForward) {
  // Variant 0 lasts 1.4 s and variant 1 lasts 1.7 s.
  const float len = 1.4f + 0.3f * variant;
  auto c = std::make_shared<AnimationClip>(name, len);
  auto s = [len](float t) { return std::sin(kTau * t / len); };
  c->Animate("Body", AnimatedProperty::LocalRotation, [s, variant](float t) { return Vector3(2 * s(t), 0, 4 * variant); });
  // Negative x brings an arm forward. The sine has the opposite sign on the other arm, so the two
  // sway in turn.
  c->Animate("ArmL", AnimatedProperty::LocalRotation, [s, armsForward](float t) { return Vector3(-armsForward + 4 * s(t), 0, -8); });
  c->Animate("ArmR", AnimatedProperty::LocalRotation, [s, armsForward](float t) { return Vector3(-armsForward - 4 * s(t), 0, 8); });
  c->Animate("Head", AnimatedProperty::LocalRotation, [s, variant](float t) { return Vector3(0, 10 * variant * s(t), 0); });
  c->Bake();
  return c;
}

Clip Run(float armsForward, float lurch) {
  // Lurch 0 gives a 0.5 s stride. Lurch 1 stretches it to 0.7 s, leans the body 14 instead of 8
  // and widens its roll from 3 to 11.
  const float len = 0.5f + 0.2f * lurch;
  auto c = std::make_shared<AnimationClip>("Run", len);
  auto s = [len](float t) { return std::sin(kTau * t / len); };
  c->Animate("Body", AnimatedProperty::LocalRotation, [s, lurch](float t) { return Vector3(8 + 6 * lurch, 0, (3 + 8 * lurch) * s(t)); });
  c->Animate("LegL", AnimatedProperty::LocalRotation, [s](float t) { return Vector3(35 * s(t), 0, 0); });
  c->Animate("LegR", AnimatedProperty::LocalRotation, [s](float t) { return Vector3(-35 * s(t), 0, 0); });
  // The swing shrinks as the arms reach forward: 30 at armsForward 0, about 18 at 35 and about 3
  // at 80, so outstretched arms stay nearly still. Each arm swings against the leg on its own
  // side.
  c->Animate("ArmL", AnimatedProperty::LocalRotation, [s, armsForward](float t) { return Vector3(-armsForward - 30 * s(t) * (1 - armsForward / 90), 0, -6); });
  c->Animate("ArmR", AnimatedProperty::LocalRotation, [s, armsForward](float t) { return Vector3(-armsForward + 30 * s(t) * (1 - armsForward / 90), 0, 6); });
  c->Bake();
  return c;
}

// Alternate punches, right then left.
Clip Punch() {
  const float len = 0.6f;
  auto c = std::make_shared<AnimationClip>("Punch", len);
  auto jab = [len](float t, float phase) {
    // phase shifts the jab by a share of the clip. While p is below 0.5 the sine makes one half
    // wave, from 0 to -90 at p = 0.25 and back; with phase 0.5 the left arm strikes while the
    // right one rests.
    float p = std::fmod(t / len + phase, 1.0f);
    return p < 0.5f ? -90.0f * std::sin(p * kTau) : 0.0f;
  };
  c->Animate("ArmR", AnimatedProperty::LocalRotation, [jab](float t) { return Vector3(-20 + jab(t, 0.0f), 0, 6); });
  c->Animate("ArmL", AnimatedProperty::LocalRotation, [jab](float t) { return Vector3(-20 + jab(t, 0.5f), 0, -6); });
  c->Bake();
  return c;
}

// Raise the gun slowly, hold, fire with a kick, lower.
Clip Shoot() {
  const float len = EnemyAnimations::kShootSeconds, e = EnemyAnimations::kShootEventTime;
  auto c = std::make_shared<AnimationClip>("Shoot", len);
  auto raise = [len, e](float t) {
    // p is the share of the clip played. With e = 0.7 and a 2 s clip, the arm rises until 0.6 (1.2
    // s), holds at 90 until 0.7 (1.4 s), jumps to 115 and settles back to 90 at 0.78.
    float p = t / len;
    if (p < e - 0.1f) return 90.0f * p / (e - 0.1f);
    if (p < e) return 90.0f;
    if (p < e + 0.08f) return 90.0f + 25.0f * (1.0f - (p - e) / 0.08f);  // the kick
    // The divisor is the share left after the kick, 1 - 0.7 - 0.08 = 0.22, so the arm reaches 0 at
    // p = 1 and the loop restarts without a jump.
    return 90.0f * (1.0f - (p - e - 0.08f) / (1.0f - e - 0.08f));
  };
  c->Animate("ArmR", AnimatedProperty::LocalRotation, [raise](float t) { return Vector3(-raise(t), 0, 4); });
  c->Animate("ArmL", AnimatedProperty::LocalRotation, [raise](float t) { return Vector3(-raise(t) * 0.8f, 0, -20); });
  c->Animate("Body", AnimatedProperty::LocalRotation, [len, e](float t) {
    float p = t / len;
    return Vector3(p > e && p < e + 0.08f ? -6.0f : 0.0f, 0, 0);
  });
  // Uses the same e as the kick, so that the event and the recoil fall on the same moment.
  c->AddEvent(e, "OnShootFrame");
  c->Bake();
  return c;
}

}  // namespace

std::shared_ptr<engine::AnimatorController> EnemyAnimations::Controller(Kind kind) {
  using Mode = engine::AnimatorConditionMode;
  // Indexed by the Kind value, so the order must follow the enum.
  const char* names[] = {"Enemy", "EnemyNinja", "EnemyZombie", "EnemyShooter"};
  auto ctl = std::make_shared<engine::AnimatorController>(names[static_cast<int>(kind)]);
  ctl->AddBool("isRun").AddFloat("numIdle", 0.0f).AddFloat("numType", 0.0f);
  auto& base = ctl->AddLayer("Base");
  const float arms = kind == Kind::Zombie ? 80.0f : kind == Kind::Ninja ? 35.0f : 0.0f;
  const float lurch = kind == Kind::Zombie ? 1.0f : 0.0f;
  if (kind == Kind::Shooter) {
    base.AddState("Shoot", Shoot()).AddTransition("Run").AddCondition(Mode::If, "isRun").duration = 0.1f;
    base.AddState("Run", Run(0, 0)).AddTransition("Shoot").AddCondition(Mode::IfNot, "isRun").duration = 0.1f;
    base.defaultState = "Shoot";
  } else {
    // Two idles picked by "numIdle" (below / from 1), and for the ninja stance "numType" too.
    auto& idle0 = base.AddState("Idle", Idle("Idle", 0.0f, arms));
    // idle0 is still used after this call, so AddState must keep earlier state references valid.
    auto& idle1 = base.AddState("Idle2", Idle("Idle2", 1.0f, arms + 20.0f));
    idle0.AddTransition("Run").AddCondition(Mode::If, "isRun").duration = 0.1f;
    idle1.AddTransition("Run").AddCondition(Mode::If, "isRun").duration = 0.1f;
    auto& toSecond = idle0.AddTransition("Idle2");
    // 0.5 separates the whole numbers: a value of 0 stays in Idle and 1 moves on to Idle2. The way
    // back from Idle2 leads through Run.
    toSecond.AddCondition(Mode::Greater, kind == Kind::Ninja ? "numType" : "numIdle", 0.5f);
    toSecond.duration = 0.2f;
    base.AddState("Run", Run(arms, lurch)).AddTransition("Idle").AddCondition(Mode::IfNot, "isRun").duration = 0.15f;
    base.defaultState = "Idle";
  }
  // At weight 0 the punch loop does not show until something raises the layer's weight.
  auto& attack = ctl->AddLayer("Attack", 0.0f);
  attack.AddState("Punch", Punch());
  return ctl;
}
