// Tween and path-follower cost per frame in a steady state: 1000 objects on endless yoyo
// moves, 60 short scale tweens made (and auto-killed) every frame, 200 path followers.
// Prints µs per frame (median of runs) and heap allocations per frame after warm-up.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "AllocCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/path/PathFollower.h"
#include "engine/tween/TweenShortcuts.h"

using namespace engine;

namespace {

class Spawner : public Behaviour {
 public:
  std::vector<Transform*> targets;
  int perFrame = 60;
  // Carries on from frame to frame. At 60 a frame over 1000 targets, one target comes round again
  // after about 17 frames (0.28 s), well after its 0.1 s scale tween has run out.
  size_t next = 0;
  int completed = 0;
  void Update() override {
    for (int i = 0; i < perFrame; ++i) {
      // Needs a non-empty target list, since the modulo would otherwise divide by zero; RunOnce
      // fills it before the first tick.
      Transform* t = targets[next++ % targets.size()];
      DOScale(t, 1.5f, 0.1f).SetEase(Ease::OutBack).OnComplete([this] { ++completed; });
    }
  }
};

// Builds a new engine and scene on each call, so runs share no scene objects. Returns the mean
// time per frame and hands the allocations back through the reference.
double RunOnce(int frames, long long& allocsPerFrame) {
  Engine engine(7);
  std::vector<Transform*> targets;
  for (int i = 0; i < 1000; ++i) {
    Transform* t = engine.CreateGameObject("t")->transform();
    t->SetPosition({static_cast<float>(i % 40), 0, static_cast<float>(i / 40)});
    // Seven durations from 0.5 to 1.1 s spread the turning points of the loops over different
    // frames.
    DOMove(t, t->position() + Vector3(0, 1, 0), 0.5f + (i % 7) * 0.1f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);
    targets.push_back(t);
  }
  auto* spawner = engine.CreateGameObject("spawner")->AddComponent<Spawner>();
  spawner->targets = targets;
  std::vector<Vector3> road;
  for (int i = 0; i < 50; ++i) road.push_back({(i % 2) * 1.5f, 0, i * 4.0f});
  auto path = std::make_shared<const SplinePath>(road);
  for (int i = 0; i < 200; ++i) {
    auto* f = engine.CreateGameObject("runner")->AddComponent<PathFollower>();
    f->SetPath(path);
    f->speed = 0.5f + i * 0.01f;
  }
  for (int i = 0; i < 120; ++i) engine.Tick(1.0f / 60.0f);  // warm-up: pools grow
  long long a0 = hdbench::Allocations();
  auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) engine.Tick(1.0f / 60.0f);
  auto t1 = std::chrono::steady_clock::now();
  // Read after t1, so the counter is not timed. The division is whole: 599 allocations over 600
  // frames give 0.
  allocsPerFrame = (hdbench::Allocations() - a0) / frames;
  return std::chrono::duration<double, std::micro>(t1 - t0).count() / frames;
}

}  // namespace

int main() {
  Log::SetEnabled(false);
  const int frames = 600;
  std::vector<double> runs;
  long long allocs = 0;
  for (int r = 0; r < 5; ++r) runs.push_back(RunOnce(frames, allocs));
  std::sort(runs.begin(), runs.end());
  // With five sorted runs the index is 2, the median.
  std::printf("tweens objects=1000 new_per_frame=60 followers=200 us_per_frame=%.1f allocs_per_frame=%lld\n", runs[runs.size() / 2], allocs);
  return 0;
}
