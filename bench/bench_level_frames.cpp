// Every shipped level played by the bot headless (see LevelFrames.h): each level's median and
// worst run frame, and the allocations of run frames. Goals: in every level the worst frame at
// most 4x that level's median, no allocation in a run frame.
//
// Then the cost of a model change against the crowd's size: a lobby crowd of n monsters (past
// the game's cap of 49 by adding monsters to the list directly) crosses a model threshold and
// back; the frame that does it and the second after it (the dressing wave, the spawn pops) are
// timed against plain frames. Goal: the cost per monster of the largest crowd at most 1.25x
// that of a crowd of 25 (linear in the crowd).
//
// HD_BENCH_LEVELS=a-b (or one number) plays only those levels; HD_BENCH_REPLAYS (3) replays.
#include <cstdlib>
#include <string>

#include "LevelFrames.h"
#include "engine/core/Log.h"
#include "game/crowd/CharacterManager.h"
#include "game/crowd/CharacterMovement.h"
#include "game/crowd/MonsterDresser.h"
#include "game/crowd/MonsterManager.h"
#include "game/crowd/PlayerController.h"

namespace {

void LevelRange(int& first, int& last) {
  first = 1, last = 50;
  if (const char* s = std::getenv("HD_BENCH_LEVELS")) {
    std::string v = s;
    auto dash = v.find('-');
    first = std::atoi(v.substr(0, dash).c_str());
    last = dash == std::string::npos ? first : std::atoi(v.substr(dash + 1).c_str());
    first = std::clamp(first, 1, 50), last = std::clamp(last, first, 50);
  }
}

struct ChangeCost {
  double us = 0;          // the change and the second after it less plain frames, least of the repeats
  long long allocs = 0;   // of one changing frame
  long long objects = 0;  // made in one changing frame
};

// A lobby crowd of n monsters of model 0 at power 0; +10 turns them all into model 1, -10 back.
ChangeCost ModelChange(int n) {
  engine::Engine e(11);
  e.screen().width = 540;
  e.screen().height = 960;
  auto store = std::make_shared<engine::MemorySettingsStore>();
  GameBoot::SaveAtNormalLevel(*store, 1);
  store->SetInt("MONSTER_COUNT", std::min(n, CharacterManager::kMaxCount));
  e.Provide<engine::SettingsStore>(store);
  if (!GameBoot::Start(e, GameBootOptions{})) return {};
  for (int f = 0; f < 120; ++f) e.Tick(1.0f / 60.0f);
  PlayerController* pc = PlayerController::Ins();
  CharacterManager* cm = pc ? pc->characterManager.Get() : nullptr;
  if (!cm || pc->characterConfig.monsters.empty()) return {};
  engine::Transform* parent = pc->characterMovement->monsterParent.Get();
  for (int k = static_cast<int>(cm->_monstersManagers.size()); k < n; ++k) {
    engine::GameObject* go = e.Instantiate(*pc->characterConfig.monsters[0], parent);
    auto* m = go->GetComponent<MonsterManager>();
    m->powerNow = cm->powerNow;
    m->transform()->SetLocalPosition({0.05f * static_cast<float>(k % 14 - 7), 0, 0.05f * static_cast<float>(k / 14)});
    cm->_monstersManagers.emplace_back(m);
  }
  for (int f = 0; f < 30; ++f) e.Tick(1.0f / 60.0f);
  // A change's cost is its frame and the frames its dressing wave takes, each less a plain
  // frame: the wave puts the new parts on a few monsters a frame.
  // A second covers the wave of the largest crowd here (197 / 4 frames) and the spawn pops.
  constexpr int kWaveFrames = 60;
  auto& dresser = e.GetSystem<MonsterDresser>();
  auto tick = [&] {
    auto t0 = std::chrono::steady_clock::now();
    e.Tick(1.0f / 60.0f);
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
  };
  ChangeCost out{1e300, 0, 0};
  double plain = 1e300;
  for (int f = 0; f < 10; ++f) plain = std::min(plain, tick());
  for (int rep = 0; rep < 12; ++rep) {
    for (int sign : {1, -1}) {
      const long long a0 = hdbench::Allocations();
      const uint64_t o0 = engine::detail::CreatedObjectCount();
      auto t0 = std::chrono::steady_clock::now();
      cm->ChangePowerDoor(10 * sign);
      e.Tick(1.0f / 60.0f);
      double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
      int frames = 1;
      for (; frames < kWaveFrames || dresser.waiting() > 0; ++frames) us += tick();
      out.allocs = hdbench::Allocations() - a0;
      out.objects = static_cast<long long>(engine::detail::CreatedObjectCount() - o0);
      for (int f = 0; f < 3; ++f) plain = std::min(plain, tick());
      out.us = std::min(out.us, us - plain * frames);
    }
  }
  out.us = std::max(out.us, 0.0);
  return out;
}

}  // namespace

int main() {
  engine::Log::SetEnabled(false);
  int first = 1, last = 50;
  LevelRange(first, last);
  const char* rp = std::getenv("HD_BENCH_REPLAYS");
  const int replays = std::max(rp ? std::atoi(rp) : 3, 1);
  std::vector<hdbench::LevelFrames> levels;
  for (int k = first; k <= last; ++k) levels.push_back(hdbench::PlayLevel(k, replays, {}, {}));
  int code = hdbench::ReportLevels("headless run", levels, 4.0);

  std::printf(
      "model change against crowd size: monsters, us (the changing frame and the second after it, less plain frames), us per monster, allocations, "
      "objects made\n");
  const int sizes[] = {1, 10, 25, 49, 100, 197};
  double per25 = 0, perLast = 0;
  for (int n : sizes) {
    ChangeCost c = ModelChange(n);
    const double per = c.us / n;
    std::printf("%4d monsters: %9.1f us  %6.2f us/monster  %6lld allocations  %5lld objects\n", n, c.us, per, c.allocs, c.objects);
    if (n == 25) per25 = per;
    perLast = per;
  }
  hdbench::Goal("model change cost per monster, 197 vs 25 monsters", per25 > 0 ? perLast / per25 : 0, true, 1.25, "x");
  return code;
}
