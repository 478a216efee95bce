#pragma once
// A world with the game booted into it: the real main scene and the level files of the
// source tree, on a memory store or on this test's data folder.
#include "support/EngineFixture.h"

#include "engine/platform/FixedLocale.h"
#include "engine/platform/MemorySettingsStore.h"
#include "game/boot/GameBoot.h"
#include "game/control/GameFSM.h"
#include "game/control/GameManager.h"
#include "game/control/LevelManager.h"
#include "game/crowd/CharacterManager.h"
#include "game/crowd/PlayerController.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/Profile.h"

namespace hdtest {

class GameFixture : public EngineFixture {
 protected:
  // Boots on `store` (a fresh memory store when null).
  void Boot(std::shared_ptr<engine::SettingsStore> store = nullptr, GameBootOptions options = {}) {
    if (!store) store = std::make_shared<engine::MemorySettingsStore>();
    this->store = store;
    world->Provide<engine::SettingsStore>(store);
    // English whatever the machine's locale: the suites read the game's English texts.
    if (!world->Service<engine::LocaleSource>())
      world->Provide<engine::LocaleSource>(std::make_shared<engine::FixedLocale>(std::vector<std::string>{"en"}));
    ASSERT_TRUE(GameBoot::Start(*world, options));
  }
  // Boots with the local ad network set up as `ads` and the shipped account.
  void BootWithAds(const engine::LocalAdNetworkConfig& ads, std::shared_ptr<engine::SettingsStore> store = nullptr) {
    GameBootOptions options;
    options.ads = true;
    options.adsNetwork = ads;
    Boot(std::move(store), options);
  }
  engine::LocalAdNetwork* network() { return world->Service<engine::LocalAdNetwork>(); }
  // Every ad fills in 0.2 s and plays 5 s (rewarded: pays at 4 s); no app-open ad.
  static engine::LocalAdNetworkConfig QuickAds() {
    engine::LocalAdNetworkConfig c;
    for (auto kind : {engine::AdFormatKind::Interstitial, engine::AdFormatKind::Rewarded, engine::AdFormatKind::Banner})
      c.formats[kind] = {1.0f, 0.2f, -1.0f, 0.0f, 5.0f, 0.01};
    c.formats[engine::AdFormatKind::AppOpen].fill = 0.0f;
    return c;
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
