#pragma once
// Every shipped level played by the bot as the level tests play it (LevelPlay: seed 1000 + k,
// a memory save, the bot not spending), timed frame by frame from the first frame of the run
// to its last (the in-game state). A level replays the same frames each time, so each frame's
// time is the least of its replays: a frame another program on the machine interrupted once
// does not pass for a slow frame. Also: heap allocations of those frames; HD_BENCH_DETAIL=1
// lists each level's slowest frames with their allocations and the objects they made. Under
// valgrind --tool=callgrind --collect-atstart=no only the run frames are counted, or only run
// frame HD_BENCH_FRAME. HD_BENCH_ALLOC_STACKS=N writes to stderr the call stack of every
// allocation in each level's first N allocating run frames.
//
// Drawn on a software driver, a frame's wall time waits for its slowest rasterising thread,
// and on a shared machine one of them is often interrupted: `cpu` also keeps what the frame
// cost the whole process (every thread's CPU time), blind to interruptions, which tells a
// frame that did more work from one that waited.
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "AllocCounter.h"
#include "Goal.h"
#include "ProfileZone.h"

#if __has_include(<valgrind/callgrind.h>)
#define HD_COLLECT_TOGGLE() CALLGRIND_TOGGLE_COLLECT
#else
#define HD_COLLECT_TOGGLE() ((void)0)
#endif
#include "engine/core/Engine.h"
#include "engine/platform/MemorySettingsStore.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/boot/GameBoot.h"
#include "game/control/GameFSM.h"
#include "game/control/GameManager.h"

namespace hdbench {

struct LevelFrames {
  int level = 0;
  std::vector<double> us;         // per run frame, least of the replays
  std::vector<double> cpu;        // per run frame, the process's CPU us, least of the replays
  std::vector<long long> allocs;  // per run frame (the first replay's)
  std::vector<long long> made;    // objects made per run frame (the first replay's)
  bool replayedAlike = true;      // every replay had the same run frames
  std::string line;               // the bot's line
  double median() const {
    if (us.empty()) return 0;
    std::vector<double> v = us;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
  }
  size_t worstFrame() const { return static_cast<size_t>(std::max_element(us.begin(), us.end()) - us.begin()); }
  // What a player feels as a hitch: a frame against the median of the two seconds around it
  // (a road of ten monsters and an arena of fifty draw at different steady costs). The worst
  // such ratio and its frame.
  std::pair<double, size_t> worstAgainstNeighbours(size_t half = 60) const {
    std::pair<double, size_t> worst{0.0, 0};
    for (size_t i = 0; i < us.size(); ++i) {
      const size_t lo = i > half ? i - half : 0, hi = std::min(us.size(), i + half + 1);
      const double med = Median({us.begin() + static_cast<std::ptrdiff_t>(lo), us.begin() + static_cast<std::ptrdiff_t>(hi)});
      if (med > 0 && us[i] / med > worst.first) worst = {us[i] / med, i};
    }
    return worst;
  }
  static double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
  }
  long long allocations() const {
    long long n = 0;
    for (long long a : allocs) n += a;
    return n;
  }
  int allocatingFrames() const {
    return static_cast<int>(std::count_if(allocs.begin(), allocs.end(), [](long long a) { return a > 0; }));
  }
};

inline double ProcessCpuMicros() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

inline bool InRun() {
  GameManager* gm = GameManager::Instance();
  return gm && gm->GameStateController() && gm->GameStateController()->CurrentGameState == GameState::IN_GAME;
}

// `prepare` gives the fresh engine what the variant needs before the game starts (a renderer);
// `afterTick` runs inside the timed part (the rendered variant waits for the driver there).
inline LevelFrames PlayLevel(int k, int replays, const std::function<void(engine::Engine&)>& prepare,
                             const std::function<void(engine::Engine&)>& afterTick) {
  LevelFrames out;
  out.level = k;
  const char* only = std::getenv("HD_BENCH_FRAME");
  const long onlyFrame = only ? std::atol(only) : -1;
  const char* stacks = std::getenv("HD_BENCH_ALLOC_STACKS");
  const int stackFrames = stacks ? std::atoi(stacks) : 0;
  int stacksShown = 0;
  for (int r = 0; r < replays; ++r) {
    engine::Engine e(1000 + static_cast<uint64_t>(k));
    e.screen().width = 540;
    e.screen().height = 960;
    if (prepare) prepare(e);
    auto store = std::make_shared<engine::MemorySettingsStore>();
    GameBoot::SaveAtNormalLevel(*store, k);
    e.Provide<engine::SettingsStore>(store);
    if (!GameBoot::Start(e, GameBootOptions{})) return out;
    AutoplayBot bot(e, /*careless=*/false, /*spends=*/false);
    size_t n = 0;
    for (int f = 0; f < 60 * 300 && bot.levelsDone() < 1 && !bot.stuck(); ++f) {
      bot.Step();
      const bool run = InRun();
      const long long a0 = Allocations();
      const uint64_t o0 = engine::detail::CreatedObjectCount();
      // Ids run ahead of the count (an id can be renewed): the newest before the frame.
      uint64_t newest = 0;
      if (std::getenv("HD_BENCH_DETAIL"))
        for (const auto& go : e.objects())
          if (go) newest = std::max(newest, go->GetInstanceID());
      const double c0 = ProcessCpuMicros();
      const auto t0 = std::chrono::steady_clock::now();
      // Under callgrind only the run frames count (or the one HD_BENCH_FRAME names).
      const bool collect = run && (onlyFrame < 0 || static_cast<long>(n) == onlyFrame);
      const bool traced = run && r == 0 && stacksShown < stackFrames;
      if (traced) PrintAllocationStacks();
      if (collect) HD_COLLECT_TOGGLE();
      e.Tick(1.0f / 60.0f);
      if (collect) HD_COLLECT_TOGGLE();
      if (traced) StopAllocationStacks();
      if (afterTick) afterTick(e);
      const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
      const double cpu = ProcessCpuMicros() - c0;
      const long long spent = Allocations() - a0;
      // A run frame begins in the run and ends in it: the frame that ends it builds the result.
      const bool runFrame = run && InRun();
      if (traced && spent > 0) {
        stacksShown += runFrame;
        std::fprintf(stderr, "= level_%03d %s %zu: %lld allocations above\n", k, runFrame ? "run frame" : "the run's last frame, not counted,",
                     out.us.size(), spent);
      }
      if (!runFrame) continue;
      if (r == 0) {
        out.us.push_back(us);
        out.cpu.push_back(cpu);
        out.allocs.push_back(spent);
        out.made.push_back(static_cast<long long>(engine::detail::CreatedObjectCount() - o0));
        if (std::getenv("HD_BENCH_DETAIL") && out.made.back() >= 50) {
          // What the frame made: the new objects whose parent is older.
          std::printf("    frame %5zu made:", out.us.size() - 1);
          for (const auto& go : e.objects()) {
            if (!go || go->GetInstanceID() <= newest) continue;
            engine::Transform* p = go->transform()->parent();
            if (!p || p->gameObject()->GetInstanceID() <= newest) std::printf(" %s", go->name().c_str());
          }
          std::printf("\n");
        }
      } else if (n < out.us.size()) {
        out.us[n] = std::min(out.us[n], us);
        out.cpu[n] = std::min(out.cpu[n], cpu);
      }
      ++n;
    }
    if (n != out.us.size()) out.replayedAlike = false;
    if (r == 0 && !bot.lines().empty()) out.line = bot.lines()[0];
  }
  return out;
}

// One line per level, then the goals: worst frame <= `ratioGoal` x the level's median in every
// level, and no allocation in any run frame. With `cpu`, each level's line also gives the same
// ratio in process CPU time (and the detail the frames that cost the most CPU).
inline int ReportLevels(const char* what, const std::vector<LevelFrames>& levels, double ratioGoal, bool cpu = false) {
  double worstRatio = 0, worstCpuRatio = 0, worstLocal = 0;
  int worstLevel = 0, worstLocalLevel = 0;
  long long allocs = 0;
  int allocFrames = 0;
  bool alike = true;
  const bool detail = std::getenv("HD_BENCH_DETAIL") != nullptr;
  std::printf(
      "%s: level, run frames, median us, worst us (frame), worst/median, allocating frames, allocations, worst frame / median of the 2 s around it "
      "(frame)\n",
      what);
  for (const LevelFrames& L : levels) {
    if (L.us.empty()) {
      std::printf("level_%03d: did not run\n", L.level);
      alike = false;
      continue;
    }
    const double med = L.median();
    const size_t w = L.worstFrame();
    const double ratio = L.us[w] / med;
    const auto [local, lw] = L.worstAgainstNeighbours();
    std::printf("level_%03d %5zu frames  median %7.1f  worst %8.1f (%4zu)  %5.2fx  %3d frames %6lld allocs  against 2 s around: %5.2fx (%4zu)%s\n",
                L.level, L.us.size(), med, L.us[w], w, ratio, L.allocatingFrames(), L.allocations(), local, lw,
                L.replayedAlike ? "" : "  (replays differ)");
    if (local > worstLocal) worstLocal = local, worstLocalLevel = L.level;
    if (cpu && L.cpu.size() == L.us.size()) {
      const double cmed = LevelFrames::Median(L.cpu);
      const size_t cw = static_cast<size_t>(std::max_element(L.cpu.begin(), L.cpu.end()) - L.cpu.begin());
      std::printf("    process CPU: median %7.1f  worst %8.1f (%4zu)  %5.2fx\n", cmed, L.cpu[cw], cw, cmed > 0 ? L.cpu[cw] / cmed : 0.0);
      worstCpuRatio = std::max(worstCpuRatio, cmed > 0 ? L.cpu[cw] / cmed : 0.0);
    }
    if (ratio > worstRatio) worstRatio = ratio, worstLevel = L.level;
    allocs += L.allocations();
    allocFrames += L.allocatingFrames();
    alike = alike && L.replayedAlike;
    if (detail) {
      // The slowest frames, with what they allocated and made.
      std::vector<size_t> order(L.us.size());
      for (size_t i = 0; i < order.size(); ++i) order[i] = i;
      std::partial_sort(order.begin(), order.begin() + std::min<size_t>(5, order.size()), order.end(),
                        [&](size_t a, size_t b) { return L.us[a] > L.us[b]; });
      for (size_t i = 0; i < std::min<size_t>(5, order.size()); ++i)
        std::printf("    frame %5zu: %8.1f us, %5lld allocations, %5lld objects made\n", order[i], L.us[order[i]], L.allocs[order[i]],
                    L.made[order[i]]);
      // And those that allocated the most.
      std::partial_sort(order.begin(), order.begin() + std::min<size_t>(5, order.size()), order.end(),
                        [&](size_t a, size_t b) { return L.allocs[a] > L.allocs[b]; });
      for (size_t i = 0; i < std::min<size_t>(5, order.size()) && L.allocs[order[i]] > 0; ++i)
        std::printf("    frame %5zu: %5lld allocations, %5lld objects made, %8.1f us\n", order[i], L.allocs[order[i]], L.made[order[i]],
                    L.us[order[i]]);
      if (cpu && L.cpu.size() == L.us.size()) {
        std::partial_sort(order.begin(), order.begin() + std::min<size_t>(5, order.size()), order.end(),
                          [&](size_t a, size_t b) { return L.cpu[a] > L.cpu[b]; });
        for (size_t i = 0; i < std::min<size_t>(5, order.size()); ++i)
          std::printf("    frame %5zu: %8.1f CPU us, %8.1f us, %5lld allocations, %5lld objects made\n", order[i], L.cpu[order[i]], L.us[order[i]],
                      L.allocs[order[i]], L.made[order[i]]);
      }
    }
  }
  std::printf("%s: worst frame / median frame at most %.2fx (level_%03d); %d run frames allocated, %lld allocations in all\n", what, worstRatio,
              worstLevel, allocFrames, allocs);
  std::printf("%s: worst frame / median of the two seconds around it at most %.2fx (level_%03d)\n", what, worstLocal, worstLocalLevel);
  if (cpu) std::printf("%s: in process CPU time, worst frame / median frame at most %.2fx\n", what, worstCpuRatio);
  Goal(std::string(what) + " worst frame / level median (every level)", worstRatio, true, ratioGoal, "x");
  Goal(std::string(what) + " allocations in run frames (every level)", static_cast<double>(allocs), true, 0, "allocations");
  return alike ? 0 : 1;
}

}  // namespace hdbench
