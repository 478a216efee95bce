// Cost of one frame of the engine loop with 1,000 behaviours that update and step,
// and the heap allocations of a steady frame (the target is zero).
#include <benchmark/benchmark.h>

#include "AllocCounter.h"
#include "Goal.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {

class Spinner : public engine::Behaviour {
 public:
  float angle = 0.0f;
  int steps = 0;
  void Update() override {
    angle += 90.0f * engine().time().deltaTime();
    transform()->SetLocalEulerAngles({0.0f, angle, 0.0f});
  }
  void FixedUpdate() override { ++steps; }
};

void BuildScene(engine::Engine& e, int count) {
  for (int i = 0; i < count; ++i) {
    auto* go = e.CreateGameObject("spinner");
    go->transform()->SetPosition({static_cast<float>(i % 40), 0.0f, static_cast<float>(i / 40)});
    go->AddComponent<Spinner>();
  }
}

double g_allocsPerFrame = 0;

void BM_FrameLoop(benchmark::State& state) {
  engine::Log::SetEnabled(false);
  engine::Engine e(1);
  BuildScene(e, static_cast<int>(state.range(0)));
  for (int i = 0; i < 10; ++i) e.Tick(1.0f / 60.0f);  // past Start and first-use growth
  long long before = hdbench::Allocations();
  long long frames = 0;
  for (auto _ : state) {
    e.Tick(1.0f / 60.0f);
    ++frames;
  }
  const double perFrame = static_cast<double>(hdbench::Allocations() - before) / static_cast<double>(frames);
  state.counters["allocs_per_frame"] = perFrame;
  state.counters["behaviours"] = static_cast<double>(e.behaviourCount());
  g_allocsPerFrame = perFrame;  // the last (longest) run's figure is the one reported
}
BENCHMARK(BM_FrameLoop)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  hdbench::Goal("frame loop allocations", g_allocsPerFrame, true, 0, "per frame");
  return 0;
}
