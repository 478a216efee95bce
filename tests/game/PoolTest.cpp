/*
 * Checks how pooled objects leave and come back to their pool. Despawn switches an object off,
 * records it in its pool's inactive list and moves it under the PrefabStorage if the world has
 * one; an object without a PoolMember is destroyed instead. Spawn takes from that list before it
 * builds, and Prebuild fills the list ahead of need. The later tests cover the two components that
 * end an effect by themselves, by time or by message, and so lead back to the same parking path.
 * Destruction is deferred, so the tests hold a Ref and step the world before asking whether an
 * object lives.
 */
#include <memory>
#include <vector>

#include "game/kit/AutoDestructor.h"
#include "game/kit/AutoDestructorFX.h"
#include "game/kit/PrefabStorage.h"
#include "game/kit/SimplePool.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

class PoolTest : public hdtest::EngineFixture {
 protected:
  // The PoolMember's myPool is what makes Despawn park the object rather than destroy it. The
  // object is not spawned from the pool, only tied to it.
  GameObject* Pooled(const char* name) {
    GameObject* go = world->CreateGameObject(name);
    go->AddComponent<SimplePool::PoolMember>()->myPool = pool;
    return go;
  }
  // The build function is empty, so this pool only receives objects. Tests that call Spawn make
  // their own pool with a builder.
  std::shared_ptr<SimplePool::Pool> pool = std::make_shared<SimplePool::Pool>(engine::Prefab{"thing", {}});
};

TEST_F(PoolTest, DespawnOfNoneOrUnpooledObject) {
  SimplePool::Despawn(nullptr);
  Ref<GameObject> go(world->CreateGameObject("loose"));
  SimplePool::Despawn(go.Get());
  EXPECT_TRUE(go.IsAlive());  // destroyed at the end of the frame, like any Destroy
  Step();
  EXPECT_FALSE(go.IsAlive());
}

TEST_F(PoolTest, PooledObjectIsParkedUnderTheStorageOnce) {
  auto* storage = world->CreateGameObject("storage")->AddComponent<PrefabStorage>();
  // Storage and parent stand at different places so that a move which kept local coordinates would
  // show.
  storage->transform()->SetPosition({10, 0, 0});
  GameObject* parent = world->CreateGameObject("parent");
  parent->transform()->SetPosition({0, 5, 0});
  GameObject* go = Pooled("bullet");
  go->transform()->SetParent(parent->transform(), false);
  go->transform()->SetLocalPosition({1, 1, 1});

  SimplePool::Despawn(go);
  EXPECT_FALSE(go->activeSelf());
  EXPECT_EQ(go->transform()->parent(), storage->transform());
  // The world position survives the move: (0,5,0) + (1,1,1) = (1,6,1). Keeping the local position
  // under the storage would give (11,1,1).
  EXPECT_EQ(go->transform()->position(), Vector3(1, 6, 1));
  ASSERT_EQ(pool->inactive.size(), 1u);
  EXPECT_EQ(pool->inactive.back().Get(), go);

  SimplePool::Despawn(go);  // already parked: not pushed twice
  EXPECT_EQ(pool->inactive.size(), 1u);
  Step();
  EXPECT_TRUE(Ref<GameObject>(go).IsAlive());
}

TEST_F(PoolTest, BuildingAMemberMakesRoomToParkIt) {
  auto* storage = world->CreateGameObject("storage")->AddComponent<PrefabStorage>();
  // These three are not pool members but take room in the storage's child list, so the room needed
  // is 3 + 37 = 40.
  for (int i = 0; i < 3; ++i) world->CreateGameObject("other", storage->transform());
  auto built = std::make_shared<SimplePool::Pool>(engine::Prefab{"spark", [](engine::Engine& e) { return e.CreateGameObject("spark"); }});
  GameObject* target = world->CreateGameObject("target");
  std::vector<GameObject*> out;
  for (int i = 0; i < 37; ++i) out.push_back(SimplePool::Spawn(*world, built, target->transform()));
  EXPECT_EQ(built->built, 37u);
  // Every member may come home at once without either list growing then.
  EXPECT_GE(built->inactive.capacity(), 37u);
  EXPECT_GE(storage->transform()->children().capacity(), 3u + 37u);
  // The buffer addresses are taken before the despawns. Growth would move a buffer, so equal
  // addresses afterwards show that parking allocated nothing in either list.
  const auto* parkedAt = built->inactive.data();
  const auto* storedAt = storage->transform()->children().data();
  for (GameObject* go : out) SimplePool::Despawn(go);
  EXPECT_EQ(built->inactive.size(), 37u);
  EXPECT_EQ(built->inactive.data(), parkedAt);
  EXPECT_EQ(storage->transform()->children().data(), storedAt);
  // Handed out again, they are the same objects; no new one is built.
  for (int i = 0; i < 37; ++i) EXPECT_NE(SimplePool::Spawn(*world, built, target->transform()), nullptr);
  EXPECT_EQ(built->built, 37u);
}

// Members made ahead come out only once no used one is parked, each with the ids of an object
// made at that moment (contacts are ordered by them), as a pool building on demand would give.
TEST_F(PoolTest, PrebuiltMembersComeOutAfterUsedOnesWithTheIdsOfNow) {
  // The prefab has a child so that the ids can be checked through a hierarchy, not just on the
  // root.
  auto built = std::make_shared<SimplePool::Pool>(engine::Prefab{"shot", [](engine::Engine& e) {
                                                                   GameObject* go = e.CreateGameObject("shot");
                                                                   e.CreateGameObject("trail", go->transform());
                                                                   return go;
                                                                 }});
  GameObject* target = world->CreateGameObject("target");
  GameObject* used = SimplePool::Spawn(*world, built, target->transform());
  const uint64_t usedId = used->GetInstanceID();
  SimplePool::Despawn(used);
  // The count is a target for parked members, not a number to add: one is parked already, so two
  // are built, taking built from 1 to 3.
  SimplePool::Prebuild(*world, built, 3);
  EXPECT_EQ(built->built, 3u);
  EXPECT_EQ(built->inactive.size(), 3u);
  SimplePool::Prebuild(*world, built, 3);  // enough parked already
  EXPECT_EQ(built->built, 3u);

  // It was parked before the two prebuilt ones and still comes out first.
  EXPECT_EQ(SimplePool::Spawn(*world, built, target->transform()), used);
  EXPECT_EQ(used->GetInstanceID(), usedId) << "a used one keeps its ids";
  // Made after the prebuilding, so a prebuilt member that kept its first ids would fall below this
  // one and fail the check.
  uint64_t newest = world->CreateGameObject("MadeJustBefore")->GetInstanceID();
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(k);
    GameObject* go = SimplePool::Spawn(*world, built, target->transform());
    ASSERT_NE(go, nullptr);
    EXPECT_NE(go, used);
    EXPECT_TRUE(go->activeSelf());
    // The object, its components, then its child's, each newer than everything before.
    std::vector<uint64_t> ids{go->GetInstanceID()};
    for (const auto& c : go->components()) ids.push_back(c->GetInstanceID());
    GameObject* trail = go->transform()->GetChild(0)->gameObject();
    ids.push_back(trail->GetInstanceID());
    // newest is carried through both rounds, so the second member's ids must also exceed all those
    // of the first.
    for (uint64_t id : ids) {
      EXPECT_GT(id, newest);
      newest = id;
    }
  }
  EXPECT_EQ(built->built, 3u);
  // One used and two prebuilt members are out by now, so the list is empty and this call has to
  // build.
  EXPECT_NE(SimplePool::Spawn(*world, built, target->transform()), nullptr);
  EXPECT_EQ(built->built, 4u) << "spent: the next one is built";
}

TEST_F(PoolTest, WithoutStorageTheParkedObjectStaysPut) {
  GameObject* parent = world->CreateGameObject("parent");
  GameObject* go = Pooled("bullet");
  go->transform()->SetParent(parent->transform(), false);
  // With no PrefabStorage in the world the object is still switched off and recorded; only the
  // move to a new parent is left out.
  SimplePool::Despawn(go);
  EXPECT_FALSE(go->activeSelf());
  EXPECT_EQ(go->transform()->parent(), parent->transform());
  EXPECT_EQ(pool->inactive.size(), 1u);
}

TEST_F(PoolTest, StorageLookupWarnsAndRemovesDuplicates) {
  EXPECT_EQ(PrefabStorage::Instance(*world), nullptr);
  // Two storages made in one build, asked for before either registered itself.
  world->BeginBuild(world->scenes().GetActiveScene());
  auto* a = world->CreateGameObject("a")->AddComponent<PrefabStorage>();
  // Held by a Ref because this one is expected to be destroyed, and a plain pointer could not be
  // asked afterwards.
  Ref<PrefabStorage> b(world->CreateGameObject("b")->AddComponent<PrefabStorage>());
  // Neither has registered yet, so the lookup has to search; it settles on the first one made and
  // warns once about the other.
  EXPECT_EQ(PrefabStorage::Instance(*world), a);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "There shouldn't be more than one PrefabStorage!"));
  world->EndBuild();
  Step();
  EXPECT_FALSE(b.IsAlive());
  // A storage made later registers itself in place of the first.
  auto* c = world->CreateGameObject("c")->AddComponent<PrefabStorage>();
  EXPECT_EQ(PrefabStorage::Instance(*world), c);
}

// One row: the component's two settings and whether the object has a pool, then the state expected
// once the time is up.
struct DestructorCase {
  const char* what;
  bool isPutToPool;
  AutoDestructor::TypeDestroy type;
  bool pooled;
  bool alive, active, parked;  // 1.5 s later
};

TEST_F(PoolTest, AutoDestructorActsOnceTimeIsUp) {
  using T = AutoDestructor::TypeDestroy;
  // isPutToPool wins over the type: the first two rows say Disable yet despawn. The last row shows
  // that Destroy ignores the pool even for a member.
  const DestructorCase cases[] = {
      {"defaults: despawn, unpooled so destroyed", true, T::Disable, false, false, false, false},
      {"defaults on a pooled object: parked", true, T::Disable, true, true, false, true},
      {"disable", false, T::Disable, false, true, false, false},
      {"put to pool", false, T::PutToPool, true, true, false, true},
      {"destroy", false, T::Destroy, true, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A row that parks leaves its entry behind, which would spoil the next row's count.
    pool->inactive = {};
    world->BeginBuild(world->scenes().GetActiveScene());  // settings before OnEnable, as an editor sets them
    GameObject* go = c.pooled ? Pooled("fx") : world->CreateGameObject("fx");
    auto* d = go->AddComponent<AutoDestructor>();
    d->isPutToPool = c.isPutToPool;
    d->typeDestroy = c.type;
    world->EndBuild();
    Ref<GameObject> ref(go);
    // 1.45 s stays just short of the 1.5 s limit, and the 0.1 s below passes it at 1.55 s.
    StepSeconds(1.45);
    ASSERT_TRUE(ref.IsAlive());
    EXPECT_TRUE(ref->activeSelf());
    StepSeconds(0.1);
    EXPECT_EQ(ref.IsAlive(), c.alive);
    if (ref) {
      EXPECT_EQ(ref->activeSelf(), c.active);
    }
    EXPECT_EQ(pool->inactive.size(), c.parked ? 1u : 0u);
    if (ref) world->DestroyImmediate(ref.Get());
  }
}

TEST_F(PoolTest, DisablingCancelsAndEnablingRestartsTheCountdown) {
  GameObject* go = world->CreateGameObject("fx");
  auto* d = go->AddComponent<AutoDestructor>();
  Ref<GameObject> ref(go);
  StepSeconds(1.0);
  d->SetEnabled(false);
  StepSeconds(2.0);
  EXPECT_TRUE(ref.IsAlive());
  d->SetEnabled(true);
  // A countdown that had only paused would have 0.5 s left and end within this second. Restarted,
  // it ends during the next 0.6 s, at 1.6 s in all.
  StepSeconds(1.0);
  EXPECT_TRUE(ref.IsAlive());  // a fresh 1.5 s, not the half second left before
  StepSeconds(0.6);
  EXPECT_FALSE(ref.IsAlive());

  // Deactivating the object disables the component too.
  GameObject* other = world->CreateGameObject("fx2");
  other->AddComponent<AutoDestructor>();
  Ref<GameObject> otherRef(other);
  StepSeconds(1.0);
  other->SetActive(false);
  StepSeconds(2.0);
  EXPECT_TRUE(otherRef.IsAlive());
}

TEST_F(PoolTest, EffectDespawnsWhenItsParticlesStop) {
  GameObject* go = Pooled("punch");
  go->AddComponent<AutoDestructorFX>();
  go->SendMessage("SomethingElse");
  EXPECT_TRUE(go->activeSelf());
  // The despawn happens inside SendMessage, so no Step is needed before the checks.
  go->SendMessage(AutoDestructorFX::kStoppedMessage);
  EXPECT_FALSE(go->activeSelf());
  EXPECT_EQ(pool->inactive.size(), 1u);
}

}  // namespace
