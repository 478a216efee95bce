#pragma once
// The game booted into the lobby of its first level (the real main scene and level files),
// with the crowd size and power saved beforehand.
#include "support/EngineFixture.h"

#include <memory>

#include "engine/platform/MemorySettingsStore.h"
#include "engine/ui/UiSystem.h"
#include "game/boot/GameBoot.h"
#include "game/control/GameFSM.h"
#include "game/control/GameManager.h"
#include "game/control/LevelManager.h"
#include "game/crowd/CharacterEvent.h"
#include "game/crowd/CharacterManager.h"
#include "game/crowd/CharacterMovement.h"
#include "game/crowd/MonsterManager.h"
#include "game/crowd/MonsterModels.h"
#include "game/crowd/PlayerController.h"
#include "game/data/PlayerDataManager.h"
#include "game/kit/Helper.h"

namespace hdtest {

class CrowdFixture : public EngineFixture {
 protected:
  // Boots with `count` monsters and `power` hours saved; true once the lobby crowd stands.
  void Boot(int count, int power) {
    store = std::make_shared<engine::MemorySettingsStore>();
    store->SetInt(Helper::COUNT_MONSTER, count);
    store->SetInt(Helper::POWER_MONSTER, power);
    BootSaved();
  }
  // Boots on what `store` holds; true once the lobby crowd stands.
  void BootSaved() {
    world->Provide<engine::SettingsStore>(store);
    ASSERT_TRUE(GameBoot::Start(*world, {}));
    for (int i = 0; i < 60 && !InLobby(); ++i) Step();
    ASSERT_TRUE(InLobby());
    pc = PlayerController::Ins();
    ASSERT_NE(pc, nullptr);
    cm = pc->characterManager.Get();
    mv = pc->characterMovement.Get();
    ev = pc->characterEvent.Get();
  }
  // The start-up splash takes every press until it is gone (5 s and its fade).
  void SkipSplash() {
    auto& ui = world->GetSystem<engine::ui::UiSystem>();
    for (int i = 0; i < 600 && ui.Raycast({540, 960}); ++i) Step();
    ASSERT_EQ(ui.Raycast({540, 960}), nullptr);
  }
  bool InLobby() {
    GameManager* gm = GameManager::Instance();
    return gm && gm->CurrentLevelManager() && !gm->IsLevelLoading() && PlayerController::Ins() &&
           gm->GameStateController()->CurrentGameState == GameState::LOBBY;
  }
  void StartLevel() {
    GameManager::Instance()->StartCurrentLevel();
    Step();
    ASSERT_EQ(GameManager::Instance()->GameStateController()->CurrentGameState, GameState::IN_GAME);
  }
  // Frames enough for a count gate's newcomers to stream into a full crowd.
  void StepJoins() { Step((CharacterManager::kMaxCount + CharacterManager::kJoinsPerFrame - 1) / CharacterManager::kJoinsPerFrame); }
  MonsterManager* Monster(size_t n) const { return cm->_monstersManagers.at(n).Get(); }
  size_t Size() const { return cm->_monstersManagers.size(); }
  // The model a monster wears, from the power range its template stands for.
  static int ModelOf(const MonsterManager* m) {
    for (int k = 0; k < MonsterModels::kCount; ++k)
      if (MonsterModels::PowerLimitDown(k) == m->powerLimitDown) return k;
    return -1;
  }
  LevelResult Result() const { return GameManager::Instance()->CurrentLevelManager()->Result(); }

  std::shared_ptr<engine::MemorySettingsStore> store;
  PlayerController* pc = nullptr;
  CharacterManager* cm = nullptr;
  CharacterMovement* mv = nullptr;
  CharacterEvent* ev = nullptr;
};

}  // namespace hdtest
