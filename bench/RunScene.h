#pragma once
// The worst-case run the frame benchmarks share: the largest normal level, a crowd of 49
// firing monsters at the top fire rate that keeps all 49 (gates, walls and traps take nothing;
// the road's enemies are shot down as they come), 30
// ragdolls on the road ahead, every gate sliding, the scenery in place; 7 s into the run.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/platform/MemorySettingsStore.h"
#include "game/boot/GameBoot.h"
#include "game/control/GameFSM.h"
#include "game/control/GameManager.h"
#include "game/crowd/CharacterManager.h"
#include "game/crowd/MonsterManager.h"
#include "game/crowd/PlayerController.h"
#include "game/level/LevelContent.h"
#include "game/screens/UIChooseEnterIngame.h"
#include "game/screens/UiController.h"
#include "game/screens/UiMainLobby.h"

namespace hdbench {

inline int LargestNormalLevel() {
  int best = 1;
  std::uintmax_t size = 0;
  for (int k = 1; k <= 50; ++k) {
    auto p = std::filesystem::path(HD_SOURCE_DIR) / "assets/levels" / fmt::format("level_{:03}.json", k);
    std::error_code ec;
    auto s = std::filesystem::file_size(p, ec);
    if (!ec && s > size) size = s, best = k;
  }
  return best;
}

// Empty when the run stands ready; otherwise what went wrong. `label` names the level. With
// `ads`, the local ad network runs beside it with the banner up (every format fills at once;
// no app-open ad in the way).
inline std::string SetUpRun(engine::Engine& e, std::string* label, bool ads = false) {
  constexpr float kFrame = 1.0f / 60.0f;
  auto store = std::make_shared<engine::MemorySettingsStore>();
  const int level = LargestNormalLevel();
  *label = fmt::format("level_{:03}", level);
  GameBoot::SaveAtNormalLevel(*store, level);
  store->SetInt("MONSTER_COUNT", 49);
  e.Provide<engine::SettingsStore>(store);
  GameBootOptions options;
  if (ads) {
    engine::LocalAdNetworkConfig c = engine::LocalAdNetworkConfig::Realistic();
    for (auto& [kind, f] : c.formats) f.fill = 1.0f, f.latency = 0.2f, f.latencyMax = -1.0f;
    c.formats[engine::AdFormatKind::AppOpen].fill = 0.0f;
    options.ads = true;
    options.adsNetwork = c;
  }
  if (!GameBoot::Start(e, options)) return "the game did not start";
  for (int f = 0; f < 60 * 7; ++f) e.Tick(kFrame);
  GameManager* gm = GameManager::Instance();
  PlayerController* pc = PlayerController::Ins();
  if (!gm || !pc || !pc->characterManager) return "no level in the lobby";
  if (auto* content = e.FindObjectOfType<LevelContent>()) {
    std::vector<engine::Collider*> colliders;
    for (auto& row : content->objects.rows)
      if (row) row->GetComponentsInChildren<engine::Collider>(colliders, true);
    for (auto& wall : content->objects.walls)
      if (wall) wall->GetComponentsInChildren<engine::Collider>(colliders, true);
    for (auto& trap : content->objects.traps)
      if (trap) trap->GetComponentsInChildren<engine::Collider>(colliders, true);
    for (auto* c : colliders) c->SetEnabled(false);
  }
  // As the play button does: the lobby goes away; the boost choice is declined.
  if (UiController* ui = gm->GetUiController(); ui && ui->UiMainLobby) {
    ui->UiMainLobby->OnClickPlay();
    if (auto* boost = dynamic_cast<UIChooseEnterIngame*>(ui->UIChooseEnterIngame.Get()); boost && boost->IsShow()) boost->OnClickClose();
  } else {
    gm->StartCurrentLevel();
  }
  pc->characterManager->AddX2SpeedAttack(3);
  // Thirty fallen monsters ahead of the crowd, in the camera's view so that they stay.
  const engine::Prefab* body = e.resources().Load("Monster/0");
  for (int i = 0; body && i < 30; ++i) {
    engine::GameObject* go = e.Instantiate(*body);
    go->transform()->SetPosition(pc->transform()->position() + pc->transform()->forward() * (0.3f + 0.01f * static_cast<float>(i)) +
                                 pc->transform()->right() * (0.01f * static_cast<float>(i % 10) - 0.05f));
    if (auto* m = go->GetComponent<MonsterManager>()) m->TurnOnRagdoll();
  }
  // Past the run's first frames and the bullet pool's growth: a bullet nothing takes lives 6 s.
  for (int f = 0; f < 60 * 7; ++f) e.Tick(kFrame);
  if (gm->GameStateController()->CurrentGameState != GameState::IN_GAME) return "the level did not start";
  return {};
}

}  // namespace hdbench
