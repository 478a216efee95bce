/*
 * Decides what each thing entering an enemy's trigger does to it, and carries out the enemy's
 * death. Bullets and monsters go through TakeDamage, which lowers the health kept in ZombieManager
 * and calls DeadZombie at 0 or below; deadly walls call DeadZombie directly. An earlier branch may
 * already have killed the enemy, so isDead is tested again along the way. DeadZombie pays first,
 * then drops the body, removes the movers and last asks the arena about the win.
 */
#include "game/crowd/ZombieEvent.h"

#include "game/crowd/KillPopups.h"
#include "game/crowd/ScreenShake.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "game/audio/SoundManager.h"
#include "game/audio/Vibration.h"
#include "game/crowd/CharacterEvent.h"
#include "game/crowd/CharacterManager.h"
#include "game/crowd/EndgameManager.h"
#include "game/crowd/EnemyEffects.h"
#include "game/crowd/EnemyMoveEnd.h"
#include "game/crowd/FxBulletManager.h"
#include "game/crowd/MonsterEvent.h"
#include "game/crowd/MonsterManager.h"
#include "game/crowd/MonsterModels.h"
#include "game/crowd/PetController.h"
#include "game/crowd/PlayerController.h"
#include "game/crowd/RagdollManager.h"
#include "game/crowd/ShieldPolice.h"
#include "game/crowd/SkinManager.h"
#include "game/crowd/ZombieManager.h"
#include "game/crowd/ZombieMove.h"
#include "game/data/Profile.h"
#include "game/kit/GameContext.h"
#include "game/kit/SimplePool.h"

namespace {
// Null when there is no player or it has no crowd manager, so callers test the result.
CharacterManager* Crowd() {
  PlayerController* pc = PlayerController::Ins();
  return pc ? pc->characterManager.Get() : nullptr;
}
// Without a player or its event object this answers false, as if the level were still running.
bool ResultReported() {
  PlayerController* pc = PlayerController::Ins();
  CharacterEvent* ev = pc ? pc->characterEvent.Get() : nullptr;
  return ev && ev->isGameOver;
}
}  // namespace

void ZombieEvent::TakeDamage(int damage, bool byContact) {
  ZombieManager* zm = zombieManager.Get();
  if (!zm || isDead) return;
  zm->numHeart -= damage;
  // The shield goes earlier under fire than in contact. From 30 health, a bullet of 10 leaves 20
  // and triggers it at once; a contact of 10 also leaves 20, so it takes a second one to reach 10.
  // The test comes before the death below, so a killing hit triggers it too.
  if (zm->typeEnemy == TypeEnemy::SUIT_NORMAL && zm->numHeart <= (byContact ? 10 : 20))
    if (ShieldPolice* shield = zm->shieldPolice.Get()) shield->AddForceShield();
  if (zm->numHeart <= 0) DeadZombie();
}

void ZombieEvent::PunchBetween(engine::GameObject& other) {
  const engine::Vector3 a = transform()->position(), b = other.transform()->position();
  EnemyEffects::Punch(engine(), {(a.x + b.x) * 0.5f, 0.04f, (a.z + b.z) * 0.5f});
}

// The room is added to the children already there, so those do not use up the places for hit
// bursts.
void ZombieEvent::Awake() { transform()->ReserveChildren(static_cast<size_t>(transform()->childCount()) + MonsterModels::kHitsAtOnce); }

void ZombieEvent::OnTriggerEnter(engine::Collider& collider) {
  if (isDead) return;
  // The monster's collider goes at once when it dies here: only its object is read after.
  engine::GameObject& other = *collider.gameObject();
  CharacterManager* cm = Crowd();
  // Read once, before the monster's death or a kill can change the crowd. Without a crowd a hit
  // takes 10, so three hits use up the default 30 health.
  const int damage = cm ? cm->numDamageNow : 10;
  SoundManager* sound = SoundManager::Instance(engine());
  if (other.CompareTag("Bullet")) {
    Vibration::Vibrate(30);
    // A shot without bullet data (a pet's) still hurts; it just has no sound or spark.
    if (auto* data = other.GetComponent<FxBulletManager>()) {
      if (sound) sound->PlaySoundFxHit(data->numFx);
      // The end effect needs the bullet's position, so it is played before the bullet is parked.
      data->PlayEnd(transform(), other.transform()->position());
    }
    // Consumed at once: a parked bullet delivers nothing more in this step.
    SimplePool::Despawn(&other);
    TakeDamage(damage, false);
  }
  if (isDead) return;
  if (other.CompareTag("Monster")) {
    MonsterEvent* monster = other.GetComponent<MonsterEvent>();
    // A monster that is already dead neither hurts the enemy nor causes effects.
    if (monster && !monster->isDead()) {
      if (sound) sound->PlaySoundHitEnemy();
      PunchBetween(other);
      if (ZombieManager* zm = zombieManager.Get(); zm && zm->typeEnemy == TypeEnemy::BIG) ScreenShake::Kick(engine(), ShakeCause::BossBlow);
      // The monster falls before the hit lands: a killing hit raises the crowd's power, which
      // may swap this monster for a bigger model, and the old body's death would then take one
      // off the count of a crowd whose new monster lives on.
      if (cm) cm->lastLoss = CharacterManager::Loss::Enemy;
      monster->DestroyMonster();
      // The lose check runs before the hit lands, so power earned by killing this enemy is not yet
      // added when it is made.
      if (cm) cm->CheckGameLose();
      TakeDamage(damage, true);
    }
  }
  if (other.CompareTag("MonsterMove") || other.CompareTag("MonsterFind")) {
    EnemyMoveEnd* mover = GetComponent<EnemyMoveEnd>();
    PlayerController* pc = PlayerController::Ins();
    if (mover && other.CompareTag("MonsterMove")) {
      mover->isFollow = true;
      // Without an arena the mover still follows, but keeps the target it had.
      if (EndgameManager* arena = pc ? pc->endgameManager.Get() : nullptr) mover->target = arena->targer1Door;
    } else if (mover) {
      engine::Transform* t = cm ? cm->GetTargetMonster() : nullptr;
      mover->target = t ? engine::Ref<engine::Transform>(t) : engine::Ref<engine::Transform>();
      // The count belongs to the monster just chosen; a different count later means that its model
      // has changed.
      mover->targetRemodels = MonsterManager::RemodelsOf(t);
      mover->isFollowMonster = true;
      mover->speedRun = EnemyMoveEnd::kNearCrowdSpeed;
      // Once the result is in, the animation layer is left as it is, though the mover still gets
      // its target.
      if (!ResultReported())
        if (ZombieManager* zm = zombieManager.Get())
          if (auto* a = zm->aniZombie.Get()) a->SetLayerWeight(1, 1.0f);
    }
  }
  // No isDead test is needed here, because DeadZombie returns at once for an enemy killed by the
  // contact above.
  if (other.CompareTag("WallZombie")) DeadZombie();
  if (!isDead && other.CompareTag("WallZombieFx")) {
    PunchBetween(other);
    if (sound) sound->PlaySoundHitEnemy();
    DeadZombie();
  }
  if (!isDead && other.CompareTag("Pet")) {
    if (PetController* pet = other.GetComponent<PetController>()) pet->Register(this);
  }
  if (!isDead && other.CompareTag("ThungNo")) {
    if (sound) sound->PlaySoundHitEnemy();
    DeadZombie();
  }
  if (!isDead && other.CompareTag("WallStopZombie")) StopNinja();
}

// Unlike entering, leaving does not test isDead, so a dead enemy can still be taken off the pet's
// list.
void ZombieEvent::OnTriggerExit(engine::Collider& other) {
  if (!other.CompareTag("Pet")) return;
  if (PetController* pet = other.GetComponent<PetController>()) pet->Unregister(this);
}

void ZombieEvent::StopNinja() {
  ZombieManager* zm = zombieManager.Get();
  if (!zm || zm->typeEnemy != TypeEnemy::NINJA || isStopped) return;
  // It stops chasing for good, but stays an enemy that can be killed and pays once.
  isStopped = true;
  if (ZombieMove* move = GetComponent<ZombieMove>()) {
    move->isFollow = false;
    engine().DestroyImmediate(move);
  }
  if (auto* a = zm->aniZombie.Get()) a->SetBool("isRun", false);
}

void ZombieEvent::DeadZombie() {
  if (isDead) return;
  // Set before anything is paid, so a call that comes back here during the steps below cannot pay
  // twice.
  isDead = true;
  CharacterManager* cm = Crowd();
  // Without a profile there are no coins and no popup, but the power and the kill below still
  // count.
  if (GameContext* gm = GameContext::Current())
    if (Profile* profile = gm->GetProfile()) {
      // Range leaves out its upper end, so the + 1 lets 19 be drawn.
      const int gold = engine().random().Range(kGoldMin, kGoldMax + 1);
      profile->AddGold(gold, "DeadZombie");
      KillPopups::Show(engine(), transform()->position() + engine::Vector3(0, 0.06f, 0), gold);
    }
  if (cm) {
    cm->ChangePowerDoor(kPowerAtDeath);
    ++cm->numKill;
  }
  ZombieManager* zm = zombieManager.Get();
  if (zm) {
    if (auto* rag = zm->ragdollManager.Get()) {
      rag->TurnOnRagdoll(zm->aniZombie.Get(), 1.5f);
      rag->AddForceVector();
    }
    if (auto* skin = zm->skinZombie.Get()) skin->ChangeSkinDead();
  }
  if (auto* ps = psMoneyDead.Get()) ps->Play();
  // The movers go at once: the arena counts an enemy without its mover as dead, even later in
  // this same step.
  if (auto* cc = GetComponent<engine::CharacterController>()) engine().DestroyImmediate(cc);
  if (auto* end = GetComponent<EnemyMoveEnd>()) engine().DestroyImmediate(end);
  if (auto* move = GetComponent<ZombieMove>()) engine().DestroyImmediate(move);
  // Asked only after the movers are gone, so the arena already counts this enemy as dead.
  if (PlayerController* pc = PlayerController::Ins())
    if (EndgameManager* arena = pc->endgameManager.Get()) arena->CheckWinGame();
  // Only this component is removed. The object stays, so the fallen body remains in the scene.
  engine().Destroy(this);
}
