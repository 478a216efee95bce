#include "game/crowd/MonsterEvent.h"

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "game/audio/SoundManager.h"
#include "game/audio/Vibration.h"
#include "game/crowd/CharacterManager.h"
#include "game/crowd/CharacterMovement.h"
#include "game/crowd/MapManager.h"
#include "game/crowd/MonsterManager.h"
#include "game/crowd/MonsterModels.h"
#include "game/crowd/PlayerController.h"
#include "game/crowd/ScreenShake.h"

void MonsterEvent::Awake() {
  if (!monsterManager) monsterManager = engine::Ref<MonsterManager>(GetComponent<MonsterManager>());
}

void MonsterEvent::OnEnable() {
  // A bystander that joins becomes a crowd monster: it stops meeting the rest of the crowd.
  if (auto* box = GetComponent<engine::BoxCollider>()) box->SetLayer(MonsterModels::kLayerMonster);
}

void MonsterEvent::OnTriggerEnter(engine::Collider& other) {
  if (isDead_) return;
  if (other.CompareTag("People")) {
    PlayerController* pc = PlayerController::Ins();
    CharacterManager* cm = pc ? pc->characterManager.Get() : nullptr;
    MonsterManager* bystander = other.GetComponent<MonsterManager>();
    if (cm && bystander) cm->AddPeople(bystander);
  } else if (other.CompareTag("TrapWall")) {
    if (PlayerController* pc = PlayerController::Ins())
      if (CharacterManager* cm = pc->characterManager.Get()) cm->lastLoss = CharacterManager::Loss::Trap;
    ScreenShake::Kick(engine(), ShakeCause::TrapHit);
    DestroyMonster();
  }
}

void MonsterEvent::DestroyMonster() {
  if (isDead_) return;
  isDead_ = true;
  MonsterManager* mm = monsterManager.Get();
  PlayerController* pc = PlayerController::Ins();
  CharacterManager* cm = pc ? pc->characterManager.Get() : nullptr;
  MonsterManager::Clip soundDead;
  if (mm) {
    soundDead = mm->soundDead;
    mm->TurnOnRagdoll();
    mm->ChangeSkinDead();
  }
  // The body leaves the crowd where it fell: into the map's dead-body holder, else the map,
  // else the scene's root.
  MapManager* map = pc ? pc->mapManager.Get() : nullptr;
  engine::Transform* holder = map ? (map->tranDead ? map->tranDead.Get() : map->transform()) : nullptr;
  transform()->SetParent(holder, true);
  if (cm) cm->countNow -= 1;
  // At once, so that the crowd list sees the entry as dead in this very step.
  if (mm) engine().DestroyImmediate(mm);
  if (auto* box = GetComponent<engine::BoxCollider>()) engine().DestroyImmediate(box);
  if (cm) {
    engine::Ref<CharacterMovement> movement = pc->characterMovement;
    cm->Invoke(
        [movement] {
          if (auto* mv = movement.Get()) mv->CheckLimit2();
        },
        0.01f);
    cm->CheckGameLose();
  }
  if (SoundManager* s = SoundManager::Instance(engine())) s->PlayFxSound2If(soundDead);
  Vibration::Vibrate(40);
  if (cm) cm->CheckChangeCount();
}
