// The worst-case final-battle frame, without a renderer: the boss level with the most road,
// a crowd of 49 monsters at the top fire rate whose bullets home on the boss, 40 final-battle
// enemies (the boss and 39 more) marching and chasing, 30 ragdolls, the pet attacking.
// Microseconds per frame and heap allocations per frame in 5 rounds of 30 frames, measured
// from 1.5 s after the arena entry (before the enemies reach the crowd). Goals: at most 1 ms
// a frame, no allocation in a steady frame (one that makes no object; a pool growing is counted
// apart).
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "AllocCounter.h"
#include "Goal.h"
#include "ProfileZone.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/path/PathFollower.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/platform/MemorySettingsStore.h"
#include "game/boot/GameBoot.h"
#include "game/control/GameFSM.h"
#include "game/control/GameManager.h"
#include "game/crowd/CharacterManager.h"
#include "game/crowd/EndgameManager.h"
#include "game/crowd/EnemyModels.h"
#include "game/crowd/EnemyMoveEnd.h"
#include "game/crowd/MonsterManager.h"
#include "game/crowd/PlayerController.h"
#include "game/crowd/ZombieManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/level/LevelContent.h"
#include "game/level/LevelGenerator.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;

std::string SetUp(engine::Engine& e, int level) {
  auto store = std::make_shared<engine::MemorySettingsStore>();
  GameBoot::SaveAtNormalLevel(*store, level);
  store->SetInt("MONSTER_COUNT", 49);
  e.Provide<engine::SettingsStore>(store);
  if (!GameBoot::Start(e, {})) return "the game did not start";
  for (int f = 0; f < 60 * 7; ++f) e.Tick(kFrame);
  GameManager* gm = GameManager::Instance();
  PlayerController* pc = PlayerController::Ins();
  auto* content = e.FindObjectOfType<LevelContent>();
  if (!gm || !pc || !content) return "no level in the lobby";
  if (!std::getenv("HD_BENCH_NO_PET")) {
    gm->GetPlayerDataManager()->SetIdEquipSkin(TypeEquipment::HAT, 0);
    pc->InitPet();
  }
  // Nothing on the road takes a monster: the battle starts with all 49.
  std::vector<engine::Collider*> colliders;
  for (auto* list : {&content->objects.rows, &content->objects.walls, &content->objects.traps})
    for (auto& go : *list)
      if (go) go->GetComponentsInChildren<engine::Collider>(colliders, true);
  for (auto& z : content->objects.roadEnemies)
    if (z) z->gameObject()->SetActive(false);
  for (auto* c : colliders) c->SetEnabled(false);
  // 39 more final-battle enemies behind the boss, in rows of ten; none dies in the window.
  EndgameManager* arena = pc->endgameManager.Get();
  engine::Transform* arenaT = content->objects.arena->transform();
  for (int i = 0; i < 39; ++i) {
    engine::GameObject* go = e.Instantiate(*e.resources().Load(EnemyModels::EnemyPath(TypeEnemy::NORMAL_END)), content->objects.root->transform());
    go->transform()->SetPosition(
        arenaT->TransformPoint({-0.27f + 0.06f * static_cast<float>(i % 10), 0, 1.25f + 0.08f * static_cast<float>(i / 10)}));
    go->transform()->SetRotation(arenaT->rotation() * engine::math::Euler(0, 180, 0));
    auto* zm = go->GetComponent<ZombieManager>();
    zm->numHeart = 1000000;
    auto* mover = go->AddComponent<EnemyMoveEnd>();
    mover->zombieController = engine::Ref<engine::CharacterController>(go->GetComponent<engine::CharacterController>());
    mover->animator = zm->aniZombie;
    arena->zombieEndgame.emplace_back(mover);
  }
  for (auto& z : content->objects.arenaEnemies)
    if (z) z->numHeart = 1000000;
  gm->StartCurrentLevel();
  pc->characterManager->AddX2SpeedAttack(3);
  const engine::Prefab* body = e.resources().Load("Monster/0");
  for (int i = 0; i < 30; ++i) {
    engine::GameObject* go = e.Instantiate(*body);
    go->transform()->SetPosition(arenaT->TransformPoint({0.01f * static_cast<float>(i % 10) - 0.05f, 0, -0.3f - 0.01f * static_cast<float>(i)}));
    if (auto* m = go->GetComponent<MonsterManager>()) m->TurnOnRagdoll();
  }
  // To the arena: the crowd runs its last stretch in, then the battle's first 1.5 s.
  pc->pathFollower->distanceTravelled = content->level.arena.at - 0.6f;
  for (int f = 0; f < 60 * 10 && !pc->characterManager->isGoDoneEndgame; ++f) e.Tick(kFrame);
  if (!pc->characterManager->isGoDoneEndgame) return "the crowd never reached the arena";
  for (int f = 0; f < 90; ++f) e.Tick(kFrame);
  if (gm->GameStateController()->CurrentGameState != GameState::IN_GAME) return "the battle ended early";
  return {};
}
}  // namespace

int main() {
  engine::Log::SetEnabled(false);
  int level = LevelGenerator::kBossEvery * 10;  // the last boss level
  engine::Engine e(7);
  e.screen().width = 540;
  e.screen().height = 960;
  if (std::string err = SetUp(e, level); !err.empty()) {
    std::fprintf(stderr, "bench_battle: %s\n", err.c_str());
    return 1;
  }
  std::vector<double> us;
  long long allocs = 0, frames = 0;
  size_t monsters = 0;
  long long quietFrames = 0, quietAllocs = 0, makingFrames = 0, makingAllocs = 0;
  us.reserve(5);
  HD_PROFILE_BEGIN();
  for (int round = 0; round < 5; ++round) {
    long long before = hdbench::Allocations();
    auto t0 = std::chrono::steady_clock::now();
    for (int f = 0; f < 30; ++f) {
      const long long n = hdbench::Allocations();
      const uint64_t made = engine::detail::CreatedObjectCount();
      e.Tick(kFrame);
      const long long spent = hdbench::Allocations() - n;
      if (engine::detail::CreatedObjectCount() == made)
        ++quietFrames, quietAllocs += spent;
      else
        ++makingFrames, makingAllocs += spent;
    }
    auto t1 = std::chrono::steady_clock::now();
    allocs += hdbench::Allocations() - before;
    frames += 30;
    us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count() / 30.0);
    std::printf("round %d: %.0f us\n", round, us.back());
  }
  HD_PROFILE_END();
  PlayerController* pc = PlayerController::Ins();
  EndgameManager* arena = pc ? pc->endgameManager.Get() : nullptr;
  if (auto* cm = pc ? pc->characterManager.Get() : nullptr) monsters = static_cast<size_t>(cm->countNow);
  auto s = hdbench::SpreadOf(us);
  std::printf(
      "battle frame on level_%03d, %zu monsters, %d enemies, %zu objects: min %.0f / median %.0f / max %.0f us per frame, "
      "%.3f allocations per frame\n",
      level, monsters, arena ? arena->LiveEnemies() : 0, e.objectCount(), s.min, s.median, s.max,
      static_cast<double>(allocs) / static_cast<double>(frames));
  hdbench::Goal("battle frame time (median)", s.median, true, 1000, "us");
  const double quiet = quietFrames ? static_cast<double>(quietAllocs) / static_cast<double>(quietFrames) : 0.0;
  std::printf("%lld steady frames (no object made): %.3f allocations per frame; %lld frames that made objects: %lld allocations\n", quietFrames,
              quiet, makingFrames, makingAllocs);
  hdbench::Goal("battle frame allocations (steady frames)", quiet, true, 0, "per frame");
  return 0;
}
