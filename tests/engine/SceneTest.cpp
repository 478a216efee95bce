/*
 * Drives the scene list through its build list: scenes are loaded by index, frames are stepped by
 * hand, and objects are then looked up by name or type. LoadScene gives its scene at once, while
 * an asynchronous load or unload needs later steps. The tests follow which objects go with a scene
 * and which outlive it.
 */
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class Marker : public Behaviour {};

class SceneLoading : public hdtest::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // Only the pointer objName is captured, so the text must outlive the build list; the string
    // literals below do.
    auto named = [](const char* objName) {
      return [objName](Engine& e, Scene&) {
        e.CreateGameObject(objName)->AddComponent<Marker>();
        return true;
      };
    };
    // Position in this list is the build index: 0 is Main, 1 is Level1, 2 is Broken, whose builder
    // creates an object and then refuses.
    world->scenes().SetBuildList({{"Main", named("main-object")},
                                  {"Level1", named("level-object")},
                                  {"Broken", [](Engine& e, Scene&) {
                                     e.CreateGameObject("half-built");
                                     return false;
                                   }}});
  }
};

TEST_F(SceneLoading, AdditiveLoadCompletesOnALaterFrame) {
  ASSERT_NE(world->scenes().LoadScene(0), nullptr);
  EXPECT_EQ(world->scenes().sceneCount(), 1);
  auto op = world->scenes().LoadSceneAsync(1);
  bool completed = false;
  op->OnCompleted([&](AsyncOperation& o) { completed = o.succeeded(); });
  EXPECT_FALSE(op->isDone());
  Step();
  EXPECT_FALSE(op->isDone()) << "never on the frame it was asked for";
  EXPECT_EQ(world->Find("level-object"), nullptr);
  Step();
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(completed);
  ASSERT_EQ(world->scenes().sceneCount(), 2);
  EXPECT_EQ(world->scenes().GetSceneAt(0)->buildIndex(), 0);
  EXPECT_EQ(world->scenes().GetSceneAt(1)->buildIndex(), 1);
  EXPECT_EQ(world->scenes().GetActiveScene()->buildIndex(), 0) << "an additive load leaves the active scene";
  GameObject* lvl = world->Find("level-object");
  ASSERT_NE(lvl, nullptr);
  EXPECT_EQ(lvl->scene(), world->scenes().GetSceneAt(1));
}

TEST_F(SceneLoading, FindObjectsOfTypeSpansLoadedScenesAndKeptObjects) {
  world->scenes().LoadScene(0);
  auto* kept = world->CreateGameObject("kept");
  kept->AddComponent<Marker>();
  world->scenes().DontDestroyOnLoad(kept);
  world->scenes().LoadSceneAsync(1);
  Step(2);
  std::vector<Marker*> found;
  world->FindObjectsOfType(found);
  // Three markers: main-object, level-object and kept, which no longer belongs to a loaded scene
  // but must still be found.
  EXPECT_EQ(found.size(), 3u);

  world->scenes().UnloadSceneAsync(world->scenes().GetSceneAt(1));
  Step();
  found.clear();
  world->FindObjectsOfType(found);
  // Only level-object left with its scene.
  EXPECT_EQ(found.size(), 2u);
  EXPECT_EQ(world->scenes().sceneCount(), 1);

  // A single load replaces the loaded scenes but keeps the kept object.
  world->scenes().LoadScene(1);
  EXPECT_NE(world->Find("kept"), nullptr);
  EXPECT_EQ(world->Find("main-object"), nullptr);
}

TEST_F(SceneLoading, ARefusedBuildLeavesNothingBehind) {
  world->scenes().LoadScene(0);
  auto op = world->scenes().LoadSceneAsync(2);
  Step(2);
  EXPECT_TRUE(op->isDone());
  EXPECT_FALSE(op->succeeded());
  EXPECT_EQ(world->scenes().sceneCount(), 1);
  EXPECT_EQ(world->Find("half-built"), nullptr);
  // Index 7 lies past the three entries, so the load answers null.
  EXPECT_EQ(world->scenes().LoadScene(7), nullptr);
}

TEST_F(SceneLoading, ChildrenFollowTheirParentsScene) {
  world->scenes().LoadScene(0);
  world->scenes().LoadSceneAsync(1);
  Step(2);
  GameObject* lvl = world->Find("level-object");
  auto* child = world->CreateGameObject("child", lvl->transform());
  EXPECT_EQ(child->scene(), lvl->scene());
  // The Ref turns false when its object is destroyed, so it can be asked after the unload, when
  // the raw child pointer no longer can.
  Ref<GameObject> rc(child);
  world->scenes().UnloadSceneAsync(lvl->scene());
  Step();
  EXPECT_FALSE(rc);
}

}  // namespace
