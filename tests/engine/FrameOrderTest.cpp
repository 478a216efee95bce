/*
 * Records the hooks that behaviours and systems receive and compares the lists with the order a
 * frame must keep. Most tests add a Recorder, clear its list once setup is done, run some frames
 * and compare what was appended. The middle tests cover inactive objects and prefab building,
 * where Awake has to wait. The last two suspend the engine, first between frames and then from
 * inside an Update, and check what stands still and what goes on.
 */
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

}  // namespace
