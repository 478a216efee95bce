// A worst-case run frame without a renderer (see RunScene.h): microseconds per frame and heap
// allocations per steady frame (one that makes no object), in 5 rounds of 180 frames; goals: a
// median of at most 120 us and no allocation in a steady frame. HD_BENCH_ADS=1 runs it with the ad network and its banner up.
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "AllocCounter.h"
#include "Goal.h"
#include "ProfileZone.h"
#include "RunScene.h"
#include "engine/core/Log.h"

int main() {
  engine::Log::SetEnabled(false);
  engine::Engine e(7);
  e.screen().width = 540;
  e.screen().height = 960;
  std::string label;
  const bool ads = std::getenv("HD_BENCH_ADS") != nullptr;
  if (std::string err = hdbench::SetUpRun(e, &label, ads); !err.empty()) {
    std::fprintf(stderr, "bench_run_frame: %s\n", err.c_str());
    return 1;
  }
  std::vector<double> us;
  us.reserve(5);
  long long allocs = 0, frames = 0;
  // The slowest single frame (one event, such as the crowd turning into the next monster,
  // can cost more than all the others) and how many frames allocated nothing.
  double worstUs = 0;
  long long worstAllocs = 0, steadyFrames = 0;
  // A steady frame makes no object: frames that do (the crowd turning into a bigger monster, a
  // pool growing) are counted apart.
  long long quietFrames = 0, quietAllocs = 0, makingFrames = 0, makingAllocs = 0;
  HD_PROFILE_BEGIN();
  for (int round = 0; round < 5; ++round) {
    long long before = hdbench::Allocations();
    auto t0 = std::chrono::steady_clock::now();
    for (int f = 0; f < 180; ++f) {
      const auto a = std::chrono::steady_clock::now();
      const long long n = hdbench::Allocations();
      const uint64_t made = engine::detail::CreatedObjectCount();
      e.Tick(1.0f / 60.0f);
      const long long spent = hdbench::Allocations() - n;
      if (engine::detail::CreatedObjectCount() == made) ++quietFrames, quietAllocs += spent;
      else ++makingFrames, makingAllocs += spent;
      const double d = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - a).count();
      if (d > worstUs) worstUs = d, worstAllocs = hdbench::Allocations() - n;
      steadyFrames += hdbench::Allocations() == n;
    }
    auto t1 = std::chrono::steady_clock::now();
    allocs += hdbench::Allocations() - before;
    frames += 180;
    us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count() / 180.0);
    if (std::getenv("HD_BENCH_ROUNDS")) std::printf("round %d: %.0f us\n", round, us.back());
  }
  HD_PROFILE_END();
  auto s = hdbench::SpreadOf(us);
  PlayerController* pc = PlayerController::Ins();
  std::printf("run frame on %s%s, %d monsters, %zu objects: min %.0f / median %.0f / max %.0f us per frame, %.3f allocations per frame\n",
              label.c_str(), ads ? " with the banner up" : "", pc && pc->characterManager ? pc->characterManager->countNow : 0, e.objectCount(), s.min, s.median, s.max,
              static_cast<double>(allocs) / static_cast<double>(frames));
  std::printf("slowest frame %.0f us with %lld allocations; %lld of %lld frames allocated nothing\n", worstUs, worstAllocs, steadyFrames, frames);
  hdbench::Goal("run frame time (median)", s.median, true, 120, "us");
  std::printf("%lld steady frames (no object made): %.3f allocations per frame; %lld frames that made objects: %lld allocations\n", quietFrames,
              quietFrames ? static_cast<double>(quietAllocs) / static_cast<double>(quietFrames) : 0.0, makingFrames, makingAllocs);
  hdbench::Goal("run frame allocations (steady frames)", quietFrames ? static_cast<double>(quietAllocs) / static_cast<double>(quietFrames) : 0.0, true, 0,
                "per frame");
  return 0;
}
