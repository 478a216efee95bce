/*
 * Checks how a component type resolves to a single live instance: found in a scene, made from a
 * registered template, or absent. The component types differ in their marker (a path with
 * keep-alive, none, an empty path), and each test picks the one whose rule it needs. Helpers
 * register the template or queue a level scene, Instance is called, and object counts, owning
 * scenes and Ref handles show which objects survived. Some destruction waits for the end of the
 * frame, so the order of Step and the liveness checks matters.
 */
#include <string>
#include <vector>

#include "game/kit/Singleton.h"
#include "support/EngineFixture.h"

namespace singleton_test {

using engine::GameObject;
using engine::Ref;

// Kept alive across scenes and made from the template "Test/Service" when missing.
class Service : public Singleton<Service> {
 public:
  static constexpr SingletonAttribute singletonAttribute{"Test/Service", true};
  // Counted per object, so a test can see that an instance awakes once and that a surplus copy
  // still awakes.
  int awakes = 0;
  void OnAwake() override { ++awakes; }
};

// No marker: must already be in a scene.
class SceneOnly : public Singleton<SceneOnly> {};

// A marker without a path behaves as no marker.
class Unnamed : public Singleton<Unnamed> {
 public:
  static constexpr SingletonAttribute singletonAttribute{""};
};

class SingletonTest : public hdtest::EngineFixture {
 protected:
  void RegisterTemplate() {
    // The key must equal the path in Service's marker, because that path is how Instance reaches
    // this template.
    world->resources().Register("Test/Service", engine::Prefab{"Service", [](engine::Engine& e) {
                                                                 GameObject* go = e.CreateGameObject("ServiceTemplate");
                                                                 go->AddComponent<Service>();
                                                                 return go;
                                                               }});
  }
  // Build index 0: a level scene holding `copies` objects with a Service.
  void AddLevelWithCopies(int copies) {
    // The count is captured by value because the builder runs at scene load, after this helper has
    // returned.
    world->scenes().AddToBuildList({"level", [copies](engine::Engine& e, engine::Scene&) {
                                      for (int i = 0; i < copies; ++i) e.CreateGameObject("copy")->AddComponent<Service>();
                                      return true;
                                    }});
  }
  // Searches the world instead of asking Service, so a second copy that Instance would not reveal
  // is still counted.
  size_t LiveServices() {
    std::vector<Service*> found;
    world->FindObjectsOfType<Service>(found);
    return found.size();
  }
};

TEST_F(SingletonTest, NoneWithoutInstanceOrUsableMarker) {
  EXPECT_EQ(SceneOnly::Instance(*world), nullptr);
  EXPECT_FALSE(SceneOnly::Instantiated());
  EXPECT_EQ(Unnamed::Instance(*world), nullptr);
  EXPECT_EQ(Service::Instance(*world), nullptr);  // marker, but no template registered
  EXPECT_FALSE(Service::Instantiated());
  // A lookup that finds nothing must also leave no half-made object and no log entry.
  EXPECT_EQ(world->objectCount(), 0u);
  EXPECT_TRUE(log.entries().empty());
}

TEST_F(SingletonTest, MadeFromTheTemplateOnceAndKeptAcrossScenes) {
  RegisterTemplate();
  world->scenes().AddToBuildList({"other", [](engine::Engine&, engine::Scene&) { return true; }});
  Service* s = Service::Instance(*world);
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(Service::Instantiated());
  // The made object takes the qualified type name, not "ServiceTemplate" from the builder.
  EXPECT_EQ(s->gameObject()->name(), "singleton_test::Service");
  EXPECT_EQ(s->gameObject()->scene(), world->scenes().dontDestroyOnLoadScene());
  EXPECT_EQ(Service::Instance(*world), s);
  EXPECT_EQ(LiveServices(), 1u);
  EXPECT_EQ(s->awakes, 1);

  // Taken before the load, so survival can be asked of the handle without touching a pointer that
  // might dangle.
  Ref<Service> ref(s);
  ASSERT_NE(world->scenes().LoadScene(0), nullptr);  // replaces every loaded scene
  Step();
  EXPECT_TRUE(ref.IsAlive());
  EXPECT_EQ(Service::Instance(*world), s);
}

TEST_F(SingletonTest, CopyAwakingBesideTheInstanceDestroysItself) {
  RegisterTemplate();
  AddLevelWithCopies(1);
  Service* first = Service::Instance(*world);
  ASSERT_NE(first, nullptr);
  // The level's copy awakes during these steps, when the instance is already settled, so the
  // newcomer has to give way and not the first one.
  auto op = world->scenes().LoadSceneAsync(0);
  Step(3);
  ASSERT_TRUE(op->isDone());
  EXPECT_EQ(LiveServices(), 1u);
  EXPECT_EQ(Service::Instance(*world), first);
  EXPECT_FALSE(first->isDestroy());
}

TEST_F(SingletonTest, SurplusCopyIsMarkedAndGoneAtTheEndOfTheFrame) {
  RegisterTemplate();
  Service* first = Service::Instance(*world);
  GameObject* go = world->CreateGameObject("late copy");
  Service* copy = go->AddComponent<Service>();
  // The mark is set while the component is being added, before any Step; the object itself stays
  // alive until the frame ends.
  EXPECT_TRUE(copy->isDestroy());
  EXPECT_EQ(copy->awakes, 1);  // OnAwake still runs; the copy can tell by isDestroy
  Ref<GameObject> ref(go);
  EXPECT_TRUE(ref.IsAlive());
  Step();
  EXPECT_FALSE(ref.IsAlive());
  EXPECT_EQ(Service::Instance(*world), first);
}

TEST_F(SingletonTest, TwoCopiesInOneSceneLeaveExactlyOne) {
  // No template is registered here, so the survivor can only be one of the two scene copies.
  AddLevelWithCopies(2);
  world->scenes().LoadSceneAsync(0);
  Step(3);
  EXPECT_EQ(LiveServices(), 1u);
  Service* s = Service::Instance(*world);
  ASSERT_NE(s, nullptr);
  EXPECT_FALSE(s->isDestroy());
  // Found in a scene with the keep-alive marker: moved to the kept scene.
  EXPECT_EQ(s->gameObject()->scene(), world->scenes().dontDestroyOnLoadScene());
}

TEST_F(SingletonTest, ResolutionDestroysOtherCopiesAtOnce) {
  // Copies that have not awoken yet (mid-build) are all found: the first wins at once.
  world->BeginBuild(world->scenes().GetActiveScene());
  Service* a = world->CreateGameObject("a")->AddComponent<Service>();
  Ref<GameObject> b(world->CreateGameObject("b"));
  b->AddComponent<Service>();
  EXPECT_EQ(Service::Instance(*world), a);
  // Gone without a Step, unlike a copy that awakes beside a settled instance and lasts until the
  // end of the frame.
  EXPECT_FALSE(b.IsAlive());
  world->EndBuild();
  // EndBuild runs the awakening held back since BeginBuild; the copy already chosen must not then
  // treat itself as surplus.
  EXPECT_EQ(a->awakes, 1);
  EXPECT_FALSE(a->isDestroy());
  Step();
  EXPECT_EQ(Service::Instance(*world), a);
}

TEST_F(SingletonTest, DestroyingTheInstanceResolvesAgain) {
  RegisterTemplate();
  Service* first = Service::Instance(*world);
  Ref<Service> firstRef(first);
  world->Destroy(first->gameObject());
  Step();
  EXPECT_FALSE(firstRef.IsAlive());
  EXPECT_FALSE(Service::Instantiated());
  Service* second = Service::Instance(*world);
  ASSERT_NE(second, nullptr);
  // Handles are compared because a new object may reuse the freed address, which would make raw
  // pointers look equal.
  EXPECT_NE(Ref<Service>(second), firstRef);
}

TEST_F(SingletonTest, UnmarkedInstanceStaysInItsSceneAndDiesWithIt) {
  world->scenes().AddToBuildList({"level", [](engine::Engine& e, engine::Scene&) {
                                    e.CreateGameObject("holder")->AddComponent<SceneOnly>();
                                    return true;
                                  }});
  world->scenes().AddToBuildList({"empty", [](engine::Engine&, engine::Scene&) { return true; }});
  engine::Scene* level = world->scenes().LoadScene(0);
  SceneOnly* s = SceneOnly::Instance(*world);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->gameObject()->scene(), level);
  // Loading the empty scene replaces the level and takes the holder with it; with no marker there
  // is no template to make another from.
  world->scenes().LoadScene(1);
  Step();
  EXPECT_FALSE(SceneOnly::Instantiated());
  EXPECT_EQ(SceneOnly::Instance(*world), nullptr);
}

TEST_F(SingletonTest, TemplateWithoutTheComponentLeavesNothingBehind) {
  world->resources().Register("Test/Service", engine::Prefab{"Broken", [](engine::Engine& e) { return e.CreateGameObject("no service"); }});
  EXPECT_EQ(Service::Instance(*world), nullptr);
  // The object built from the unusable template is already gone here, with no Step in between.
  EXPECT_EQ(world->objectCount(), 0u);
}

}  // namespace singleton_test
