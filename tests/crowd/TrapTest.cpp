// Traps: hit counts and labels, which bullets fly on, breaking once, pushers starting once,
// a barrel's blast, and broken traps that no longer kill.
#include <gtest/gtest.h>

#include "engine/tween/TweenAnimation.h"
#include "engine/ui/WorldText.h"
#include "enemies/EnemyFixture.h"
#include "game/crowd/TrapChan.h"
#include "game/crowd/TrapLock.h"
#include "game/crowd/TrapPodium.h"
#include "game/crowd/TrapPush.h"
#include "game/crowd/TrapThungDau.h"

namespace hdtest {
namespace {

using engine::Vector3;

// Bullets here have their movers switched off, so each one is placed straight into the trap's
// trigger and a hit takes a single fixed step, with no flight to time.
class TrapTest : public EnemyFixture {
 protected:
  static constexpr Vector3 kAt{0, 0, 2};
  static constexpr Vector3 kInside{0, 0.04f, 2};
  // One bullet into the trap; whether it is still flying afterwards.
  bool Shoot() {
    // Held through a Ref because the step may destroy the bullet. An eaten bullet then reads as
    // none or inactive, and both count as not flying.
    engine::Ref<engine::GameObject> b(Bullet(kInside));
    StepFixed();
    return b && b->activeSelf();
  }
  static std::string Label(const engine::Ref<engine::WorldText>& t) { return t ? t->text() : "(none)"; }
};

TEST_F(TrapTest, BarrierCountsDownFromFourLetsBulletsThroughAndBreaksOnce) {
  engine::GameObject* go = SpawnAt("Map/Trap/barrier", kAt);
  auto* trap = go->GetComponent<TrapChan>();
  StepFixed();
  EXPECT_EQ(Label(trap->txtHeart), "4");
  // Three hits take the label from 4 to 1 with the trap still whole. The fourth, below, breaks it
  // and still lets its bullet through.
  for (const char* left : {"3", "2", "1"}) {
    EXPECT_TRUE(Shoot()) << "a barrier never eats the bullet";
    EXPECT_EQ(Label(trap->txtHeart), left);
    EXPECT_FALSE(trap->broken());
  }
  EXPECT_TRUE(Shoot());
  EXPECT_TRUE(trap->broken());
  // Broken, its deadly part no longer kills: a monster walks through.
  SpawnCrowd(1);
  Monster(0)->transform()->SetPosition(kAt);
  StepFixed(2);
  EXPECT_EQ(cm->countNow, 1);
}

TEST_F(TrapTest, AnIntactTrapKillsTheMonsterThatWalksIn) {
  SpawnCrowd(2);
  SpawnAt("Map/Trap/barrier", kAt);
  // Monster 0 stays with the crowd, so the count must drop from 2 to exactly 1.
  Monster(1)->transform()->SetPosition(kAt);
  StepFixed(2);
  EXPECT_EQ(cm->countNow, 1);
}

TEST_F(TrapTest, LocksAndPodiumsEatTheirBullets) {
  struct Case {
    const char* prefab;
    int hits;
  } cases[] = {{"Map/Trap/lock", 1}, {"Map/Trap/lock", 3}, {"Map/Trap/podium", 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.prefab << " " << c.hits);
    engine::GameObject* go = SpawnAt(c.prefab, kAt);
    // One of the two lookups finds nothing, depending on the prefab. Refs are used because the
    // behaviour disappears when the trap breaks, and the check after the loop reads that as false.
    engine::Ref<TrapLock> lock(go->GetComponent<TrapLock>());
    engine::Ref<TrapPodium> podium(go->GetComponent<TrapPodium>());
    if (lock) lock->numHeart = c.hits;
    if (podium) podium->numHeart = c.hits;
    StepFixed();
    for (int k = 1; k <= c.hits; ++k) {
      EXPECT_FALSE(Shoot()) << "bullet " << k << " is eaten";
      if (podium && k < c.hits) {
        // With 4 hits the podium is uncracked after the first (3 left) and cracked after the
        // second and third (2 and 1 left). The last hit is left out because the podium behaviour
        // is gone by then.
        EXPECT_EQ(podium->cracked(), c.hits - k <= 2) << "after " << k;
      }
    }
    // Broken: the behaviour is gone and later bullets fly through.
    EXPECT_FALSE(lock || podium);
    EXPECT_TRUE(Shoot());
    world->Destroy(go);
    // The last bullet flew on and still sits at the spot where the next case spawns its trap.
    // Destroys wait for the end of a frame, so the step below has to run before the next case
    // starts.
    for (engine::Transform* t : bullets->transform()->children()) world->Destroy(t->gameObject());
    StepFixed();
  }
}

TEST_F(TrapTest, TwoBulletsInOneStepBreakALockOnce) {
  engine::GameObject* go = SpawnAt("Map/Trap/lock", kAt);
  auto* lock = go->GetComponent<TrapLock>();
  lock->numHeart = 1;
  // The bars are collected while the lock still exists, since its list goes with the behaviour
  // when it breaks.
  std::vector<engine::Rigidbody*> bars;
  for (auto& r : lock->rgLock) bars.push_back(r.Get());
  StepFixed();
  engine::Ref<engine::GameObject> a(Bullet(kInside)), b(Bullet(kInside));
  StepFixed();
  // One hit is enough to break it, so one bullet is eaten and the other meets an already broken
  // lock.
  EXPECT_EQ(static_cast<int>(a && a->activeSelf()) + static_cast<int>(b && b->activeSelf()), 1);
  for (auto* bar : bars) EXPECT_FALSE(bar->isKinematic);
}

TEST_F(TrapTest, APusherStartsOnceOnTheFirstMonster) {
  engine::GameObject* go = SpawnAt("Map/Trap/pusher", kAt);
  auto* push = go->GetComponentInChildren<TrapPush>();
  ASSERT_NE(push, nullptr);
  SpawnCrowd(10);
  StepFixed();
  EXPECT_FALSE(push->isTouch);
  // The whole crowd crosses its zone, 0.6 before the ram.
  root->transform()->SetPosition({0, 0, kAt.z - 0.6f});
  StepFixed();
  EXPECT_TRUE(push->isTouch);
  engine::TweenAnimation* ram = push->tweenAnimations[0].Get();
  // Taken after the step that set the touch flag, so the difference shows the ram moving during
  // the next ten fixed steps.
  const Vector3 before = ram->transform()->localPosition();
  StepSeconds(0.2, kStep);
  EXPECT_NE(ram->transform()->localPosition(), before);
}

TEST_F(TrapTest, AShotBarrelKillsTheEnemiesInItsBlastOnce) {
  engine::GameObject* go = SpawnAt("Map/Trap/barrel", kAt);
  engine::Ref<TrapThungDau> barrel(go->GetComponent<TrapThungDau>());
  // This enemy stands about 0.06 from the barrel, inside the 0.1 reach, and the other about 0.36
  // away. With 500 health each, the near one's death comes from the blast and not from a stray
  // bullet.
  ZombieManager* near = SpawnEnemy(TypeEnemy::NORMAL, 500, kAt + Vector3(0.06f, 0, 0.02f));
  ZombieManager* far = SpawnEnemy(TypeEnemy::NORMAL, 500, kAt + Vector3(0.2f, 0, 0.3f));
  engine::Ref<ZombieEvent> nearEv(near->GetComponent<ZombieEvent>()), farEv(far->GetComponent<ZombieEvent>());
  // The blast reaches 0.1 here.
  for (engine::Transform* c : go->transform()->children())
    if (c->gameObject()->name() == "Blast") c->SetLocalScale(Vector3(0.1f));
  StepFixed();
  EXPECT_TRUE(Shoot()) << "the bullet flies on";
  StepFixed();
  EXPECT_TRUE(Dead(nearEv));
  EXPECT_FALSE(Dead(farEv));
  EXPECT_EQ(cm->numKill, 1);
  EXPECT_FALSE(barrel);
  EXPECT_TRUE(Shoot()) << "a second bullet passes the burst barrel";
  EXPECT_EQ(cm->numKill, 1);
}

}  // namespace
}  // namespace hdtest
