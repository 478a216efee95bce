/*
 * Each physics step picks the first living enemy in zombieCanAttacks, moves the pet toward its
 * wander point and turns it to face the enemy or its path. The choice stays in zombieIsAttacked,
 * which OnAttackFrame reads when the animation's message arrives, so the shot goes to the enemy
 * picked in the latest step. Follow has to run first: until transPlayer is set, the pet neither
 * moves nor turns.
 */
#include "game/crowd/PetController.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/tween/TweenShortcuts.h"
#include "game/crowd/BulletPet.h"
#include "game/crowd/CharacterEvent.h"
#include "game/crowd/PlayerController.h"
#include "game/crowd/ZombieEvent.h"
#include "game/kit/GameContext.h"

namespace {
constexpr float kStepScale = 0.02f;
constexpr float kTurnPerStep = 10.0f;  // degrees
constexpr float kSunkY = -0.05f;       // ours, kept on purpose: under the road, gone from view
}  // namespace

void PetController::Follow(engine::Transform* player) {
  Speed = 0.4f;
  radiusBehindOwner = 0.1f;
  transPlayer = engine::Ref<engine::Transform>(player);
  offsetTimeCounter = 0.0f;
  if (auto* a = animator.Get()) a->SetBool("isRun", false);
}

void PetController::Init(engine::Transform* player) {
  Follow(player);
  if (player) transform()->SetPosition(player->position() + GetOffsetPosition());
  SimplePool::Prewarm(engine(), poolAttack, kPrewarmedShots);
}

void PetController::InitOnRoad(engine::Transform* player) { Follow(player); }

int PetController::Register(ZombieEvent* enemy) {
  // The index is the size before the append, so the first enemy gets 0; a null enemy still takes
  // an entry.
  const int id = static_cast<int>(zombieCanAttacks.size());
  zombieCanAttacks.emplace_back(enemy);
  if (enemy) enemy->idInPet = id;
  return id;
}

void PetController::Unregister(ZombieEvent* enemy) {
  for (auto& r : zombieCanAttacks)
    if (r.Get() == enemy) r = engine::Ref<ZombieEvent>();
}

engine::Vector3 PetController::GetOffsetPosition() {
  // The timer loses one physics step per call, so a second call in the same step would shorten the
  // wait. Follow zeroes it, which makes the next call draw a new offset.
  if (offsetTimeCounter > 0.0f) {
    offsetTimeCounter -= engine().time().fixedDeltaTime;
    return offsetLastPosition;
  }
  engine::Random& rnd = engine().random();
  offsetTimeCounter = rnd.Range(2.0f, 3.5f);
  engine::Vector3 back(0, 0, -1);
  if (engine::Transform* p = transPlayer.Get()) back = -p->forward();
  // With the owner facing +z, back is (0, 0, -1), whose angle of -90 is raised to 270. A draw of
  // 45 gives 315 degrees, a direction of about (0.71, 0, -0.71), and at radius 0.1 an offset of
  // (0.071, 0, -0.071).
  float angle = std::atan2(back.z, back.x) * 57.2957795f;
  if (angle < 0.0f) angle += 360.0f;
  angle += static_cast<float>(rnd.Range(-90, 90));
  const float rad = angle / 57.2957795f;
  engine::Vector3 dir(std::cos(rad), 0.0f, std::sin(rad));
  offsetLastPosition = glm::normalize(dir) * radiusBehindOwner;
  return offsetLastPosition;
}

void PetController::FixedUpdate() {
  GameContext* gm = GameContext::Current();
  if ((gm && gm->IsLevelLoading()) || isDie) return;
  PlayerController* pc = PlayerController::Ins();
  CharacterEvent* ev = pc ? pc->characterEvent.Get() : nullptr;
  engine::Animator* a = animator.Get();
  if (ev && ev->isGameOver && ev->isLose) {
    if (a) a->SetBool("isDie", true);
    engine::DOMoveY(transform(), kSunkY, 1.0f);
    // Ends the later steps, so the tween starts once and SetPosition below cannot overwrite the
    // height it animates.
    isDie = true;
    return;
  }
  ZombieEvent* live = nullptr;
  for (auto& r : zombieCanAttacks)
    if (ZombieEvent* z = r.Get(); z && !z->isDead) {
      live = z;
      break;
    }
  if (live) {
    zombieIsAttacked = engine::Ref<ZombieEvent>(live);
    isAttacking = true;
  } else {
    // Read as "no live entry": the list is only ever blanked, never emptied.
    if (isAttacking && a) a->SetFloat("Power", static_cast<float>(engine().random().Range(0, 3)));
    isAttacking = false;
    zombieIsAttacked = engine::Ref<ZombieEvent>();
  }
  engine::Transform* player = transPlayer.Get();
  if (!player) return;
  const engine::Vector3 here = transform()->position();
  target = player->position() + GetOffsetPosition();
  const float d = glm::length(player->position() - here);
  // The step grows with the distance to the follow point: at Speed 0.4 and radius 0.1, a distance
  // of 0.1 gives 0.004 per step and 0.5 gives 0.02.
  const float step = Speed * d / (2.0f * std::max(radiusBehindOwner, kMinRadius)) * kStepScale;
  const engine::Vector3 next = engine::math::MoveTowards(here, target, step);
  engine::Vector3 face(0.0f);
  if (isAttacking) {
    if (a) a->SetBool("isFighting", true);
    face = live->transform()->position() - here;
  } else {
    if (a) {
      a->SetBool("isFighting", false);
      a->SetBool("isRun", next != here);
    }
    face = next - here;
  }
  face.y = 0.0f;
  // A pet at rest has no direction to face, and normalizing a zero vector would put NaN into the
  // rotation.
  if (glm::length(face) > 1e-6f) {
    const engine::Quaternion want = engine::math::LookRotation(glm::normalize(face));
    transform()->SetRotation(engine::math::RotateTowards(transform()->rotation(), want, kTurnPerStep));
  }
  transform()->SetPosition(next);
}

void PetController::OnMessage(std::string_view method) {
  if (method == "OnAttackFrame") OnAttackFrame();
}

void PetController::OnAttackFrame() {
  ZombieEvent* z = zombieIsAttacked.Get();
  // The message can arrive after the enemy has died or left the reach; a shot also needs either a
  // pool or a usable template.
  if (!z || z->isDead || (!poolAttack && (!FxAttack || !*FxAttack))) return;
  PlayerController* pc = PlayerController::Ins();
  engine::Transform* parent = pc ? pc->transform() : nullptr;
  engine::Transform* aim = z->v3FxTarget ? z->v3FxTarget.Get() : z->transform();
  engine::Transform* from = tranAttack ? tranAttack.Get() : transform();
  BulletPet::Launch(engine(), poolAttack, FxAttack, parent, from->position(), aim->position());
}
