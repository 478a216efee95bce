/*
 * Steps a small world frame by frame and checks when objects, handles, coroutines and invokes stop
 * being seen after a destroy, a deactivation or a disable. The behaviours defined here count or
 * record the calls that reach them, so a test builds its objects, steps the fixture and compares
 * numbers. A plain destroy takes effect at the end of a step, so handles are read on both sides of
 * one. Other tests cover the clocks: waits, invokes, fixed steps and the cap on a long frame.
 */
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class Counter : public Behaviour {
 public:
  int updates = 0, fixed = 0, routineTicks = 0, enables = 0, disables = 0;
  void OnEnable() override { ++enables; }
  void OnDisable() override { ++disables; }
  void Update() override { ++updates; }
  void FixedUpdate() override { ++fixed; }
  // Has no end of its own, so a tally that stands still means the engine dropped the routine. The
  // increment follows the wait: starting it counts nothing, and each resumed frame adds one.
  Routine Ticker() {
    for (;;) {
      co_await NextFrame();
      ++routineTicks;
    }
  }
};

using Lifetime = hdtest::EngineFixture;

TEST_F(Lifetime, RefReadsNoneOnlyAfterTheFrameEnds) {
  auto* go = world->CreateGameObject("a");
  auto* c = go->AddComponent<Counter>();
  Ref<GameObject> rg(go);
  Ref<Counter> rc(c);
  Ref<Behaviour> rb = rc;  // converts up the hierarchy
  // Destroy just marks the object; until the step below ends, handles still read it as alive.
  world->Destroy(go);
  EXPECT_TRUE(rg.IsAlive());
  EXPECT_TRUE(go->pendingDestroy());
  Step();
  EXPECT_FALSE(rg);
  EXPECT_FALSE(rc);
  EXPECT_EQ(rb.Get(), nullptr);
  EXPECT_TRUE(rg == nullptr);

  // A new object may take the freed slot; the old handle must still read as none.
  auto* again = world->CreateGameObject("b");
  EXPECT_FALSE(rg.IsAlive());
  EXPECT_EQ(Ref<GameObject>(again).Get(), again);
}

TEST_F(Lifetime, ARenewedInstanceIdComesAfterEveryObjectMadeBeforeAndMakesNoObject) {
  GameObject* old = world->CreateGameObject("Old");
  GameObject* young = world->CreateGameObject("Young");
  // Read before the renewal, so the equality below shows that drawing a new id does not count as
  // creating an object.
  const uint64_t made = detail::CreatedObjectCount();
  ASSERT_LT(old->GetInstanceID(), young->GetInstanceID());
  old->RenewInstanceID();
  EXPECT_GT(old->GetInstanceID(), young->GetInstanceID());
  EXPECT_EQ(detail::CreatedObjectCount(), made);
  // Ids keep rising after a renewal: an object made later still sorts behind the renewed one.
  EXPECT_GT(world->CreateGameObject("Newest")->GetInstanceID(), old->GetInstanceID());
}

TEST_F(Lifetime, DestroyImmediateDestroysTheHierarchyAtOnce) {
  auto* root = world->CreateGameObject("root");
  auto* child = world->CreateGameObject("child", root->transform());
  auto* grandchild = world->CreateGameObject("grandchild", child->transform());
  Ref<GameObject> rc(child), rgc(grandchild);
  // No step follows: the handles must be empty and the root's child list updated by the time this
  // call returns.
  world->DestroyImmediate(child);
  EXPECT_FALSE(rc);
  EXPECT_FALSE(rgc);
  EXPECT_EQ(root->transform()->childCount(), 0);
}

TEST_F(Lifetime, DeactivationStopsUpdatesAndRoutines) {
  auto* parent = world->CreateGameObject("parent");
  auto* go = world->CreateGameObject("child", parent->transform());
  auto* c = go->AddComponent<Counter>();
  c->StartCoroutine(c->Ticker());
  Step(3);
  EXPECT_EQ(c->updates, 3);
  EXPECT_EQ(c->routineTicks, 3);

  parent->SetActive(false);  // the child goes inactive in the hierarchy
  EXPECT_FALSE(go->activeInHierarchy());
  EXPECT_TRUE(go->activeSelf());
  // Switching the parent off reaches the child's behaviour as one OnDisable, though the child's
  // own flag stays on.
  EXPECT_EQ(c->disables, 1);
  Step(3);
  EXPECT_EQ(c->updates, 3);
  EXPECT_EQ(c->routineTicks, 3);
  // The routine is removed, not paused, which is why reactivating below leaves its ticks at 3.
  EXPECT_EQ(world->routines().count(), 0u);

  parent->SetActive(true);
  // One enable from being added, one from the parent coming back.
  EXPECT_EQ(c->enables, 2);
  Step(2);
  EXPECT_EQ(c->updates, 5);
  EXPECT_EQ(c->routineTicks, 3) << "a stopped routine does not come back";
}

TEST_F(Lifetime, DisablingStopsRoutinesAndADisabledBehaviourCannotStartOne) {
  auto* c = world->CreateGameObject("a")->AddComponent<Counter>();
  c->StartCoroutine(c->Ticker());
  Step();
  c->SetEnabled(false);
  EXPECT_EQ(world->routines().count(), 0u);
  // The result of StartCoroutine tests as false when the routine was refused.
  EXPECT_FALSE(c->StartCoroutine(c->Ticker()));
}

// Leaves a mark after each kind of wait. The first two are clock readings; the negative ones are
// plain tags whose order shows which routine ran when.
class Waiter : public Behaviour {
 public:
  std::vector<double> marks;
  bool flag = false;
  Routine Waits() {
    co_await Wait(0.5);
    marks.push_back(engine().time().time());
    co_await WaitRealtime(0.25);
    marks.push_back(engine().time().realtimeSinceStartup());
    co_await Until([this] { return flag; });
    marks.push_back(-1);
    // Awaiting another routine holds this one until that one has ended, so -2 comes before -3.
    co_await Child();
    marks.push_back(-3);
  }
  Routine Child() {
    co_await NextFrame();
    marks.push_back(-2);
  }
};

TEST_F(Lifetime, WaitsResumeOnTheirClock) {
  auto* w = world->CreateGameObject("w")->AddComponent<Waiter>();
  w->StartCoroutine(w->Waits());
  // Just short of the half second; two more frames of 1/60 s carry it to about 0.52.
  StepSeconds(0.49);
  EXPECT_TRUE(w->marks.empty());
  Step(2);
  ASSERT_EQ(w->marks.size(), 1u);
  // A wait can resume only on a frame, so the reading may be late by up to one frame.
  EXPECT_NEAR(w->marks[0], 0.5, 1.0 / 60 + 1e-6);

  // Real-time waits ignore the time scale.
  world->time().timeScale = 0.0f;
  StepSeconds(0.3);
  ASSERT_EQ(w->marks.size(), 2u);
  world->time().timeScale = 1.0f;

  // The flag is still false, so these frames must not get past Until.
  Step(3);
  EXPECT_EQ(w->marks.size(), 2u);
  w->flag = true;
  Step(1);
  ASSERT_EQ(w->marks.size(), 3u);
  // The child waits a frame of its own, so its mark cannot share the frame of -1 checked above.
  Step(3);
  // The two times are compared with themselves; what counts here is the tail and that nothing
  // follows it.
  EXPECT_EQ(w->marks, (std::vector<double>{w->marks[0], w->marks[1], -1, -2, -3}));
}

// Routines of two frame sizes, each keeping a local across a wait. Out of line: a compiler
// that sees a routine end in its caller may put the frame on the caller's stack instead.
class Frames : public Behaviour {
 public:
  std::vector<int> seen;
  [[gnu::noinline]] Routine Small(int tag) {
    const int mine = tag;
    co_await NextFrame();
    seen.push_back(mine);
  }
  [[gnu::noinline]] Routine Large(int tag) {
    int block[300];  // a frame past the cached sizes
    for (int i = 0; i < 300; ++i) block[i] = tag + i;
    co_await NextFrame();
    int sum = 0;
    for (int v : block) sum += v - tag;
    // The offsets 0 to 299 add up to 44850. If the block did not survive the wait, the tag is
    // recorded negated and the comparison in the test fails.
    seen.push_back(sum == 299 * 300 / 2 ? tag : -tag);
  }
};

TEST_F(Lifetime, AnEndedRoutinesFrameIsTakenByTheNextOfItsSize) {
  auto* f = world->CreateGameObject("f")->AddComponent<Frames>();
  // Release hands over the bare handle, so the test destroys the frame itself and no step is
  // involved.
  Routine::Handle a = f->Small(1).Release();
  void* first = a.address();
  a.destroy();
  // The heap would hand the freed block to the next request of its size: these take it first.
  std::vector<void*> others;
  for (size_t size = 8; size <= 1024; size += 8) others.push_back(::operator new(size));
  Routine::Handle b = f->Small(2).Release();
  for (void* p : others) ::operator delete(p);
  EXPECT_EQ(b.address(), first) << "a steady game starts routines without allocating";
  Routine::Handle big = f->Large(3).Release();
  EXPECT_NE(big.address(), first);
  b.destroy();
  big.destroy();

  // Frames handed out again hold each routine's own state.
  for (int round = 0; round < 3; ++round) {
    // Tags differ from round to round, so a value left in a reused frame by an earlier round would
    // show.
    f->seen.clear();
    f->StartCoroutine(f->Small(10 + round));
    f->StartCoroutine(f->Large(20 + round));
    f->StartCoroutine(f->Small(30 + round));
    Step(2);
    EXPECT_EQ(f->seen, (std::vector<int>{10 + round, 20 + round, 30 + round}));
  }
}

TEST_F(Lifetime, GameTimeWaitsStopWhileTimeScaleIsZero) {
  auto* w = world->CreateGameObject("w")->AddComponent<Waiter>();
  world->time().timeScale = 0.0f;
  w->StartCoroutine(w->Waits());
  // Two seconds of frames would be ample for the first wait of 0.5, but game time stands still, so
  // not even the first mark appears.
  StepSeconds(2.0);
  EXPECT_TRUE(w->marks.empty());
}

TEST_F(Lifetime, InvokesFireOnTimeAndCancel) {
  auto* c = world->CreateGameObject("a")->AddComponent<Counter>();
  // Static, so the callbacks refer to storage that outlasts the test body. The values also survive
  // a repeated run in the same process, hence the reset.
  static int once, repeat;
  once = repeat = 0;
  c->Invoke([&] { ++once; }, 0.1f);
  InvokeId rep = c->InvokeRepeating([&] { ++repeat; }, 0.0f, 0.1f);
  StepSeconds(0.55);
  EXPECT_EQ(once, 1);
  EXPECT_EQ(repeat, 6);  // at 0, 0.1, ..., 0.5
  c->CancelInvoke(rep);
  StepSeconds(0.5);
  EXPECT_EQ(repeat, 6);
  // The single invoke has already fired and the repeating one is cancelled, so nothing is pending.
  EXPECT_FALSE(c->IsInvoking());
}

// Counts its destructor: the memory of a destroyed object may go some frames after the object.
class Mortal : public Behaviour {
 public:
  // The tallies belong to the test and are reached by pointer, so they can be read after the
  // object is gone. They must outlive the behaviour, whose destructor writes to one.
  Mortal(int* freed, int* invoked) : freed_(freed), invoked_(invoked) {}
  ~Mortal() override { ++*freed_; }
  void Start() override {
    Invoke([this] { ++*invoked_; }, 0.05f);
    StartCoroutine(Tick());
  }
  Routine Tick() {
    for (;;) {
      co_await NextFrame();
      ++*invoked_;
    }
  }

 private:
  int* freed_;
  int* invoked_;
};

// A destroyed hierarchy is gone at the frame's end for everything that can ask (handles,
// searches, counts, its invokes and routines), while the memory is freed a share per frame,
// every bit of it by the time the engine ends.
TEST_F(Lifetime, ADestroyedHierarchyIsGoneAtOnceItsMemoryFollowsInShares) {
  int freed = 0, invoked = 0, keptInvoked = 0;
  constexpr int kRoots = 30, kParts = 40;  // 1200 objects: more than one frame's share
  std::vector<Ref<GameObject>> roots;
  for (int r = 0; r < kRoots; ++r) {
    GameObject* root = world->CreateGameObject("doomed");
    root->AddComponent<Mortal>(&freed, &invoked);
    for (int p = 1; p < kParts; ++p) world->CreateGameObject("part", root->transform())->AddComponent<Mortal>(&freed, &invoked);
    roots.emplace_back(root);
  }
  GameObject* keeper = world->CreateGameObject("kept");
  keeper->AddComponent<Mortal>(&freed, &keptInvoked);
  // Lets Start run, so each behaviour has an invoke pending and a routine waiting when the destroy
  // comes.
  Step();
  const size_t liveBefore = detail::LiveObjectCount();
  const size_t behavioursBefore = world->behaviourCount();
  for (auto& r : roots) world->Destroy(r.Get());
  Step();

  constexpr size_t kDoomed = size_t{kRoots} * kParts;
  for (auto& r : roots) EXPECT_FALSE(r) << "no handle reads a destroyed object";
  EXPECT_EQ(world->Find("doomed"), nullptr);
  EXPECT_EQ(world->Find("part"), nullptr);
  std::vector<Mortal*> found;
  world->FindObjectsOfType(found, true);
  EXPECT_EQ(found, std::vector<Mortal*>{keeper->GetComponent<Mortal>()});
  EXPECT_EQ(world->objectCount(), 1u);
  EXPECT_EQ(world->behaviourCount(), behavioursBefore - kDoomed);
  EXPECT_EQ(detail::LiveObjectCount(), liveBefore - 3 * kDoomed) << "object, transform and behaviour each";
  EXPECT_LT(freed, static_cast<int>(kDoomed)) << "the frame of the destroy does not free them all";

  int lastFreed = freed, frames = 0;
  // Ticks from before the destroy were legitimate; from here on a doomed behaviour must add none.
  invoked = keptInvoked = 0;
  // The limit of 200 frames ends the loop should freeing stall; the check after it then fails.
  while (freed < static_cast<int>(kDoomed) && frames < 200) {
    Step();
    EXPECT_GT(freed, lastFreed) << "every frame frees a share";
    lastFreed = freed;
    ++frames;
  }
  EXPECT_EQ(freed, static_cast<int>(kDoomed)) << "all freed in time";
  EXPECT_EQ(invoked, 0) << "no destroyed one's invoke or routine ran";
  EXPECT_EQ(keptInvoked, frames + 1) << "the kept one's routine each frame, its invoke (due meanwhile) once";

  // What is left in the graveyard goes with the engine.
  for (int p = 0; p < kParts; ++p) world->DestroyImmediate(world->CreateGameObject("late"));
  world->CreateGameObject("late")->AddComponent<Mortal>(&freed, &invoked);
  world->DestroyImmediate(world->Find("late"));
  // Ends the world while the tallies are still in scope. The two beyond the doomed 1200 are the
  // kept behaviour and the one on the last "late" object.
  world.reset();
  EXPECT_EQ(freed, static_cast<int>(kDoomed) + 2);
}

struct FixedCase {
  float timeScale;
  int frames;
  int expectedSteps;
};
class FixedSteps : public hdtest::EngineFixture, public ::testing::WithParamInterface<FixedCase> {};

TEST_P(FixedSteps, FollowTheTimeScale) {
  auto* c = world->CreateGameObject("a")->AddComponent<Counter>();
  world->time().timeScale = GetParam().timeScale;
  Step(GetParam().frames);
  // Game time over the fixed step: at scale 2, 60 frames give 2 s, and 2 / 0.02 is 100 steps.
  EXPECT_EQ(c->fixed, GetParam().expectedSteps);
  // Update runs once a frame whatever the scale, zero included.
  EXPECT_EQ(c->updates, GetParam().frames);
}

// 60 frames of 1/60 s: one second, fifty steps of 0.02 s at scale 1.
INSTANTIATE_TEST_SUITE_P(Scales, FixedSteps,
                         ::testing::Values(FixedCase{0.0f, 60, 0}, FixedCase{1.0f, 60, 50}, FixedCase{2.0f, 60, 100},
                                           FixedCase{0.5f, 60, 25}));

TEST_F(Lifetime, ALongFrameIsCappedForGameTime) {
  auto* c = world->CreateGameObject("a")->AddComponent<Counter>();
  // One frame of 5 s: real time takes it whole, while game time gets 0.333 s. That holds 16.65
  // fixed steps, of which the 16 whole ones run.
  world->Tick(5.0f);
  EXPECT_NEAR(world->time().deltaTime(), 0.333f, 1e-6);
  EXPECT_NEAR(world->time().realtimeSinceStartup(), 5.0, 1e-6);
  EXPECT_EQ(c->fixed, 16);  // 0.333 / 0.02
}

}  // namespace
