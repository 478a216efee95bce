#include "game/crowd/EndgameManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/physics/CharacterController.h"
#include "game/crowd/CharacterEvent.h"
#include "game/crowd/CharacterManager.h"
#include "game/crowd/EnemyMoveEnd.h"
#include "game/crowd/PlayerController.h"
#include "game/crowd/ZombieUI.h"

bool EndgameManager::InArena() {
  PlayerController* crowd = PlayerController::Ins();
  CharacterManager* cm = crowd ? crowd->characterManager.Get() : nullptr;
  return cm && cm->isGoDoneEndgame;
}

int EndgameManager::LiveEnemies() const {
  int n = 0;
  for (const auto& r : zombieEndgame) {
    const EnemyMoveEnd* z = r.Get();
    // An object queued for destruction this frame is as dead as one already gone.
    if (z && z->zombieController && !z->gameObject()->pendingDestroy()) ++n;
  }
  return n;
}

void EndgameManager::StartZombieMove() {
  for (auto& r : zombieEndgame) {
    EnemyMoveEnd* z = r.Get();
    if (!z) continue;
    z->isStartMove = true;
    z->speedRun = isLevelBoss ? EnemyMoveEnd::kChaseSpeedBoss : EnemyMoveEnd::kChaseSpeed;
    if (auto* a = z->animator.Get()) a->SetBool("isRun", true);
  }
}

void EndgameManager::UpdateIngame() {
  for (auto& r : ZombieUis)
    if (ZombieUI* bar = r.Get(); bar && bar->gameObject()->activeInHierarchy()) bar->UpdateEndgame();
  if (!InArena()) return;
  for (auto& r : zombieEndgame)
    if (EnemyMoveEnd* z = r.Get()) z->UpdateEndgame(TypeEndgame, isLevelBoss);
}

void EndgameManager::CheckWinGame() {
  if (!InArena()) return;
  // One check per death; GameWin itself ignores all but the first report.
  Invoke(
      [this] {
        if (LiveEnemies() > 0) return;
        PlayerController* crowd = PlayerController::Ins();
        CharacterManager* cm = crowd ? crowd->characterManager.Get() : nullptr;
        // The loss check reports a crowd with no live monster left; only then does the win wait.
        if (cm && cm->countNow <= 0 && cm->LiveCount() == 0) return;
        if (auto* ev = crowd ? crowd->characterEvent.Get() : nullptr) ev->GameWin();
      },
      0.01f);
}

void EndgameManager::ChangeAnimLoseZombie() {
  if (!InArena()) return;
  for (auto& r : zombieEndgame) {
    EnemyMoveEnd* z = r.Get();
    if (!z || !z->zombieController) continue;
    if (auto* a = z->animator.Get()) {
      a->SetBool("isRun", false);
      a->SetLayerWeight(1, 0.0f);
    }
  }
}
