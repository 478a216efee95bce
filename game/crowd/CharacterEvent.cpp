#include "engine/core/GameObject.h"
#include "game/crowd/CharacterEvent.h"

#include <string>

#include "game/crowd/CharacterManager.h"
#include "game/crowd/MonsterManager.h"
#include "game/crowd/PlayerController.h"
#include "game/crowd/RoadFollower.h"
#include "game/data/PlayerDataManager.h"
#include "game/enemies/EndgameManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/screens/UiController.h"

namespace {
void HideTutorial() {
  if (GameManager* gm = GameManager::Instance())
    if (UiController* ui = gm->GetUiController())
      if (auto* tut = ui->UITut.Get()) tut->SetActive(false);
}
}  // namespace

void CharacterEvent::GameLose() {
  if (isGameOver) return;
  GameManager* gm = GameManager::Instance();
  if (gm) {
    if (LevelManager* lm = gm->CurrentLevelManager()) lm->SetGameLose();
    gm->DelayedEndgame(LevelResult::Lose);
  }
  if (PlayerController* pc = owner.Get()) {
    if (auto* path = pc->pathFollower.Get()) path->speed = 0.0f;
    if (auto* arena = pc->endgameManager.Get()) arena->ChangeAnimLoseZombie();
  }
  HideTutorial();
  isGameOver = true;
}

void CharacterEvent::GameWin() {
  if (isGameOver) return;
  CharacterManager* cm = characterManager.Get();
  if (cm) {
    cm->CheckChangeCount();
    SetBoolAniMonsters("isWin", true);
    SetLayerWeightAniMonsters(0);
    cm->isGoDoneEndgame = false;
  }
  if (GameManager* gm = GameManager::Instance())
    if (LevelManager* lm = gm->CurrentLevelManager()) lm->StartLevel();
  HideTutorial();
  isGameOver = true;
}

void CharacterEvent::CheckItemOnMonster() {
  GameManager* gm = GameManager::Instance();
  PlayerDataManager* data = gm ? gm->GetPlayerDataManager() : nullptr;
  CharacterManager* cm = characterManager.Get();
  if (!data || !cm) return;
  int id = data->GetIdEquipSkin(TypeEquipment::PET);
  for (auto& r : cm->_monstersManagers)
    if (MonsterManager* m = r.Get()) m->TurnOnItemSkin(id, false);
}

void CharacterEvent::SetBoolAniMonsters(std::string_view nameBool, bool isBool) {
  CharacterManager* cm = characterManager.Get();
  if (!cm) return;
  std::string name(nameBool);
  for (auto& r : cm->_monstersManagers)
    if (MonsterManager* m = r.Get()) m->SetBool(name.c_str(), isBool);
}

void CharacterEvent::SetLayerWeightAniMonsters(int numValue) {
  CharacterManager* cm = characterManager.Get();
  if (!cm) return;
  for (auto& r : cm->_monstersManagers)
    if (MonsterManager* m = r.Get()) m->numLayerTarget = static_cast<float>(numValue);
}

void CharacterEvent::SetMonsterRun() {
  SetBoolAniMonsters("isRun", true);
  SetLayerWeightAniMonsters(isRotate ? 0 : 1);
}

void CharacterEvent::SetMonsterIdle() {
  SetBoolAniMonsters("isRun", false);
  SetLayerWeightAniMonsters(0);
}
