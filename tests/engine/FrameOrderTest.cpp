#include <algorithm>
#include <string>
#include <vector>

#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Appends every hook it receives to a shared call list.
class Recorder : public Behaviour {
 public:
  // The list is borrowed, not owned, and must outlive the behaviour, because OnDisable and
  // OnDestroy still write to it while the world is being torn down.
  explicit Recorder(std::vector<std::string>* calls, std::string tag = "") : calls_(calls), tag_(std::move(tag)) {}
  void Awake() override { Add("Awake"); }
  void OnEnable() override { Add("OnEnable"); }
  void Start() override { Add("Start"); }
  void FixedUpdate() override { Add("FixedUpdate"); }
  void Update() override {
    Add("Update");
    // Without this guard each Update would start another endless routine, and the later frames
    // would record several of them.
    if (!started) {
      started = true;
      StartCoroutine(Body());
    }
  }
  void LateUpdate() override { Add("LateUpdate"); }
  void OnDisable() override { Add("OnDisable"); }
  void OnDestroy() override { Add("OnDestroy"); }
  bool started = false;

 private:
  // Never ends by itself. Each pass records twice in one frame: after Update, then again once
  // LateUpdate has run.
  Routine Body() {
    for (;;) {
      co_await NextFrame();
      Add("Routine");
      co_await EndOfFrame();
      Add("EndOfFrame");
    }
  }
  void Add(const char* what) { calls_->push_back(tag_ + what); }
  std::vector<std::string>* calls_;
  std::string tag_;
};

class FrameOrder : public hdtest::EngineFixture {
 protected:
  std::vector<std::string> calls, otherCalls;  // outlive the world, which TearDown ends first
};

TEST_F(FrameOrder, HooksRunInTheWrittenOrder) {
  auto* go = world->CreateGameObject("rec");
  go->AddComponent<Recorder>(&calls);
  // On an active object, adding the component wakes and enables it at once, before a frame runs.
  // Start waits for the first frame.
  EXPECT_EQ(calls, (std::vector<std::string>{"Awake", "OnEnable"}));
  calls.clear();

  // 0.02 s per frame: exactly one fixed step each frame.
  world->Tick(0.02f);
  // The routine was started in this Update and is waiting for the next frame, so it leaves no mark
  // yet.
  EXPECT_EQ(calls, (std::vector<std::string>{"Start", "FixedUpdate", "Update", "LateUpdate"}));
  calls.clear();
  world->Tick(0.02f);
  EXPECT_EQ(calls, (std::vector<std::string>{"FixedUpdate", "Update", "Routine", "LateUpdate", "EndOfFrame"}));
  calls.clear();

  world->Destroy(go);
  EXPECT_TRUE(calls.empty()) << "destroy waits for the end of the frame";
  world->Tick(0.02f);
  ASSERT_GE(calls.size(), 2u);
  // The final frame still runs its usual hooks before the destroy takes effect, so just the tail
  // of the list is compared.
  EXPECT_EQ(calls[calls.size() - 2], "OnDisable");
  EXPECT_EQ(calls.back(), "OnDestroy");
}

TEST_F(FrameOrder, StartComesBeforeTheFirstUpdateAndOnlyOnce) {
  auto* go = world->CreateGameObject("rec");
  go->SetActive(false);
  go->AddComponent<Recorder>(&calls);
  EXPECT_TRUE(calls.empty()) << "an inactive object is not awake";
  Step(3);
  EXPECT_TRUE(calls.empty());
  go->SetActive(true);
  Step(3);
  ASSERT_GE(calls.size(), 4u);
  EXPECT_EQ(calls[0], "Awake");
  EXPECT_EQ(calls[1], "OnEnable");
  EXPECT_EQ(calls[2], "Start");
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "Start"), 1);
}

TEST_F(FrameOrder, AwakeWaitsForTheWholePrefabBuild) {
  struct Child : Behaviour {
    std::vector<std::string>* calls;
    explicit Child(std::vector<std::string>* c) : calls(c) {}
    void Awake() override { calls->push_back(transform()->parent() ? "child awake with parent" : "child awake alone"); }
  };
  // The component is added before the child gets its parent. If AddComponent woke it at once, the
  // list would read "child awake alone"; Instantiate holds Awake back until the builder has
  // returned.
  Prefab p{"thing", [&](Engine& e) {
             auto* root = e.CreateGameObject("root");
             auto* child = e.CreateGameObject("child");
             child->AddComponent<Child>(&calls);
             child->transform()->SetParent(root->transform());
             return root;
           }};
  world->resources().Register("Things/Thing", p);
  const Prefab* loaded = world->resources().Load("Things/Thing");
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(world->resources().Load("Things/Missing"), nullptr);
  auto* parent = world->CreateGameObject("holder");
  GameObject* made = world->Instantiate(*loaded, parent->transform());
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->transform()->parent(), parent->transform());
  EXPECT_EQ(calls, (std::vector<std::string>{"child awake with parent"}));
}

// Counts the phases it gets, as a system does.
struct PhaseCounter : EngineSystem {
  explicit PhaseCounter(Engine&) {}
  int frames = 0, suspended = 0, renders = 0;
  float suspendedSeconds = 0.0f;
  void FrameUpdate(float, float) override { ++frames; }
  void SuspendedFrame(float dt) override {
    ++suspended;
    suspendedSeconds += dt;
  }
  void Render() override { ++renders; }
};

TEST_F(FrameOrder, ASuspendedEngineRunsOnlyTheRealClockAndItsSystems) {
  auto* go = world->CreateGameObject("rec");
  go->AddComponent<Recorder>(&calls);
  auto& systems = world->GetSystem<PhaseCounter>();
  int invoked = 0;
  // Writes to the second list, so the timer's own hooks cannot disturb the check that the first
  // one stays empty.
  auto* timer = world->CreateGameObject("timer")->AddComponent<Recorder>(&otherCalls);
  // Two frames use up about 0.033 s of the delay before the suspension. The rest must still be
  // waiting afterwards and runs out within the ten frames that follow.
  timer->Invoke([&] { ++invoked; }, 0.1f);
  Step(2);
  calls.clear();
  const double gameTime = world->time().time(), realTime = world->time().unscaledTime();
  const int framesBefore = systems.frames;

  world->SetSuspended(true);
  world->input().SetPointer({10, 10}, true);
  Step(30);
  EXPECT_TRUE(calls.empty()) << "no behaviour, coroutine or fixed step runs";
  EXPECT_EQ(invoked, 0) << "game-time invokes wait";
  EXPECT_DOUBLE_EQ(world->time().time(), gameTime);
  // Thirty frames of 1/60 s make half a second on the real clock while game time stands still.
  EXPECT_NEAR(world->time().unscaledTime() - realTime, 0.5, 1e-4);
  EXPECT_EQ(systems.frames, framesBefore) << "systems get SuspendedFrame instead";
  EXPECT_EQ(systems.suspended, 30);
  EXPECT_NEAR(systems.suspendedSeconds, 0.5f, 1e-4f);
  // Two frames before the suspension plus thirty during it.
  EXPECT_GE(systems.renders, 32) << "the screen is still drawn";
  Ref<GameObject> doomed(go);
  world->Destroy(go);
  Step();
  EXPECT_NE(doomed.Get(), nullptr) << "a destroy waits too";

  world->SetSuspended(false);
  world->input().SetPointer({10, 10}, false);
  Step(10);
  EXPECT_EQ(doomed.Get(), nullptr);
  EXPECT_EQ(invoked, 1) << "and goes on where it stood";
  EXPECT_GT(world->time().time(), gameTime);
  EXPECT_EQ(world->time().timeScale, 1.0f) << "independent of the time scale";
}

// A tap or an update that starts a full-screen ad stops that very frame: nothing after it moves.
TEST_F(FrameOrder, SuspendedDuringAFrameTheRestOfTheFrameWaits) {
  // Created after the Recorder, so its Update comes second. That is why one "Update" is still
  // recorded in the frame that is cut short.
  struct Suspender : Behaviour {
    bool now = false;
    void Update() override {
      if (now) engine().SetSuspended(true);
    }
  };
  auto* go = world->CreateGameObject("rec");
  go->AddComponent<Recorder>(&calls);
  auto* s = world->CreateGameObject("ad")->AddComponent<Suspender>();
  // After two frames the routine is already started and due again, so its absence below is caused
  // by the suspension.
  Step(2);
  calls.clear();
  s->now = true;
  Step();
  std::erase(calls, "FixedUpdate");  // as many as the frame's time allows
  EXPECT_EQ(calls, (std::vector<std::string>{"Update"})) << "no routine, late update or end of frame after it";
  EXPECT_TRUE(world->suspended());
}

// Writes its number when it updates, then switches another behaviour (or itself) on or off.
class Switcher : public Behaviour {
 public:
  Switcher(std::vector<int>* ran, int number) : ran_(ran), number_(number) {}
  void Start() override {
    if (started) started->push_back(number_);
    for (Behaviour* b : switchOnAtStart) b->SetEnabled(true);
  }
  void FixedUpdate() override { ranFixed.push_back(number_); }
  void Update() override {
    ran_->push_back(number_);
    for (auto [target, on] : actions) target->SetEnabled(on);
    actions.clear();
  }
  void LateUpdate() override { ranLate.push_back(number_); }
  std::vector<std::pair<Behaviour*, bool>> actions;  // done in the next Update
  std::vector<int> ranFixed, ranLate;
  std::vector<int>* started = nullptr;
  std::vector<Behaviour*> switchOnAtStart;

 private:
  std::vector<int>* ran_;
  int number_;
};

class SwitchedOff : public FrameOrder {
 protected:
  std::vector<int> ran;
  std::vector<Switcher*> made;
  void Make(int n) {
    for (int i = 0; i < n; ++i) made.push_back(world->CreateGameObject("s")->AddComponent<Switcher>(&ran, i));
  }
  std::vector<int> Numbers(const std::vector<int>& skip = {}) const {
    std::vector<int> out;
    for (int i = 0; i < static_cast<int>(made.size()); ++i)
      if (std::find(skip.begin(), skip.end(), i) == skip.end()) out.push_back(i);
    return out;
  }
  std::vector<int> Frame() {
    ran.clear();
    Step();
    return ran;
  }
};

// More than one word of marks: the lists skip parked entries in blocks and must not lose one
// at a block's edge.
TEST_F(SwitchedOff, ASwitchedOffBehaviourSkipsItsTurnAndComesBackInItsPlace) {
  Make(150);
  Step();
  const std::vector<int> off = {0, 1, 62, 63, 64, 65, 127, 128, 149};
  for (int i : off) made[i]->SetEnabled(false);
  EXPECT_EQ(Frame(), Numbers(off));
  // Switched on again in another order, each runs where it was made.
  for (size_t k = off.size(); k-- > 0;) made[off[k]]->SetEnabled(true);
  EXPECT_EQ(Frame(), Numbers());
  // Parked under an inactive holder, as pools keep their members.
  made[64]->gameObject()->SetActive(false);
  made[3]->gameObject()->SetActive(false);
  EXPECT_EQ(Frame(), Numbers({3, 64}));
  made[64]->gameObject()->SetActive(true);
  made[3]->gameObject()->SetActive(true);
  EXPECT_EQ(Frame(), Numbers());
  made[100]->SetEnabled(false);
  for (Switcher* s : {made[100], made[101]}) s->ranFixed.clear(), s->ranLate.clear();
  world->Tick(0.02f);  // at least one fixed step
  EXPECT_TRUE(made[100]->ranFixed.empty() && made[100]->ranLate.empty()) << "no phase runs a switched-off behaviour";
  EXPECT_FALSE(made[101]->ranFixed.empty());
  EXPECT_EQ(made[101]->ranLate.size(), 1u);
  made[100]->SetEnabled(true);

  // Enough destroyed that the lists close up; the rest keep their order and their switches.
  for (int i = 0; i < 100; ++i) world->Destroy(made[i]->gameObject());
  Step();
  made.erase(made.begin(), made.begin() + 100);
  ASSERT_EQ(world->behaviourCount(), 50u);
  std::vector<int> rest;
  for (int i = 100; i < 150; ++i) rest.push_back(i);
  EXPECT_EQ(Frame(), rest);
  made[0]->SetEnabled(false);   // number 100
  made[49]->SetEnabled(false);  // number 149
  EXPECT_EQ(Frame(), std::vector<int>(rest.begin() + 1, rest.end() - 1));
  made[49]->SetEnabled(true);
  made[0]->SetEnabled(true);
  EXPECT_EQ(Frame(), rest);
  // A behaviour made after the close-up goes last.
  Switcher* late = world->CreateGameObject("s")->AddComponent<Switcher>(&ran, 150);
  Step();
  late->SetEnabled(false);
  late->SetEnabled(true);
  rest.push_back(150);
  EXPECT_EQ(Frame(), rest);
}

// A switch made by an Update counts from that moment: an entry still to come this frame runs
// (or not) by its state when its turn comes; one whose turn has passed waits for the next frame.
TEST_F(SwitchedOff, ASwitchMidFrameCountsFromThatMoment) {
  struct Case {
    const char* what;
    int actor;                                   // whose Update switches
    std::vector<std::pair<int, bool>> switches;  // which, on or off
    std::vector<int> startOff;
    std::vector<int> thisFrame, nextFrame;
  };
  const std::vector<Case> cases = {
      {"off, still to come", 1, {{3, false}}, {}, {0, 1, 2, 4}, {0, 1, 2, 4}},
      {"on, still to come", 1, {{3, true}}, {3}, {0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}},
      {"on, turn passed", 3, {{0, true}}, {0}, {1, 2, 3, 4}, {0, 1, 2, 3, 4}},
      {"off, turn passed", 3, {{0, false}}, {}, {0, 1, 2, 3, 4}, {1, 2, 3, 4}},
      {"itself off", 2, {{2, false}}, {}, {0, 1, 2, 3, 4}, {0, 1, 3, 4}},
      {"itself off and on", 2, {{2, false}, {2, true}}, {}, {0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}},
      {"the next off and on", 1, {{2, false}, {2, true}}, {}, {0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}},
      {"the last off, the first on", 2, {{4, false}, {0, true}}, {0}, {1, 2, 3}, {0, 1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    world = std::make_unique<Engine>(7);
    made.clear();
    Make(5);
    Step();
    for (int i : c.startOff) made[i]->SetEnabled(false);
    for (auto [target, on] : c.switches) made[c.actor]->actions.emplace_back(made[target], on);
    EXPECT_EQ(Frame(), c.thisFrame);
    EXPECT_EQ(Frame(), c.nextFrame);
  }
}

// Starts come in the order the behaviours were made, however they were switched on; one
// switched on by a Start runs its own in the same walk if it comes later, else in the next.
TEST_F(SwitchedOff, StartsFollowTheOrderMadeNotTheOrderSwitchedOn) {
  Make(130);
  std::vector<int> starts;
  for (Switcher* s : made) s->SetEnabled(false), s->started = &starts;
  Step();
  EXPECT_TRUE(starts.empty());
  for (int i : {129, 5, 64, 63, 0, 70}) made[i]->SetEnabled(true);
  made[70]->SetEnabled(false);
  made[5]->switchOnAtStart = {made[100], made[1]};
  Step();
  // 1's place had passed: it starts in the walk before Update.
  EXPECT_EQ(starts, (std::vector<int>{0, 5, 63, 64, 100, 129, 1}));
  starts.clear();
  for (int i = 0; i < 70; ++i) world->Destroy(made[i]->gameObject());
  Step();  // the lists close up
  made[70]->SetEnabled(true);
  made[71]->SetEnabled(true);
  made[129]->SetEnabled(false);
  made[129]->SetEnabled(true);
  Step();
  EXPECT_EQ(starts, (std::vector<int>{70, 71})) << "once each, after the close-up too";
}

}  // namespace

// A list with many holes closes up a stretch per frame, not all in one: meanwhile entries made,
// switched or destroyed on either side of the pass keep the order made, in Update and Start.
TEST_F(SwitchedOff, AClosingUpSpreadOverFramesKeepsTheOrderMade) {
  Make(2000);
  Step();
  std::vector<int> alive;
  for (int i = 0; i < 2000; ++i)
    if (i >= 1500 || i % 5 == 0)
      alive.push_back(i);
    else
      world->Destroy(made[i]->gameObject());
  Step();  // the holes appear and the passes begin
  ASSERT_EQ(Frame(), alive);

  std::vector<int> starts;
  auto erase = [&](int n) { alive.erase(std::find(alive.begin(), alive.end(), n)); };
  // Behind the pass and ahead of it: switched off, destroyed.
  made[5]->SetEnabled(false), erase(5);
  made[1900]->SetEnabled(false), erase(1900);
  world->Destroy(made[10]->gameObject()), erase(10);
  world->Destroy(made[1990]->gameObject()), erase(1990);
  // Made mid-pass and switched on in the reverse order: they still go last, in the order made.
  for (int n = 2000; n < 2003; ++n) {
    made.push_back(world->CreateGameObject("s")->AddComponent<Switcher>(&ran, n));
    made.back()->started = &starts;
    made.back()->SetEnabled(false);
  }
  Step();  // the destroyed ones have their last frame
  ASSERT_EQ(Frame(), alive);
  for (int n = 2002; n >= 2000; --n) made[n]->SetEnabled(true);
  alive.insert(alive.end(), {2000, 2001, 2002});
  ASSERT_EQ(Frame(), alive);
  EXPECT_EQ(starts, (std::vector<int>{2000, 2001, 2002}));

  int frames = 0;
  const size_t before = world->objects().size();
  while (world->objects().size() == before && frames < 1000) {
    ASSERT_EQ(Frame(), alive) << "frame " << frames << " of the close-up";
    ++frames;
  }
  EXPECT_GT(frames, 1) << "no one frame closes up the whole list";
  EXPECT_LT(frames, 1000) << "the close-up ends";
  // Only the hole made behind the pass (10's) waits for a later one.
  EXPECT_EQ(world->objects().size(), world->objectCount() + 1);
  // Both switched-off ones come back in their places.
  made[1900]->SetEnabled(true);
  made[5]->SetEnabled(true);
  alive.insert(std::lower_bound(alive.begin(), alive.end(), 5), 5);
  alive.insert(std::lower_bound(alive.begin(), alive.end(), 1900), 1900);
  EXPECT_EQ(Frame(), alive);
  EXPECT_EQ(world->Find("s"), made[0]->gameObject()) << "a search finds the first made";
  EXPECT_EQ(starts.size(), 3u) << "each started once";
}
