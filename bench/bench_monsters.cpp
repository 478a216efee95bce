// Monster cost without a renderer: a crowd of 49 monsters of the biggest model running and
// firing at the top rate into the bullet-eating wall (µs and heap allocations per steady
// frame), and the cost of building one monster from its template (what a gate re-model pays
// per monster).
#include <benchmark/benchmark.h>

#include "AllocCounter.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/crowd/CharacterEvent.h"
#include "game/crowd/CharacterManager.h"
#include "game/crowd/CharacterMovement.h"
#include "game/crowd/MapManager.h"
#include "game/crowd/MonsterManager.h"
#include "game/crowd/MonsterModels.h"
#include "game/crowd/PlayerController.h"
#include "game/kit/PrefabStorage.h"
#include "game/prefabs/GameTemplates.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Crowd {
  engine::Engine e{7};
  PlayerController* pc = nullptr;
  CharacterManager* cm = nullptr;

  Crowd(int model, int count) {
    engine::Log::SetEnabled(false);
    // The game's templates (the sound manager among them) and the shared asset store, as in a
    // real level: both are found once and then read from a field.
    GameTemplates::Register(e);
    e.CreateGameObject("PrefabStorage")->AddComponent<PrefabStorage>();
    engine::GameObject* level = e.CreateGameObject("Level");
    engine::GameObject* root = e.CreateGameObject("Player", level->transform());
    pc = root->AddComponent<PlayerController>();
    cm = root->AddComponent<CharacterManager>();
    auto* ev = root->AddComponent<CharacterEvent>();
    auto* mv = root->AddComponent<CharacterMovement>();
    auto* map = e.CreateGameObject("Map", level->transform())->AddComponent<MapManager>();
    mv->monsterParent = engine::Ref<engine::Transform>(e.CreateGameObject("Monsters", root->transform())->transform());
    pc->characterManager = engine::Ref<CharacterManager>(cm);
    pc->characterEvent = engine::Ref<CharacterEvent>(ev);
    pc->characterMovement = engine::Ref<CharacterMovement>(mv);
    pc->mapManager = engine::Ref<MapManager>(map);
    cm->owner = ev->owner = mv->owner = engine::Ref<PlayerController>(pc);
    ev->characterManager = engine::Ref<CharacterManager>(cm);
    MonsterModels::FillConfig(e, pc->characterConfig);
    PlayerController::SetIns(pc);
    ev->bulletParent = engine::Ref<engine::Transform>(e.Instantiate(*e.resources().Load("Crowd/BulletEmpty"), root->transform())->transform());
    e.Instantiate(*e.resources().Load("Crowd/WallDeleteBullet"), root->transform());
    cm->countNow = count;
    cm->numMonsterNow = model;
    cm->powerNow = MonsterModels::PowerLimitDown(model);
    cm->SpawnCircle();
    cm->CheckChangeTarget();
    cm->AddX2SpeedAttack(3);
    for (auto& r : cm->_monstersManagers) {
      r->transform()->SetLocalEulerAngles({0, 0, 0});
      r->SetBool("isRun", true);
      r->numLayerTarget = 1.0f;
    }
  }
  void Frame() {
    pc->transform()->SetPosition(pc->transform()->position() + engine::Vector3(0, 0, 0.3f * kFrame));
    e.Tick(kFrame);
    cm->UpdateIngame();
    cm->UpdateInEndGame();
  }
};

void BM_CrowdFiring(benchmark::State& state) {
  Crowd crowd(MonsterModels::kCount - 1, 49);
  for (int f = 0; f < 240; ++f) crowd.Frame();  // the bullet pools fill up
  long long before = hdbench::Allocations();
  long long frames = 0;
  for (auto _ : state) {
    crowd.Frame();
    ++frames;
  }
  int shots = 0;
  for (auto& r : crowd.cm->_monstersManagers) shots += r->shots();
  state.counters["allocs_per_frame"] = static_cast<double>(hdbench::Allocations() - before) / static_cast<double>(frames);
  state.counters["objects"] = static_cast<double>(crowd.e.objectCount());
  state.counters["shots"] = shots;
}
BENCHMARK(BM_CrowdFiring)->Iterations(600)->Unit(benchmark::kMicrosecond);

void BM_BuildMonster(benchmark::State& state) {
  Crowd crowd(0, 1);
  const engine::Prefab* prefab = crowd.e.resources().Load(MonsterModels::MonsterPath(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    engine::GameObject* go = crowd.e.Instantiate(*prefab);
    crowd.e.DestroyImmediate(go);
  }
}
BENCHMARK(BM_BuildMonster)->Arg(0)->Arg(22)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
