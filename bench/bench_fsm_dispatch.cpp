// State machine dispatch: cost of one frame's Update + LateUpdate + FixedUpdate over a state
// with 8 actions, and heap allocations per steady-state frame (the target is 0).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "AllocCounter.h"
#include "Goal.h"
#include "game/kit/fsm/FSM.h"
#include "game/kit/fsm/FSMAction.h"
#include "game/kit/fsm/FSMState.h"

namespace {

using namespace Common::FSM;

class CountingAction : public FSMAction {
 public:
  using FSMAction::FSMAction;
  long long ticks = 0;
  void OnUpdate() override { ++ticks; }
  void OnLateUpdate() override { ++ticks; }
  void OnFixedUpdate() override { ++ticks; }
};

struct Machine {
  FSM fsm{"bench"};
  // Owns the actions while the states get raw pointers; holding each by unique_ptr keeps its
  // address fixed as the vector grows.
  std::vector<std::unique_ptr<CountingAction>> actions;
  Machine() {
    FSMState* a = fsm.AddState(0);
    FSMState* b = fsm.AddState(1);
    // The event number equals the target state's id: 1 leads from a to b, 0 leads back.
    a->AddTransition(1, b);
    b->AddTransition(0, a);
    for (FSMState* s : {a, b})
      for (int i = 0; i < 8; ++i) {
        actions.push_back(std::make_unique<CountingAction>(s));
        s->AddAction(actions.back().get());
      }
    fsm.Start(0);
  }
  void Frame() {
    fsm.FixedUpdate();
    fsm.Update();
    fsm.LateUpdate();
  }
};

void BM_FsmFrame(benchmark::State& state) {
  Machine m;
  for (auto _ : state) {
    m.Frame();
    // Makes the compiler treat memory as read here, so the tick increments can't be optimised
    // away.
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FsmFrame);

void BM_FsmStateChange(benchmark::State& state) {
  Machine m;
  // The machine starts in state 0, whose only transition is on event 1; alternating 1, 0, 1 gives
  // every event a transition to match.
  int next = 1;
  for (auto _ : state) {
    m.fsm.SendEvent(next);
    next = 1 - next;
  }
}
BENCHMARK(BM_FsmStateChange);

}  // namespace

int main(int argc, char** argv) {
  {
    Machine m;
    // Warm-up frames, run before the counter is read so that first-use allocations in the frame
    // path don't count.
    for (int i = 0; i < 10; ++i) m.Frame();
    long long before = hdbench::Allocations();
    const int frames = 10000;
    for (int i = 0; i < frames; ++i) m.Frame();
    // Even i sends 1 and odd i sends 0, matching the start in state 0. No state change was warmed
    // up, so allocations by the first ones count too.
    for (int i = 0; i < 1000; ++i) m.fsm.SendEvent(i % 2 == 0 ? 1 : 0);
    long long allocs = hdbench::Allocations() - before;
    std::printf("fsm: heap allocations over %d frames and 1000 state changes: %lld\n", frames, allocs);
    hdbench::Goal("state machine allocations", static_cast<double>(allocs), true, 0, "over the run");
    // Any allocation ends the program with a failing exit code before the timed benchmarks run.
    if (allocs != 0) return 1;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
