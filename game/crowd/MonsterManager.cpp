/*
 * Runs one monster's attack and its fall. An animation event enters through OnMessage,
 * OnAttackFrame decides whether to fire, SpawnBullet reuses a parked bullet or makes one, and the
 * bullet then gets a straight or a homing mover. numLayerAttack links the two sides:
 * UpdateInEndGame moves it towards numLayerTarget, and shots are held back while it is below half.
 * Most other methods pass a call on to the animator, skin or ragdoll and do nothing when that is
 * missing.
 */
#include "game/crowd/MonsterManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/render/ParticleSystem.h"
#include "game/audio/SoundManager.h"
#include "game/crowd/BulletHomingMover.h"
#include "game/crowd/BulletStraightMover.h"
#include "game/crowd/CharacterEvent.h"
#include "game/crowd/CharacterManager.h"
#include "game/crowd/EndgameManager.h"
#include "game/crowd/FxBulletManager.h"
#include "game/crowd/MonsterModels.h"
#include "game/crowd/PlayerController.h"
#include "game/crowd/RagdollManager.h"
#include "game/crowd/SkinManager.h"
#include "game/crowd/SpawnPop.h"

void MonsterManager::PlayFxSpawn() {
  if (auto* ps = psSpawn.Get()) ps->Play();
  // Built with the monster, so a monster a gate adds makes nothing.
  if (SpawnPop* pop = GetComponent<SpawnPop>()) pop->Play(v3Begin.Get());
}

void MonsterManager::UpdateInEndGame() {
  if (numLayerAttack == numLayerTarget) return;
  // Must run every frame while a fade is on: going from 0 to 1 takes half a second, so firing
  // begins after about a quarter of a second.
  numLayerAttack = engine::math::MoveTowards(numLayerAttack, numLayerTarget, 2.0f * engine().time().deltaTime());
  if (auto* a = aniMonster.Get()) a->SetLayerWeight(kAttackLayer, numLayerAttack);
}

void MonsterManager::OnAttackFrame() {
  if (numLayerAttack < 0.5f) return;
  // Played before the bullet is looked up, so a monster without one is still heard.
  if (SoundManager* s = SoundManager::Instance(engine())) s->PlaySoundFxKame();
  if (!FxAttack || !*FxAttack) return;
  PlayerController* pc = PlayerController::Ins();
  CharacterEvent* ev = pc ? pc->characterEvent.Get() : nullptr;
  engine::Transform* container = ev ? ev->bulletParent.Get() : nullptr;
  engine::GameObject* bullet = SpawnBullet(container);
  if (!bullet) return;
  ++shots_;
  // Without a muzzle the bullet starts at the monster's own origin.
  engine::Transform* start = v3Begin ? v3Begin.Get() : transform();
  bullet->transform()->SetPosition(start->position());
  EndgameManager* arena = pc ? pc->endgameManager.Get() : nullptr;
  CharacterManager* cm = pc ? pc->characterManager.Get() : nullptr;
  // Homing needs all of these together; the last test also keeps the random pick below from
  // indexing an empty list.
  const bool homes = arena && cm && arena->isLevelBoss && cm->isGoDoneEndgame && !arena->targetBoss.empty();
  auto* straight = bullet->GetComponent<BulletStraightMover>();
  auto* homing = bullet->GetComponent<BulletHomingMover>();
  // A reused bullet may carry movers from earlier shots, possibly both. The one needed is added if
  // absent, then exactly one is left enabled, so the two never steer the same bullet.
  if (homes && !homing) homing = bullet->AddComponent<BulletHomingMover>();
  if (!homes && !straight) straight = bullet->AddComponent<BulletStraightMover>();
  if (straight) straight->SetEnabled(!homes);
  if (homing) {
    homing->SetEnabled(homes);
    // Drawn anew for each bullet, so the crowd's fire spreads over the targets.
    if (homes) homing->target = arena->targetBoss[static_cast<size_t>(engine().random().Range(0, static_cast<int>(arena->targetBoss.size())))];
  }
}

engine::GameObject* MonsterManager::SpawnBullet(engine::Transform* container) {
  // The container has room for a full crowd's bullets in flight from the level's load.
  if (engine::GameObject* go = poolAttack ? poolAttack->TakeParked() : nullptr) {
    // A reused bullet may still have the turn and scale of its last flight, so both are put back
    // before it is switched on. Its position is left to the caller.
    go->transform()->SetParent(container, false);
    go->transform()->SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
    if (auto* data = go->GetComponent<FxBulletManager>()) go->transform()->SetLocalScale(data->size);
    go->SetActive(true);
    return go;
  }
  engine::GameObject* go = engine().Instantiate(*FxAttack, container);
  // A new bullet is handed to the pool, so that later shots can find it there once it is parked.
  if (go && poolAttack) poolAttack->Adopt(go);
  return go;
}

void MonsterManager::TurnOnRagdoll() {
  if (auto* rag = ragdollMonster.Get()) {
    rag->TurnOnRagdoll(aniMonster.Get(), kRagdollSeconds);
    rag->AddForceVector();
  }
}

void MonsterManager::ChangeSkinDead() {
  MonsterModels::FinishDress(*this);  // the dead look greys the parts of the model it died as
  if (auto* skin = skinMonster.Get()) skin->ChangeSkinDead();
}

// Counts start at 0 and only a missing monster gives -1, so a count noted from a live monster no
// longer matches once it has died.
int MonsterManager::RemodelsOf(const engine::Transform* t) {
  const MonsterManager* m = t ? t->gameObject()->GetComponent<MonsterManager>() : nullptr;
  return m ? m->remodels : -1;
}

// With the default range of 0 to 10, power 9 still fits the model and power 10 does not, so
// neighbouring ranges can share a limit without overlapping.
bool MonsterManager::CheckLimitPower() const { return powerNow < powerLimitDown || powerNow >= powerLimitUp; }

void MonsterManager::SetBool(const char* name, bool value) {
  if (auto* a = aniMonster.Get()) a->SetBool(name, value);
}

void MonsterManager::SetFloat(const char* name, float value) {
  if (auto* a = aniMonster.Get()) a->SetFloat(name, value);
}

void MonsterManager::SetBool(const Param& p, bool value) {
  if (auto* a = aniMonster.Get()) a->SetBool(p.hash, value, p.name);
}

void MonsterManager::SetFloat(const Param& p, float value) {
  if (auto* a = aniMonster.Get()) a->SetFloat(p.hash, value, p.name);
}

void MonsterManager::TurnOnItemSkin(int numItem, bool isRandom) {
  if (auto* skin = skinMonster.Get()) skin->TurnOnItemSkin(numItem, isRandom);
}

// Messages with another name are ignored.
void MonsterManager::OnMessage(std::string_view method) {
  if (method == "OnAttackFrame") OnAttackFrame();
}
