/*
 * Drives an enemy towards a monster of the crowd. Wake sets isFollow, and from then on each
 * FixedUpdate makes sure of a target, turns towards it and moves forward. A reported result is
 * tested first and only pauses the work, while a dead or missing ZombieEvent removes the
 * component.
 */
#include "game/crowd/ZombieMove.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/physics/CharacterController.h"
#include "game/crowd/CharacterEvent.h"
#include "game/crowd/CharacterManager.h"
#include "game/crowd/MonsterManager.h"
#include "game/crowd/PlayerController.h"
#include "game/crowd/ZombieEvent.h"

void ZombieMove::Wake() {
  isFollow = true;
  if (auto* a = animator.Get()) a->SetBool("isRun", true);
  // It has noticed the crowd: a "!" over its head for a moment.
  if (ZombieEvent* z = zombieEvent.Get())
    if (engine::GameObject* alert = z->objAlert.Get()) {
      alert->SetActive(true);
      // The delayed call holds a Ref, not the pointer, so it does nothing if the alert is
      // destroyed within the 0.8 seconds.
      engine::Ref<engine::GameObject> ref(alert);
      Invoke(
          [ref] {
            if (auto* go = ref.Get()) go->SetActive(false);
          },
          0.8f);
    }
}

void ZombieMove::FixedUpdate() {
  PlayerController* pc = PlayerController::Ins();
  CharacterEvent* ev = pc ? pc->characterEvent.Get() : nullptr;
  if (ev && ev->isGameOver) {
    if (auto* a = animator.Get()) a->SetBool("isRun", false);
    return;
  }
  ZombieEvent* z = zombieEvent.Get();
  if (!z || z->isDead) {
    engine().Destroy(this);
    return;
  }
  if (!isFollow) return;
  // Empty on the first step after waking too, unless a target was set beforehand, so the first
  // choice is also made below.
  engine::Transform* t = target.Get();
  // The chased monster died or changed model: another one.
  if (!t || MonsterManager::RemodelsOf(t) != targetRemodels) {
    CharacterManager* cm = pc ? pc->characterManager.Get() : nullptr;
    t = cm ? cm->GetTargetMonster() : nullptr;
    target = t ? engine::Ref<engine::Transform>(t) : engine::Ref<engine::Transform>();
    targetRemodels = MonsterManager::RemodelsOf(t);
  }
  engine::CharacterController* mover = characterController.Get();
  if (!t || !mover) return;
  const float step = engine().time().fixedDeltaTime;
  targetPoint = t->position() - transform()->position();
  targetPoint.y = 0.0f;
  // Standing right on the target gives no direction to look in, so the old rotation is kept.
  if (glm::length(targetPoint) > 1e-6f) {
    targetRotation = engine::math::LookRotation(targetPoint);
    // With a step of 0.02 s the factor is 0.2: each step turns a fifth of the angle still left.
    transform()->SetRotation(engine::math::Slerp(transform()->rotation(), targetRotation, 10.0f * step));
  }
  const engine::Vector3 f = transform()->forward();
  // It moves where it faces, so it curves towards the target. At speed 0.2 a step covers up to
  // 0.004 along the ground and pulls down 0.04, which holds it to the floor.
  mover->Move(engine::Vector3(f.x, -10.0f, f.z) * 0.02f * speedFollow);
}
