#pragma once
// A world with the game booted into it: the real main scene and the level files of the
// source tree, on a memory store or on this test's data folder.
#include "support/EngineFixture.h"

#include "engine/platform/MemorySettingsStore.h"
#include "game/boot/GameBoot.h"
#include "game/crowd/CharacterManager.h"
#include "game/crowd/PlayerController.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/Profile.h"
#include "game/flow/GameFSM.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"

namespace hdtest {

class GameFixture : public EngineFixture {
 protected:
  // Boots on `store` (a fresh memory store when null).
  void Boot(std::shared_ptr<engine::SettingsStore> store = nullptr) {
    if (!store) store = std::make_shared<engine::MemorySettingsStore>();
    this->store = store;
    world->Provide<engine::SettingsStore>(store);
    ASSERT_TRUE(GameBoot::Start(*world, {}));
  }
  // Steps until the level has reported in (at most `frames`).
  bool StepUntilLevel(int frames = 30) {
    for (int i = 0; i < frames; ++i) {
      Step();
      if (gm() && gm()->CurrentLevelManager() && !gm()->IsLevelLoading()) return true;
    }
    return false;
  }
  GameManager* gm() { return GameManager::Instance(); }
  GameFSM* fsm() { return gm()->GameStateController(); }
  PlayerDataManager* data() { return gm()->GetPlayerDataManager(); }
  CharacterManager* crowd() { return PlayerController::Ins()->characterManager.Get(); }
  int LevelScene() {
    auto& s = world->scenes();
    return s.sceneCount() > 1 ? s.GetSceneAt(s.sceneCount() - 1)->buildIndex() : -1;
  }

  std::shared_ptr<engine::SettingsStore> store;
};

}  // namespace hdtest
