// The crowd trigger scene: runners cross gates and enemies on a road while bullets fly through
// the enemies. Runs as a physics-only loop, as a full-engine loop (behaviours move in FixedUpdate
// and count OnTriggerEnter), and as a brute-force all-pairs check whose counts must agree.
//   bench_trigger_scene [--mode physics|engine|bruteforce] [--scale K] [--steps N] [--runs R]
// With no --mode (or --scale) it runs every mode at scale 1 and 10.
#include "bench/AllocCounter.h"
#include "bench/Goal.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using engine::Vector3;

// Seconds per step in every mode; the default 3000 steps make 60 s of scene time.
constexpr float kStep = 0.02f;
// The numbers must stay consecutive, with runner first and bullet last, because Build loops over
// the range to set the collision matrix.
constexpr int kRunnerLayer = 8, kGateLayer = 9, kEnemyLayer = 10, kBulletLayer = 11;

struct Counts {
  long long runnerGate = 0, runnerEnemy = 0, bulletEnemy = 0;
  bool operator==(const Counts&) const = default;
};

// Moves +z and jumps back by `wrap` once past the end of the road. Shared by both loops so that
// their arithmetic is identical.
void Advance(engine::Transform* t, float speed, float road, float wrap) {
  Vector3 p = t->localPosition();
  p.z += speed * kStep;
  // Subtracting the wrap keeps the overshoot. On a 200 long road a bullet moves 0.6 a step, so
  // from 199.8 it reaches 200.4 and lands at 0.4. A runner wraps by 205 and lands just before the
  // start.
  if (p.z > road) p.z -= wrap;
  t->SetLocalPosition(p);
}

// Does in engine mode what Advance and CountEnters do in the other loops. Only runners and bullets
// carry it, so a pair is counted from one side. The counts it points to must outlive the engine.
class Mover final : public engine::Behaviour {
 public:
  float speed = 0, road = 0, wrap = 0;
  bool isBullet = false;
  Counts* counts = nullptr;
  void FixedUpdate() override { Advance(transform(), speed, road, wrap); }
  void OnTriggerEnter(engine::Collider& other) override {
    if (!other.CompareTag("Enemy")) {
      if (!isBullet && other.CompareTag("Gate")) ++counts->runnerGate;
      return;
    }
    ++(isBullet ? counts->bulletEnemy : counts->runnerEnemy);
  }
};

// The transform belongs to the engine, so an entry is valid only while that engine lives.
struct MovingThing {
  engine::Transform* t;
  float speed, wrap;
};

struct Scene {
  float road = 0;
  std::vector<MovingThing> movers;
};

// Lays out the same objects in every mode; the flag only decides whether a Mover or the returned
// list moves them. Road length and object counts both grow with k, which keeps the density
// constant: 310 objects on 200 units at scale 1, 3100 on 2000 at scale 10.
Scene Build(engine::Engine& e, int k, bool behaviours, Counts* counts) {
  Scene s;
  s.road = 200.0f * k;
  auto& w = e.GetSystem<engine::PhysicsWorld>();
  w.groundEnabled = false;
  // First silences every pairing of the four layers, then the three calls below switch back on the
  // ones that are counted. Runners touching each other or bullets crossing gates therefore raise
  // no events.
  for (int a = kRunnerLayer; a <= kBulletLayer; ++a)
    for (int b = kRunnerLayer; b <= kBulletLayer; ++b) w.IgnoreLayerCollision(a, b);
  w.IgnoreLayerCollision(kRunnerLayer, kGateLayer, false);
  w.IgnoreLayerCollision(kRunnerLayer, kEnemyLayer, false);
  w.IgnoreLayerCollision(kBulletLayer, kEnemyLayer, false);

  auto sphere = [&](const char* tag, int layer, Vector3 pos, float r) {
    auto* go = e.CreateGameObject(tag);
    go->SetTag(tag);
    go->transform()->SetPosition(pos);
    auto* c = go->AddComponent<engine::SphereCollider>();
    c->radius = r;
    c->SetIsTrigger(true);
    c->SetLayer(layer);
    return go;
  };
  // The bodies are kinematic because their positions are written directly each step.
  auto mover = [&](engine::GameObject* go, float speed, float wrap, bool bullet) {
    go->AddComponent<engine::Rigidbody>()->isKinematic = true;
    if (behaviours) {
      auto* m = go->AddComponent<Mover>();
      m->speed = speed;
      m->road = s.road;
      m->wrap = wrap;
      m->isBullet = bullet;
      m->counts = counts;
    } else {
      s.movers.push_back({go->transform(), speed, wrap});
    }
  };
  // Ten runners to a row, with rows 0.6 apart going backwards; the integer division picks the row.
  // Runner 23 stands at x = -0.85, z = -1.2.
  for (int i = 0; i < 50 * k; ++i)
    mover(sphere("Runner", kRunnerLayer, {(i % 10) * 0.6f - 2.65f, 0, -(i / 10) * 0.6f}, 0.3f), 10.0f, s.road + 5.0f, false);
  // Gates alternate between left and right every 9 units. At scale 1 the last one is at 10 + 19 *
  // 9 = 181, still on the road.
  for (int i = 0; i < 20 * k; ++i) {
    auto* go = e.CreateGameObject("Gate");
    go->SetTag("Gate");
    go->transform()->SetPosition({i % 2 == 0 ? -2.0f : 2.0f, 0, 10.0f + i * 9.0f});
    auto* c = go->AddComponent<engine::BoxCollider>();
    c->size = {4, 2, 0.5f};
    c->SetIsTrigger(true);
    c->SetLayer(kGateLayer);
  }
  for (int i = 0; i < 40 * k; ++i) sphere("Enemy", kEnemyLayer, {((i % 5) - 2) * 1.5f, 0, 5.0f + i * 4.75f}, 0.5f);
  // The remainder folds the bullets back onto the road: number 199 would start at 272.63 and
  // starts at 72.63.
  for (int i = 0; i < 200 * k; ++i)
    mover(sphere("Bullet", kBulletLayer, {(i % 7) * 0.8f - 2.4f, 0, std::fmod(i * 1.37f, s.road)}, 0.1f), 30.0f, s.road, true);
  return s;
}

// Must follow the same rules as Mover::OnTriggerEnter, or the modes would disagree. An event can
// name its two colliders in either order, so each tag is looked for on both sides.
void CountEnters(const engine::PhysicsWorld& w, Counts& c) {
  for (const auto& ev : w.lastEvents()) {
    if (ev.phase != engine::TriggerPhase::Enter) continue;
    const engine::Collider* a = ev.a.Get();
    const engine::Collider* b = ev.b.Get();
    if (!a || !b) continue;
    bool runner = a->CompareTag("Runner") || b->CompareTag("Runner");
    bool bullet = a->CompareTag("Bullet") || b->CompareTag("Bullet");
    bool gate = a->CompareTag("Gate") || b->CompareTag("Gate");
    bool enemy = a->CompareTag("Enemy") || b->CompareTag("Enemy");
    if (runner && gate)
      ++c.runnerGate;
    else if (runner && enemy)
      ++c.runnerEnemy;
    else if (bullet && enemy)
      ++c.bulletEnemy;
  }
}

struct Run {
  Counts counts;
  double usPerStep = 0;
  long long allocs = 0;
};

// Each run builds a fresh engine, so no state carries over between runs. The result is declared
// before the engine because the Movers write into it. Building happens before the clock and the
// allocation counter start.
Run RunOnce(const std::string& mode, int k, int steps) {
  Run r;
  engine::Engine e(1);
  Scene s = Build(e, k, mode == "engine", &r.counts);
  auto& w = e.GetSystem<engine::PhysicsWorld>();
  if (mode == "bruteforce") w.broadphase = engine::PhysicsWorld::Broadphase::BruteForce;
  long long allocs0 = hdbench::Allocations();
  auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < steps; ++i) {
    if (mode == "engine") {
      e.Tick(kStep);
    } else {
      for (const MovingThing& m : s.movers) Advance(m.t, m.speed, s.road, m.wrap);
      // Movers advance first so that the step sees their new positions, and its events are read
      // before the next step.
      w.FixedStep(kStep);
      CountEnters(w, r.counts);
    }
  }
  auto t1 = std::chrono::steady_clock::now();
  r.allocs = hdbench::Allocations() - allocs0;
  r.usPerStep = std::chrono::duration<double, std::micro>(t1 - t0).count() / steps;
  return r;
}

struct Line {
  std::string mode;
  int scale;
  Counts counts;
  double us;
  double allocsPerStep;
};

// Reports the median time, which one disturbed run cannot shift much, but the worst allocation
// count, so that a single allocating run still shows. Needs at least one run.
Line Measure(const std::string& mode, int k, int steps, int runs) {
  std::vector<double> times;
  Line line{mode, k, {}, 0, 0};
  for (int i = 0; i < runs; ++i) {
    Run r = RunOnce(mode, k, steps);
    if (i > 0 && !(r.counts == line.counts)) std::fprintf(stderr, "trigger-scene: %s counts differ between runs\n", mode.c_str());
    line.counts = r.counts;
    line.allocsPerStep = std::max(line.allocsPerStep, static_cast<double>(r.allocs) / steps);
    times.push_back(r.usPerStep);
  }
  std::sort(times.begin(), times.end());
  // With five runs this is the third fastest; with an even number it is the upper of the middle
  // two.
  line.us = times[times.size() / 2];
  std::printf("trigger-scene mode=%s scale=%d runner_gate=%lld runner_enemy=%lld bullet_enemy=%lld us_per_step=%.2f allocs_per_step=%g\n",
              mode.c_str(), k, line.counts.runnerGate, line.counts.runnerEnemy, line.counts.bulletEnemy, line.us, line.allocsPerStep);
  std::fflush(stdout);
  return line;
}

int Usage() {
  std::fprintf(stderr, "usage: bench_trigger_scene [--mode physics|engine|bruteforce] [--scale K] [--steps N] [--runs R]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetEnabled(false);
  std::vector<std::string> modes;
  std::vector<int> scales;
  int steps = 3000, runs = -1;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Every option takes a value, so a last argument without one is refused, whatever it is.
    if (i + 1 >= argc) return Usage();
    std::string v = argv[++i];
    if (a == "--mode") {
      if (v != "physics" && v != "engine" && v != "bruteforce") return Usage();
      modes.push_back(v);
    } else if (a == "--scale") {
      scales.push_back(std::atoi(v.c_str()));
      // Text that is not a number reads as 0 and is refused here, whereas steps and runs are
      // raised to 1 instead.
      if (scales.back() < 1) return Usage();
    } else if (a == "--steps") {
      steps = std::max(1, std::atoi(v.c_str()));
    } else if (a == "--runs") {
      runs = std::max(1, std::atoi(v.c_str()));
    } else {
      return Usage();
    }
  }
  if (modes.empty()) modes = {"physics", "engine", "bruteforce"};
  if (scales.empty()) scales = {1, 10};

  std::vector<Line> lines;
  for (int k : scales)
    for (const auto& m : modes) {
      // All-pairs at 10x is slow by design; one run of it is enough for the comparison.
      int r = runs > 0 ? runs : (m == "bruteforce" && k >= 10 ? 1 : 5);
      lines.push_back(Measure(m, k, steps, r));
    }

  // Goals: no allocation in a step, the same counts from every mode, and a 10x scene that costs
  // at most 12x the time, far below all-pairs.
  double worstAllocs = 0;
  bool sameCounts = true;
  // Returns null for a combination that was not run, which skips the goals that need it. The
  // pointers stay valid because the list no longer grows.
  auto find = [&](const std::string& m, int k) -> const Line* {
    for (const auto& l : lines)
      if (l.mode == m && l.scale == k) return &l;
    return nullptr;
  };
  // Counts are compared only within one scale, as a longer road with more objects gives different
  // totals.
  for (const auto& l : lines) {
    worstAllocs = std::max(worstAllocs, l.allocsPerStep);
    for (const auto& o : lines)
      if (o.scale == l.scale && !(o.counts == l.counts)) sameCounts = false;
  }
  bool ok = hdbench::Goal("trigger scene allocations (worst mode)", worstAllocs, true, 0, "per step");
  // The goal stands left of the && so that it is still evaluated and printed after an earlier one
  // has failed.
  ok = hdbench::Goal("trigger scene counts agree across modes", sameCounts ? 1 : 0, false, 1, "(1 = agree)") && ok;
  const Line *p1 = find("physics", 1), *p10 = find("physics", 10), *b10 = find("bruteforce", 10);
  const Line *e1 = find("engine", 1), *e10 = find("engine", 10);
  // Ten times the objects means about a hundred times the pairs, so a ratio up to 12 shows
  // near-linear cost: 20 us growing to 200 us gives 10 and passes.
  if (p1 && p10) ok = hdbench::Goal("trigger scene physics 10x / 1x time", p10->us / p1->us, true, 12, "times") && ok;
  if (e1 && e10) ok = hdbench::Goal("trigger scene engine 10x / 1x time", e10->us / e1->us, true, 12, "times") && ok;
  // Here the flag is false, which makes 5 a minimum.
  if (p10 && b10) ok = hdbench::Goal("trigger scene bruteforce / physics at 10x", b10->us / p10->us, false, 5, "times") && ok;
  return ok ? 0 : 1;
}
