/*
 * Entering the state starts a coroutine on the animator, which waits and then hands over to Draw
 * to set the parameters.
 */
#include "game/art/AutoRandomValue.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorState.h"
#include "engine/core/Engine.h"
#include "engine/core/Routine.h"

namespace {
engine::Routine Later(engine::Ref<engine::Animator> animator, std::shared_ptr<bool> alive, AutoRandomValue* self, double seconds) {
  co_await engine::WaitRealtime(seconds);
  engine::Animator* a = animator.Get();
  // The shared flag is read before self is used, since self is a raw pointer that may dangle after
  // the wait.
  if (!*alive || !a || !a->isActiveAndEnabled()) co_return;
  self->Draw(*a);
}
}  // namespace

void AutoRandomValue::OnStateEnter(engine::Animator& animator, int) {
  shouldStop = false;
  const float length = state().length();
  animator.StartCoroutine(Later(engine::Ref<engine::Animator>(&animator), alive_, this, length * percentCompleteBeforeCallTrigger));
}

void AutoRandomValue::OnStateMachineExit(engine::Animator&, int) { shouldStop = true; }

void AutoRandomValue::Draw(engine::Animator& animator) {
  if (shouldStop || animator.GetInteger(valueParameter) == stopValue) return;
  engine::Random& from = random ? *random : animator.engine().random();
  // The + 1 lets maxValue itself be drawn: the defaults 0 and 1 give Range(0, 2), so 0 or 1.
  animator.SetInteger(valueParameter, from.Range(minValue, maxValue + 1));
  if (!transitionParameter.empty()) animator.SetTrigger(transitionParameter);
}
