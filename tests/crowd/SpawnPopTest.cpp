// A pop remembers the parts it found; whatever changes under the monster is found again.
#include <functional>
#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/crowd/SpawnPop.h"
#include "support/EngineFixture.h"

namespace hdtest {
namespace {

// Builds a small monster by hand, so that single parts can be added, moved or removed between two
// pops.
class SpawnPopParts : public EngineFixture {
 protected:
  // root -> pivots "a", "b", "muzzle" -> two mesh parts each ("a0", "a1", ...).
  void SetUp() override {
    EngineFixture::SetUp();
    root = world->CreateGameObject("monster");
    pop = root->AddComponent<SpawnPop>();
    for (const char* name : {"a", "b", "muzzle"}) {
      engine::GameObject* pivot = world->CreateGameObject(name, root->transform());
      for (int k = 0; k < 2; ++k) Part(std::string(name) + std::to_string(k), pivot);
    }
    muzzle = Find("muzzle");
  }
  engine::GameObject* Part(const std::string& name, engine::GameObject* pivot) {
    engine::GameObject* go = world->CreateGameObject(name, pivot->transform());
    go->AddComponent<engine::MeshRenderer>();
    return go;
  }
  // The path must exist: the result of the lookup is used without a null check. A slash goes one
  // level down, as in "a/a0".
  engine::GameObject* Find(const std::string& path) { return root->transform()->Find(path)->gameObject(); }
  // The names of the objects a pop shrinks, read a frame into it.
  std::set<std::string> Popped() {
    std::set<std::string> small;
    std::function<void(engine::Transform*)> walk = [&](engine::Transform* t) {
      // Parts rest at scale 1, so below 0.9 means shrinking. It is the local scale that is read,
      // so a part under a shrunken pivot would not count by itself, and a pivot that shrank would
      // appear under its own name.
      if (t->localScale().x < 0.9f) small.insert(t->gameObject()->name());
      for (int c = 0; c < t->childCount(); ++c) walk(t->GetChild(c));
    };
    // The transform given to Play names the branch that stays out of the pop, which is why
    // "muzzle0" and "muzzle1" are missing from the expected sets.
    pop->Play(muzzle->transform());
    Step();
    walk(root->transform());
    // Without this wait, parts still growing from one pop would be read as shrunk in the next.
    StepSeconds(1.0);  // settled back to full size
    return small;
  }

  engine::GameObject* root = nullptr;
  engine::GameObject* muzzle = nullptr;
  SpawnPop* pop = nullptr;
};

TEST_F(SpawnPopParts, AChangeBetweenPopsIsFoundByTheNext) {
  using Names = std::set<std::string>;
  // Besides checking the start, this first pop makes the component remember its parts, so the
  // cases below really test whether stale ones are dropped.
  ASSERT_EQ(Popped(), (Names{"a0", "a1", "b0", "b1"}));
  struct Case {
    const char* what;
    std::function<void()> change;
    Names popped;
  } cases[] = {
      {"nothing", [] {}, {"a0", "a1", "b0", "b1"}},
      {"a part added", [&] { Part("b2", Find("b")); }, {"a0", "a1", "b0", "b1", "b2"}},
      {"a part given a collider", [&] { Find("a/a0")->AddComponent<engine::BoxCollider>(); }, {"a1", "b0", "b1", "b2"}},
      {"its collider gone", [&] { world->DestroyImmediate(Find("a/a0")->GetComponent<engine::BoxCollider>()); },
       {"a0", "a1", "b0", "b1", "b2"}},
      {"a part moved under the muzzle", [&] { Find("b/b2")->transform()->SetParent(muzzle->transform(), false); },
       {"a0", "a1", "b0", "b1"}},
      {"a part destroyed", [&] { world->DestroyImmediate(Find("a/a1")); }, {"a0", "b0", "b1"}},
      {"a part's mesh taken away", [&] { world->Destroy(Find("b/b0")->GetComponent<engine::MeshRenderer>()); }, {"a0", "b1"}},
      {"a pivot given particles", [&] { Find("b")->AddComponent<engine::ParticleSystem>(); }, {"a0"}},
      {"a new pivot", [&] { Part("c0", world->CreateGameObject("c", root->transform())); }, {"a0", "c0"}},
  };
  // The changes add up, as the monster is not rebuilt between cases. "b2", for example, is added
  // by the second case, expected in the third and fourth, and gone from the fifth on, once it
  // hangs under the muzzle.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change();
    EXPECT_EQ(Popped(), c.popped);
  }
}

TEST_F(SpawnPopParts, APopStartsFromTheSizeThePartHasNow) {
  // Lets the component see both parts at size 1 before one of them is resized.
  Popped();
  engine::Transform* part = Find("a/a0")->transform();
  engine::Transform* other = Find("a/a1")->transform();
  part->SetLocalScale(engine::Vector3(2.0f));  // a new model's size for the slot
  pop->Play(muzzle->transform());
  Step();
  ASSERT_LT(other->localScale().x, 0.9f);
  // The untouched part serves as the measure of how far the pop has come: if it stands at 0.5 in
  // this frame, the resized one must stand at 1.0. This avoids tying the test to the pop's curve.
  EXPECT_FLOAT_EQ(part->localScale().x, 2.0f * other->localScale().x) << "shrunk from the new size, not the old one";
  StepSeconds(1.0);
  EXPECT_EQ(part->localScale(), engine::Vector3(2.0f));
}

}  // namespace
}  // namespace hdtest
