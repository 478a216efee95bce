#include <gmock/gmock.h>

#include "PhysicsFixture.h"

using engine::Vector3;
using hdtest::PhysicsFixture;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class Triggers : public PhysicsFixture {
 protected:
  // A kinematic runner left of a static trigger gate, both recording.
  void SetUp() override {
    PhysicsFixture::SetUp();
    gate = Make("gate", {0, 0, 0});
    gateCollider = Box(gate, {2, 2, 2}, true);
    Record(gate);
    runner = Make("runner", {-3, 0, 0});
    runnerCollider = Sphere(runner, 0.5f, false);
    Kinematic(runner);
    Record(runner);
  }
  void MoveRunnerTo(float x) { runner->transform()->SetPosition({x, 0, 0}); }

  engine::GameObject* gate = nullptr;
  engine::GameObject* runner = nullptr;
  engine::BoxCollider* gateCollider = nullptr;
  engine::SphereCollider* runnerCollider = nullptr;
};

TEST_F(Triggers, EnterStayExitReachBothSides) {
  StepFixed();
  EXPECT_THAT(Take(), IsEmpty());
  MoveRunnerTo(-1.2f);
  StepFixed();
  EXPECT_THAT(Take(), ElementsAre("gate enter runner", "runner enter gate"));
  StepFixed();
  MoveRunnerTo(0.5f);
  StepFixed();
  EXPECT_THAT(Take(), ElementsAre("gate stay runner", "runner stay gate", "gate stay runner", "runner stay gate"));
  MoveRunnerTo(3);
  StepFixed();
  EXPECT_THAT(Take(), ElementsAre("gate exit runner", "runner exit gate"));
  StepFixed();
  EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(Triggers, TouchingCountsAndTheShapeIsExact) {
  MoveRunnerTo(-1.5f);  // sphere surface meets the box face exactly
  StepFixed();
  EXPECT_THAT(Take(), ElementsAre("gate enter runner", "runner enter gate"));
  // Beside a corner: the bounds overlap, the shapes do not (corner distance 0.5 * sqrt(2) > 0.5).
  runner->transform()->SetPosition({-1.5f, 1.5f, 0});
  StepFixed();
  EXPECT_THAT(Take(), ElementsAre("gate exit runner", "runner exit gate"));
  // Beyond the face, short of the reach of a corner once the box is turned by 45 degrees.
  runner->transform()->SetPosition({-1.8f, 0, 0});
  StepFixed();
  EXPECT_THAT(Take(), IsEmpty());
  gate->transform()->SetEulerAngles({0, 0, 45});
  StepFixed();
  EXPECT_THAT(Take(), ElementsAre("gate enter runner", "runner enter gate"));
}

TEST_F(Triggers, EventsWaitForTheStepAndRespectTheFrameOrder) {
  MoveRunnerTo(0);
  EXPECT_THAT(Take(), IsEmpty());
  // Frames of 1/60 s: the first frame has no fixed step yet.
  Step(1, 1.0f / 60.0f);
  EXPECT_THAT(Take(), IsEmpty());
  Step(1, 1.0f / 60.0f);
  EXPECT_THAT(Take(), ElementsAre("gate enter runner", "runner enter gate"));
}

// Each way of taking a collider out of the world ends its pair at once, with the collider
// still alive to be named; coming back starts a new pair.
struct Removal {
  const char* name;
  std::function<void(engine::Engine&, engine::GameObject* go, engine::Collider* c)> remove;
  std::function<void(engine::GameObject* go, engine::Collider* c)> restore;  // null: gone for good
  std::vector<std::string> exitsSeen;
};

class TriggerRemoval : public Triggers, public ::testing::WithParamInterface<Removal> {};

TEST_P(TriggerRemoval, EndsThePairWithExit) {
  const Removal& r = GetParam();
  MoveRunnerTo(0);
  StepFixed();
  Take();
  r.remove(*world, runner, runnerCollider);
  EXPECT_EQ(Take(), r.exitsSeen);
  StepFixed();
  EXPECT_THAT(Take(), IsEmpty()) << "no stay or second exit after the removal";
  if (!r.restore) {
    EXPECT_EQ(physics().contactCount(), 0u);
    return;
  }
  r.restore(runner, runnerCollider);
  StepFixed();
  EXPECT_THAT(Take(), ElementsAre("gate enter runner", "runner enter gate"));
}

INSTANTIATE_TEST_SUITE_P(Ways, TriggerRemoval,
                         ::testing::Values(Removal{"DisableCollider",
                                                   [](engine::Engine&, engine::GameObject*, engine::Collider* c) { c->SetEnabled(false); },
                                                   [](engine::GameObject*, engine::Collider* c) { c->SetEnabled(true); },
                                                   {"gate exit runner", "runner exit gate"}},
                                           // The inactive side hears nothing; the other side is told.
                                           Removal{"DeactivateObject",
                                                   [](engine::Engine&, engine::GameObject* go, engine::Collider*) { go->SetActive(false); },
                                                   [](engine::GameObject* go, engine::Collider*) { go->SetActive(true); },
                                                   {"gate exit runner"}},
                                           Removal{"DestroyCollider",
                                                   [](engine::Engine& e, engine::GameObject*, engine::Collider* c) { e.DestroyImmediate(c); },
                                                   nullptr,
                                                   {"gate exit runner", "runner exit gate"}},
                                           Removal{"DestroyImmediateObject",
                                                   [](engine::Engine& e, engine::GameObject* go, engine::Collider*) { e.DestroyImmediate(go); },
                                                   nullptr,
                                                   {"gate exit runner"}},
                                           // Deferred: the pair lives until the end of the frame, then ends as the object goes.
                                           Removal{"DestroyAtEndOfFrame",
                                                   [](engine::Engine& e, engine::GameObject* go, engine::Collider*) {
                                                     e.Destroy(go);
                                                     e.Tick(0.001f);
                                                   },
                                                   nullptr,
                                                   {"gate exit runner"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Triggers, TwoEntriesInOneStepArriveInCreationOrder) {
  auto* second = Make("second", {1.5f, 0, 0});
  Box(second, {1, 2, 2}, true);
  Record(second);
  MoveRunnerTo(1.0f);  // inside both gates at once
  StepFixed();
  EXPECT_THAT(Take(), ElementsAre("gate enter runner", "runner enter gate", "runner enter second", "second enter runner"));
  MoveRunnerTo(10);
  StepFixed();
  EXPECT_THAT(Take(), ElementsAre("gate exit runner", "runner exit gate", "runner exit second", "second exit runner"));
}

TEST_F(Triggers, ReceiversMayDestroyAndDeactivateDuringDelivery) {
  // The runner enters three gates in one step. The first gate's handler destroys the runner's
  // collider object outright; later events of that runner must not arrive, and nothing of a
  // destroyed object may be touched.
  auto* second = Make("second", {1.5f, 0, 0});
  Box(second, {1, 2, 2}, true);
  Record(second);
  auto* third = Make("third", {1.5f, 0, 0});
  Box(third, {1, 2, 2}, true);
  Record(third)->onEnter = [&](engine::Collider&) { world->DestroyImmediate(third); };
  auto* other = Make("other", {1.5f, 0, 0});
  Sphere(other, 0.2f, false);
  Kinematic(other);
  Record(other);

  gate->GetComponent<hdtest::Recorder>()->onEnter = [&](engine::Collider& o) {
    if (o.gameObject() == runner) world->DestroyImmediate(runner);
  };
  MoveRunnerTo(1.0f);
  StepFixed();
  // Pairs come in collider creation order: gate, runner, second, third, other. The gate destroys
  // the runner inside its Enter and is told the pair ended; the runner's other pairs had not been
  // entered and end silently. Third destroys itself before "other" heard of it, so "other" gets
  // neither Enter nor Exit for it.
  EXPECT_THAT(Take(), ElementsAre("gate enter runner", "gate exit runner", "second enter other", "other enter second", "third enter other"));
  StepFixed();
  EXPECT_THAT(Take(), ElementsAre("second stay other", "other stay second"));
  EXPECT_EQ(physics().colliderCount(), 3u);
}

TEST_F(Triggers, DeactivatingTheOtherSideMidEventStopsTheRest) {
  gate->GetComponent<hdtest::Recorder>()->onEnter = [&](engine::Collider& o) { o.gameObject()->SetActive(false); };
  MoveRunnerTo(0);
  StepFixed();
  // The runner is switched off before its side hears the Enter; the gate is told the pair ended.
  EXPECT_THAT(Take(), ElementsAre("gate enter runner", "gate exit runner"));
  runner->SetActive(true);
  gate->GetComponent<hdtest::Recorder>()->onEnter = nullptr;
  StepFixed();
  EXPECT_THAT(Take(), ElementsAre("gate enter runner", "runner enter gate"));
}

TEST_F(Triggers, DisabledBehavioursHearNothing) {
  runner->GetComponent<hdtest::Recorder>()->SetEnabled(false);
  MoveRunnerTo(0);
  StepFixed();
  EXPECT_THAT(Take(), ElementsAre("gate enter runner"));
}

TEST_F(Triggers, ChildCollidersAlsoReportToTheirBodysObject) {
  // A body with a child trigger: the body's object hears its child's contacts too.
  auto* body = Make("body", {-5, 0, 0});
  Kinematic(body);
  Record(body);
  auto* hand = world->CreateGameObject("hand", body->transform());
  Sphere(hand, 0.3f, true);
  Record(hand);
  auto* post = Make("post", {-5, 0, 0});
  Box(post, {0.2f, 0.2f, 0.2f}, false);
  Record(post);
  StepFixed();
  EXPECT_THAT(Take(), ElementsAre("hand enter post", "body enter post", "post enter hand"));
  EXPECT_EQ(hand->GetComponent<engine::SphereCollider>()->attachedRigidbody(), body->GetComponent<engine::Rigidbody>());
  // Moving the child out from under the body takes the body away: a static trigger against a
  // static collider is no pair.
  hand->transform()->SetParent(nullptr, true);
  StepFixed();
  EXPECT_THAT(Take(), ElementsAre("hand exit post", "post exit hand"));
  // Back under the body it meets the post again; once the body's Rigidbody is gone it does not.
  hand->transform()->SetParent(body->transform(), true);
  StepFixed();
  EXPECT_THAT(Take(), ElementsAre("hand enter post", "body enter post", "post enter hand"));
  world->DestroyImmediate(body->GetComponent<engine::Rigidbody>());
  StepFixed();
  EXPECT_EQ(hand->GetComponent<engine::SphereCollider>()->attachedRigidbody(), nullptr);
  EXPECT_THAT(Take(), ElementsAre("hand exit post", "post exit hand"));
  // A body that arrives two levels up is found as well.
  auto* cart = Make("cart", {-5, 0, 0});
  body->transform()->SetParent(cart->transform(), true);
  StepFixed();
  Kinematic(cart);
  EXPECT_EQ(hand->GetComponent<engine::SphereCollider>()->attachedRigidbody(), cart->GetComponent<engine::Rigidbody>());
}

// Reads what body its object's first collider has as soon as it comes on.
class BodyPeek : public engine::Behaviour {
 public:
  engine::Rigidbody* seen = nullptr;
  void OnEnable() override { seen = GetComponent<engine::Collider>()->attachedRigidbody(); }
};

TEST_F(Triggers, ATreeSwitchedOnFindsItsBodyAndLaterChangesStillShow) {
  // body: its own box, a behaviour that asks for the box's body before the body comes on, the
  // body; below it hand -> finger, and a glove whose collider is switched off.
  auto* body = Make("body", {0, 0, 0});
  auto* own = Box(body, {0.2f, 0.2f, 0.2f}, true);
  auto* peek = body->AddComponent<BodyPeek>();
  engine::Rigidbody* rb = Kinematic(body);
  auto* hand = world->CreateGameObject("hand", body->transform());
  auto* finger = world->CreateGameObject("finger", hand->transform());
  auto* glove = world->CreateGameObject("glove", body->transform());
  engine::Collider* colliders[] = {own, Sphere(hand, 0.3f, true), Sphere(finger, 0.1f, true), Sphere(glove, 0.1f, true)};
  colliders[3]->SetEnabled(false);
  StepFixed();
  body->SetActive(false);
  StepFixed();
  for (engine::Collider* c : colliders) EXPECT_EQ(c->attachedRigidbody(), nullptr) << c->gameObject()->name() << " while off";
  body->SetActive(true);
  EXPECT_EQ(peek->seen, nullptr) << "asked before the body came on";
  for (engine::Collider* c : colliders) EXPECT_EQ(c->attachedRigidbody(), rb) << c->gameObject()->name();
  // Its own box pairs with a static box, as a static trigger would not.
  auto* post = Make("post", {0, 0, 0});
  Box(post, {0.1f, 0.1f, 0.1f}, false);
  Record(post);
  StepFixed();
  EXPECT_THAT(Take(), ::testing::Contains("post enter body"));
  // Afterwards: a collider added below, one moved out, and the body switched off by itself.
  auto* ring = world->CreateGameObject("ring", finger->transform());
  engine::Collider* added = Sphere(ring, 0.05f, true);
  EXPECT_EQ(added->attachedRigidbody(), rb);
  hand->transform()->SetParent(nullptr, true);
  EXPECT_EQ(colliders[1]->attachedRigidbody(), nullptr) << "moved out from under the body";
  EXPECT_EQ(added->attachedRigidbody(), nullptr) << "and what hangs on it";
  hand->transform()->SetParent(body->transform(), true);
  rb->SetEnabled(false);
  EXPECT_EQ(added->attachedRigidbody(), nullptr);
  rb->SetEnabled(true);
  for (engine::Collider* c : {colliders[0], colliders[1], colliders[2], added}) EXPECT_EQ(c->attachedRigidbody(), rb) << c->gameObject()->name();
}

// The pair rule: a trigger on one side and a body (Rigidbody of any kind, or a
// CharacterController) on one side.
struct RuleCase {
  const char* name;
  bool aTrigger, bTrigger;
  int aBody, bBody;  // 0 none, 1 kinematic, 2 dynamic, 3 character controller
  bool expectEvents;
};

class TriggerRule : public PhysicsFixture, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(TriggerRule, DecidesWhichPairsReport) {
  const RuleCase& c = GetParam();
  physics().groundEnabled = false;
  physics().gravity = Vector3(0.0f);
  auto make = [&](const char* name, bool trigger, int body, float x) {
    auto* go = Make(name, {x, 0, 0});
    Sphere(go, 0.5f, trigger);
    if (body == 1) Kinematic(go);
    if (body == 2) go->AddComponent<engine::Rigidbody>();
    if (body == 3) go->AddComponent<engine::CharacterController>();
    Record(go);
  };
  make("a", c.aTrigger, c.aBody, 0.0f);
  make("b", c.bTrigger, c.bBody, 0.5f);
  StepFixed();
  if (c.expectEvents)
    EXPECT_THAT(Take(), ElementsAre("a enter b", "b enter a"));
  else
    EXPECT_THAT(Take(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TriggerRule,
    ::testing::Values(RuleCase{"StaticTriggerStaticCollider", true, false, 0, 0, false}, RuleCase{"StaticTriggers", true, true, 0, 0, false},
                      RuleCase{"TriggerKinematicBody", true, false, 0, 1, true}, RuleCase{"TriggerDynamicBody", true, false, 0, 2, true},
                      RuleCase{"TriggerController", true, false, 0, 3, true}, RuleCase{"BodyOnTheTriggerSide", true, false, 1, 0, true},
                      RuleCase{"TwoTriggerBodies", true, true, 1, 1, true}, RuleCase{"NoTriggerBothBodies", false, false, 1, 2, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Triggers, IgnoredLayersNeverMeet) {
  runnerCollider->SetLayer(3);
  gateCollider->SetLayer(5);
  physics().IgnoreLayerCollision(5, 3);
  EXPECT_TRUE(physics().GetIgnoreLayerCollision(3, 5));
  MoveRunnerTo(0);
  StepFixed();
  EXPECT_THAT(Take(), IsEmpty());
  physics().IgnoreLayerCollision(3, 5, false);
  StepFixed();
  EXPECT_THAT(Take(), ElementsAre("gate enter runner", "runner enter gate"));
}

// A collider that leaves ends every pair it is in, wherever they stand in the world's list: pairs
// of other colliders before, between and after its own are left alone.
TEST_F(Triggers, ALeavingColliderEndsAllItsPairsAndNoOther) {
  auto* early = Make("early", {20, 0, 0});  // made before the others: its pair comes first
  Box(early, {2, 2, 2}, true);
  Record(early);
  auto* walker = Make("walker", {20, 0, 0});
  Sphere(walker, 0.5f, false);
  Kinematic(walker);
  Record(walker);
  std::vector<engine::GameObject*> gates;
  for (int i = 0; i < 3; ++i) {
    gates.push_back(Make("gate" + std::to_string(i), {0, 0, 0}));
    Box(gates.back(), {2, 2, 2}, true);
    Record(gates.back());
  }
  auto* late = Make("late", {20, 0, 0});
  Box(late, {2, 2, 2}, true);
  Record(late);
  MoveRunnerTo(0);
  StepFixed();
  EXPECT_EQ(Take().size(), 2u * (4 + 2));  // the runner meets four gates, the walker two boxes
  EXPECT_EQ(physics().contactCount(), 6u);
  runnerCollider->SetEnabled(false);
  // In creation order, the older collider's side first (the runner is older than the new gates).
  EXPECT_THAT(Take(), ElementsAre("gate exit runner", "runner exit gate", "runner exit gate0", "gate0 exit runner", "runner exit gate1",
                                  "gate1 exit runner", "runner exit gate2", "gate2 exit runner"));
  EXPECT_EQ(physics().contactCount(), 2u);
  StepFixed();
  EXPECT_THAT(Take(), ElementsAre("early stay walker", "walker stay early", "walker stay late", "late stay walker"));
}

// A collider leaving walks only its own pairs: the newest one (a bullet) shares gates with an
// older walker, so its pairs lie apart in the world's list. When an Exit's receiver switches off
// another of its gates, that gate's pairs end at once, and the bullet's walk passes over the one
// already ended: every pair ends once, in list order, and the walker keeps the rest.
TEST_F(Triggers, ALeavingColliderWalksItsOwnPairsPastOnesEndedMeanwhile) {
  auto* walker = Make("walker", {20, 0, 0});
  Sphere(walker, 0.5f, false);
  Kinematic(walker);
  Record(walker);
  std::vector<engine::GameObject*> gates;
  std::vector<engine::Collider*> gateColliders;
  for (int i = 0; i < 3; ++i) {
    gates.push_back(Make("gate" + std::to_string(i), {20, 0, 0}));
    gateColliders.push_back(Box(gates.back(), {2, 2, 2}, true));
  }
  auto* gate0 = Record(gates[0]);
  Record(gates[1]);
  Record(gates[2]);
  auto* bullet = Make("bullet", {20, 0, 0});
  auto* bulletCollider = Sphere(bullet, 0.2f, false);
  Kinematic(bullet);
  Record(bullet);
  StepFixed();
  Take();
  gate0->onExit = [&](engine::Collider& other) {
    if (&other == bulletCollider) gateColliders[1]->SetEnabled(false);
  };
  bulletCollider->SetEnabled(false);
  EXPECT_THAT(Take(), ElementsAre("gate0 exit bullet", "walker exit gate1", "gate1 exit walker", "gate1 exit bullet", "bullet exit gate1",
                                  "bullet exit gate0", "gate2 exit bullet", "bullet exit gate2"));
  StepFixed();
  EXPECT_THAT(Take(), ElementsAre("walker stay gate0", "gate0 stay walker", "walker stay gate2", "gate2 stay walker"));
}

// Steps of brute force leave the broadphase's own record behind: after a switch back it must
// not trust what it holds for a collider that came and stood still meanwhile.
TEST_F(Triggers, SwitchingBackToTheBroadphaseKeepsThePairs) {
  StepFixed();  // the broadphase settles on its axis
  physics().broadphase = engine::PhysicsWorld::Broadphase::BruteForce;
  auto* far = Make("far", {5, 0, 0});
  Box(far, {2, 2, 2}, true);
  Record(far);
  StepFixed();
  MoveRunnerTo(5.7f);
  StepFixed();
  EXPECT_THAT(Take(), ElementsAre("runner enter far", "far enter runner"));
  physics().broadphase = engine::PhysicsWorld::Broadphase::SweepAndPrune;
  MoveRunnerTo(5.75f);  // the runner moves; the new gate stands as it was made
  StepFixed();
  EXPECT_THAT(Take(), ElementsAre("runner stay far", "far stay runner"));
}

// A change to what decides pairing, made between steps on colliders that stand still, counts at
// the next step: the pair ends with Exit, and comes back with Enter when the change is undone.
struct FilterChange {
  const char* name;
  std::function<void(engine::PhysicsWorld&, engine::Collider*gate, engine::GameObject*runner)> change, undo;
};

class TriggerFilterChange : public Triggers, public ::testing::WithParamInterface<FilterChange> {};

TEST_P(TriggerFilterChange, EndsAndRestoresThePairAtTheNextStep) {
  physics().IgnoreLayerCollision(4, 0);
  MoveRunnerTo(0);
  StepFixed();
  EXPECT_THAT(Take(), ElementsAre("gate enter runner", "runner enter gate"));
  GetParam().change(physics(), gateCollider, runner);
  StepFixed();
  EXPECT_THAT(Take(), ElementsAre("gate exit runner", "runner exit gate"));
  StepFixed();
  EXPECT_THAT(Take(), IsEmpty());
  GetParam().undo(physics(), gateCollider, runner);
  StepFixed();
  EXPECT_THAT(Take(), ElementsAre("gate enter runner", "runner enter gate"));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, TriggerFilterChange,
    ::testing::Values(
        FilterChange{"LayerThatMeetsNothingHere", [](engine::PhysicsWorld&, engine::Collider* g, engine::GameObject*) { g->SetLayer(4); },
                     [](engine::PhysicsWorld&, engine::Collider* g, engine::GameObject*) { g->SetLayer(0); }},
        FilterChange{"TriggerFlagOff", [](engine::PhysicsWorld&, engine::Collider* g, engine::GameObject*) { g->SetIsTrigger(false); },
                     [](engine::PhysicsWorld&, engine::Collider* g, engine::GameObject*) { g->SetIsTrigger(true); }},
        FilterChange{"LayersMadeToIgnoreEachOther",
                     [](engine::PhysicsWorld& w, engine::Collider*, engine::GameObject*) { w.IgnoreLayerCollision(0, 0); },
                     [](engine::PhysicsWorld& w, engine::Collider*, engine::GameObject*) { w.IgnoreLayerCollision(0, 0, false); }},
        FilterChange{
            "BodyDisabled",
            [](engine::PhysicsWorld&, engine::Collider*, engine::GameObject* r) { r->GetComponent<engine::Rigidbody>()->SetEnabled(false); },
            [](engine::PhysicsWorld&, engine::Collider*, engine::GameObject* r) { r->GetComponent<engine::Rigidbody>()->SetEnabled(true); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The broadphase must find exactly the pairs that testing every pair finds, in the same order,
// also while colliders go to a layer that meets nothing (set aside by the broadphase) and back,
// and while that layer is made to meet another for a while.
TEST(TriggerBroadphase, MatchesBruteForceOnARandomScene) {
  engine::Log::SetEnabled(false);
  auto run = [](engine::PhysicsWorld::Broadphase mode) {
    engine::Engine e(7);
    auto& w = e.GetSystem<engine::PhysicsWorld>();
    w.broadphase = mode;
    w.gravity = Vector3(0.0f);
    constexpr int kLonely = 7;
    for (int l = 0; l < 32; ++l) w.IgnoreLayerCollision(kLonely, l);
    std::vector<engine::GameObject*> movers;
    std::vector<engine::Collider*> colliders;
    for (int i = 0; i < 120; ++i) {
      auto* go = e.CreateGameObject(std::to_string(i));
      go->transform()->SetPosition({e.random().Range(-6.0f, 6.0f), e.random().Range(-1.0f, 1.0f), e.random().Range(-6.0f, 6.0f)});
      go->transform()->SetEulerAngles({e.random().Range(0.0f, 360.0f), e.random().Range(0.0f, 360.0f), 0});
      engine::Collider* c;
      switch (i % 3) {
        case 0: {
          auto* s = go->AddComponent<engine::SphereCollider>();
          s->radius = e.random().Range(0.1f, 0.8f);
          c = s;
          break;
        }
        case 1: {
          auto* b = go->AddComponent<engine::BoxCollider>();
          b->size = {e.random().Range(0.1f, 1.5f), e.random().Range(0.1f, 1.5f), e.random().Range(0.1f, 1.5f)};
          c = b;
          break;
        }
        default: {
          auto* k = go->AddComponent<engine::CapsuleCollider>();
          k->radius = e.random().Range(0.05f, 0.4f);
          k->height = e.random().Range(0.2f, 2.0f);
          k->direction = i % 2 ? 0 : 2;
          c = k;
        }
      }
      c->SetIsTrigger(i % 2 == 0);
      if (i % 5 == 4) c->SetLayer(kLonely);
      colliders.push_back(c);
      if (i % 4 != 3) {
        go->AddComponent<engine::Rigidbody>()->isKinematic = true;
        movers.push_back(go);
      }
    }
    std::vector<std::string> log;
    for (int step = 0; step < 60; ++step) {
      if (step % 10 == 5)
        for (size_t i = static_cast<size_t>(step) % 7; i < colliders.size(); i += 7)
          colliders[i]->SetLayer(colliders[i]->layer() == kLonely ? 0 : kLonely);
      if (step == 30) w.IgnoreLayerCollision(kLonely, 0, false);
      if (step == 45) w.IgnoreLayerCollision(kLonely, 0, true);
      for (auto* go : movers) {
        go->transform()->Translate({e.random().Range(-0.3f, 0.3f), 0, e.random().Range(-0.3f, 0.3f)}, engine::Space::World);
        go->transform()->Rotate({0, e.random().Range(-20.0f, 20.0f), 0});
      }
      e.Tick(0.02f);
      for (const auto& ev : w.lastEvents())
        log.push_back(std::to_string(static_cast<int>(ev.phase)) + " " + ev.a->gameObject()->name() + " " + ev.b->gameObject()->name());
    }
    return log;
  };
  auto sap = run(engine::PhysicsWorld::Broadphase::SweepAndPrune);
  auto brute = run(engine::PhysicsWorld::Broadphase::BruteForce);
  EXPECT_GT(sap.size(), 200u);
  EXPECT_EQ(sap, brute);
}

// The broadphase picks its axis from how the colliders spread, looked at every few steps: a
// crowd that turns from a line along x to one along z, grows at once and thins out again must
// still meet exactly what testing every pair meets, step by step.
TEST(TriggerBroadphase, MatchesBruteForceWhileTheSceneTurnsAndGrows) {
  engine::Log::SetEnabled(false);
  auto run = [](engine::PhysicsWorld::Broadphase mode) {
    engine::Engine e(3);
    auto& w = e.GetSystem<engine::PhysicsWorld>();
    w.broadphase = mode;
    w.groundEnabled = false;
    std::vector<engine::GameObject*> crowd;
    auto add = [&](int i) {
      auto* go = e.CreateGameObject(std::to_string(i));
      auto* s = go->AddComponent<engine::SphereCollider>();
      s->radius = 0.3f;
      s->SetIsTrigger(i % 2 == 0);
      go->AddComponent<engine::Rigidbody>()->isKinematic = true;
      crowd.push_back(go);
    };
    for (int i = 0; i < 60; ++i) add(i);
    std::vector<std::string> log;
    for (int step = 0; step < 60; ++step) {
      if (step == 33)
        for (int i = 60; i < 100; ++i) add(i);
      if (step == 47)
        for (int i = 0; i < 40; ++i) e.DestroyImmediate(crowd[static_cast<size_t>(i)]);
      for (size_t i = 0; i < crowd.size(); ++i) {
        if (step >= 47 && i < 40) continue;
        // Along x, then (from step 20) along z; a small sway keeps pairs coming and going.
        const float along = 0.5f * static_cast<float>(i) + 0.2f * std::sin(0.7f * static_cast<float>(step + static_cast<int>(i)));
        const float across = 0.1f * static_cast<float>(i % 3);
        crowd[i]->transform()->SetPosition(step < 20 ? Vector3(along, 0, across) : Vector3(across, 0, along));
      }
      e.Tick(0.02f);
      for (const auto& ev : w.lastEvents())
        log.push_back(std::to_string(step) + ": " + std::to_string(static_cast<int>(ev.phase)) + " " + ev.a->gameObject()->name() + " " +
                      ev.b->gameObject()->name());
    }
    return log;
  };
  auto sap = run(engine::PhysicsWorld::Broadphase::SweepAndPrune);
  auto brute = run(engine::PhysicsWorld::Broadphase::BruteForce);
  EXPECT_GT(sap.size(), 2000u);
  EXPECT_EQ(sap, brute);
}

}  // namespace
