/*
 * Builds a monster's animator controller in code, with clips made of sine curves on the pivots
 * Body, ArmL, ArmR, LegL and LegR; a model has to use these names to be moved. Controller turns
 * the model index into a weight from 0 to 1 that lengthens the Idle, Run and Win clips, then links
 * those states through isRun and isWin. The attack swing has a layer of its own, so it can be
 * blended over whatever the base layer plays.
 */
#include "game/art/MonsterAnimations.h"

#include <cmath>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Math.h"

namespace {

using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::Vector3;
constexpr float kTau = 6.2831853f;

std::shared_ptr<AnimationClip> Idle(float heavy) {
  const float len = 1.2f + 0.4f * heavy;
  auto c = std::make_shared<AnimationClip>("Idle", len);
  // One whole sine cycle per clip, so the end matches the start and the loop has no jump. Run and
  // Win do the same.
  auto s = [len](float t) { return std::sin(kTau * t / len); };
  c->Animate("Body", AnimatedProperty::LocalPosition, [s](float t) { return Vector3(0, 0.03f * s(t), 0); });
  // Width grows while height shrinks, so the body seems to keep its volume as it breathes.
  c->Animate("Body", AnimatedProperty::LocalScale, [s](float t) { return Vector3(1 + 0.03f * s(t), 1 - 0.03f * s(t), 1 + 0.03f * s(t)); });
  c->Animate("ArmL", AnimatedProperty::LocalRotation, [s](float t) { return Vector3(0, 0, -6 - 6 * s(t)); });
  c->Animate("ArmR", AnimatedProperty::LocalRotation, [s](float t) { return Vector3(0, 0, 6 + 6 * s(t)); });
  c->Bake();
  return c;
}

std::shared_ptr<AnimationClip> Run(float heavy) {
  const float len = 0.36f + 0.12f * heavy;
  // Leg swing in degrees, from 38 for the lightest model to 30 for the heaviest.
  const float stride = 38.0f - 8.0f * heavy;
  auto c = std::make_shared<AnimationClip>("Run", len);
  auto s = [len](float t) { return std::sin(kTau * t / len); };
  // The absolute value gives two bounces per cycle, one for each step.
  c->Animate("Body", AnimatedProperty::LocalPosition, [s](float t) { return Vector3(0, 0.07f * std::abs(s(t)), 0); });
  c->Animate("Body", AnimatedProperty::LocalRotation, [s](float t) { return Vector3(10, 0, 5 * s(t)); });
  c->Animate("LegL", AnimatedProperty::LocalRotation, [s, stride](float t) { return Vector3(stride * s(t), 0, 0); });
  c->Animate("LegR", AnimatedProperty::LocalRotation, [s, stride](float t) { return Vector3(-stride * s(t), 0, 0); });
  // Each arm swings against the leg on its own side, as in a natural run.
  c->Animate("ArmL", AnimatedProperty::LocalRotation, [s](float t) { return Vector3(-30 * s(t), 0, -8); });
  c->Animate("ArmR", AnimatedProperty::LocalRotation, [s](float t) { return Vector3(30 * s(t), 0, 8); });
  c->Bake();
  return c;
}

std::shared_ptr<AnimationClip> Win(float heavy) {
  const float len = 0.7f + 0.2f * heavy;
  auto c = std::make_shared<AnimationClip>("Win", len);
  auto s = [len](float t) { return std::sin(kTau * t / len); };
  // Cutting off the negative half gives one hop in the first half of the clip and a rest on the
  // ground in the second.
  c->Animate("Body", AnimatedProperty::LocalPosition, [s](float t) { return Vector3(0, 0.22f * std::max(0.0f, s(t)), 0); });
  c->Animate("Body", AnimatedProperty::LocalRotation, [s](float t) { return Vector3(-8, 15 * s(t), 0); });
  c->Animate("ArmL", AnimatedProperty::LocalRotation, [s](float t) { return Vector3(0, 0, -150 - 20 * s(t)); });
  c->Animate("ArmR", AnimatedProperty::LocalRotation, [s](float t) { return Vector3(0, 0, 150 + 20 * s(t)); });
  c->Animate("LegL", AnimatedProperty::LocalRotation, [s](float t) { return Vector3(0, 0, -10 * std::max(0.0f, s(t))); });
  c->Animate("LegR", AnimatedProperty::LocalRotation, [s](float t) { return Vector3(0, 0, 10 * std::max(0.0f, s(t))); });
  c->Bake();
  return c;
}

// Wind up behind, throw forward (the shot), swing back.
float Throw(float p) {
  // Takes the normalised time and returns degrees: 0 at the start, 40 at 0.4, -110 at the event
  // time and 0 again at 1, so the swing loops smoothly. Halfway through the throw, at 0.475, it
  // gives -35. The event time must stay between 0.4 and 1, or a segment would have no length to
  // divide by.
  const float e = MonsterAnimations::kAttackEventTime;
  if (p < 0.4f) return 40.0f * p / 0.4f;
  if (p < e) return 40.0f - 150.0f * (p - 0.4f) / (e - 0.4f);
  return -110.0f + 110.0f * (p - e) / (1.0f - e);
}

std::shared_ptr<AnimationClip> Attack(float len) {
  auto c = std::make_shared<AnimationClip>("Attack", len);
  c->Animate("ArmR", AnimatedProperty::LocalRotation, [len](float t) { return Vector3(Throw(t / len), 0, 10); });
  c->Animate("ArmL", AnimatedProperty::LocalRotation,
             [len](float t) { return Vector3(-35 + 10 * std::sin(kTau * t / len), 0, -12); });
  // The same constant places the forward peak in Throw, so the event stays on the pose when either
  // is changed.
  c->AddEvent(MonsterAnimations::kAttackEventTime, "OnAttackFrame");
  c->Bake();
  return c;
}

}  // namespace

std::shared_ptr<engine::AnimatorController> MonsterAnimations::Controller(int model, float attackSeconds) {
  // Model 11 gives 0.5 and so a run cycle of 0.42 seconds. Indices outside 0 to 22 are held at the
  // ends.
  const float heavy = std::clamp(static_cast<float>(model) / 22.0f, 0.0f, 1.0f);
  auto ctl = std::make_shared<engine::AnimatorController>("Monster");
  ctl->AddBool("isRun").AddBool("isWin").AddFloat("speedAttack", 0.0f);
  using Mode = engine::AnimatorConditionMode;
  auto& base = ctl->AddLayer("Base");
  base.AddState("Idle", Idle(heavy)).AddTransition("Run").AddCondition(Mode::If, "isRun").duration = 0.1f;
  base.AddState("Run", Run(heavy)).AddTransition("Idle").AddCondition(Mode::IfNot, "isRun").duration = 0.15f;
  base.AddState("Win", Win(heavy)).AddTransition("Idle").AddCondition(Mode::IfNot, "isWin").duration = 0.15f;
  // Winning can interrupt any base state. When isWin clears, the monster returns to Idle first and
  // reaches Run from there if isRun is set.
  base.AddAnyStateTransition("Win").AddCondition(Mode::If, "isWin").duration = 0.1f;
  base.defaultState = "Idle";
  auto& attack = ctl->AddLayer("Attack", 0.0f);
  auto& swing = attack.AddState("Attack", Attack(attackSeconds));
  swing.speedParameter = "speedAttack";
  swing.speedParameterOffset = 1.0f;
  return ctl;
}
