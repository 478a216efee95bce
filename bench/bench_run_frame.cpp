// A worst-case run frame without a renderer: the largest level, a crowd of 49 firing monsters
// at the top fire rate, 30 ragdolls on the road, every gate sliding and the scenery in place.
// Reports microseconds per frame and heap allocations per steady frame (the target is 0).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include <fmt/format.h>

#include "AllocCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/platform/MemorySettingsStore.h"
#include "game/boot/GameBoot.h"
#include "game/level/LevelContent.h"
#include "game/crowd/CharacterManager.h"
#include "game/crowd/MonsterManager.h"
#include "game/crowd/PlayerController.h"
#include "game/flow/GameFSM.h"
#include "game/flow/GameManager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The normal level with the largest file: the most rows, walls and scenery.
int LargestNormalLevel() {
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

void BM_RunFrame(benchmark::State& state) {
  engine::Log::SetEnabled(false);
  engine::Engine e(7);
  e.screen().width = 540;
  e.screen().height = 960;
  auto store = std::make_shared<engine::MemorySettingsStore>();
  const int level = LargestNormalLevel();
  GameBoot::SaveAtNormalLevel(*store, level);
  store->SetInt("MONSTER_COUNT", 49);
  e.Provide<engine::SettingsStore>(store);
  if (!GameBoot::Start(e, {})) {
    state.SkipWithError("the game did not start");
    return;
  }
  for (int f = 0; f < 60 * 7; ++f) e.Tick(kFrame);
  GameManager* gm = GameManager::Instance();
  PlayerController* pc = PlayerController::Ins();
  if (!gm || !pc || !pc->characterManager) {
    state.SkipWithError("no level in the lobby");
    return;
  }
  // The crowd keeps all 49 for the whole measurement: gates still stand and slide but take
  // nothing, walls do not kill.
  if (auto* content = e.FindObjectOfType<LevelContent>()) {
    std::vector<engine::Collider*> colliders;
    for (auto& row : content->objects.rows)
      if (row) row->GetComponentsInChildren<engine::Collider>(colliders, true);
    for (auto& wall : content->objects.walls)
      if (wall) wall->GetComponentsInChildren<engine::Collider>(colliders, true);
    for (auto* c : colliders) c->SetEnabled(false);
  }
  gm->StartCurrentLevel();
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
  long long before = hdbench::Allocations();
  long long frames = 0;
  for (auto _ : state) {
    e.Tick(kFrame);
    ++frames;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(hdbench::Allocations() - before) / static_cast<double>(frames);
  state.counters["monsters"] = static_cast<double>(pc->characterManager ? pc->characterManager->countNow : 0);
  state.counters["objects"] = static_cast<double>(e.objectCount());
  state.SetLabel(fmt::format("level_{:03}", level));
}
// A fixed number of frames: the crowd must still be on the road when they end.
BENCHMARK(BM_RunFrame)->Iterations(900)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
