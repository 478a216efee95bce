/*
 * Fires bullets from a spawned crowd and measures where they go. Fire makes one monster shoot and
 * returns the last active child of `bullets`, so that pointer has to name the container the crowd
 * is using at the moment. The straight mover covers a fixed distance in each 0.02 s physics step,
 * while the homing mover goes by frame time, and the expected distances are counted to match.
 * Spent bullets are parked and fired again, so the tests also check that the pool stops growing
 * and that a reused bullet has its own pose.
 */
#include <cmath>

#include "MonsterFixture.h"
#include "engine/anim/Animator.h"
#include "game/crowd/BulletHomingMover.h"
#include "game/crowd/BulletStraightMover.h"
#include "game/crowd/EndgameManager.h"
#include "game/crowd/FxBulletManager.h"
#include "game/crowd/WallDeleteBullet.h"
#include "game/kit/PrefabStorage.h"
#include "game/kit/SimplePool.h"

namespace hdtest {
namespace {

using engine::Vector3;

class BulletTest : public MonsterFixture {
 protected:
  // Calls the attack frame directly instead of waiting for the animation, with the attack layer at
  // full weight so that the shot counts. The check that one more bullet is active also catches a
  // shot that went into another container.
  engine::GameObject* Fire(size_t n = 0) {
    MonsterManager* m = Monster(n);
    m->numLayerAttack = 1.0f;
    int before = BulletsInFlight();
    m->OnAttackFrame();
    EXPECT_EQ(BulletsInFlight(), before + 1);
    return LastBullet();
  }
  // The crowd's own collider, so that road zones reach CharacterEvent on the root.
  void GiveCrowdACollider() {
    auto* box = root->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    box->size = {0.05f, 0.05f, 0.05f};
    // Kinematic, so the crowd stays where the test puts it and is moved only through its
    // transform.
    root->AddComponent<engine::Rigidbody>()->isKinematic = true;
    // The turn needs this prefab: when it starts, a fresh container takes the place of the one
    // that holds the bullets already in flight.
    ev->bulletEmpty = world->resources().Load("Crowd/BulletEmpty");
    ev->wallDeleteBullet = engine::Ref<engine::GameObject>(world->Instantiate(*world->resources().Load("Crowd/WallDeleteBullet"), root->transform()));
  }
  // The tag, which also serves as the name, is what tells the crowd what the zone means. The box
  // is wide across the road and thin along it.
  engine::GameObject* Zone(std::string_view tag, Vector3 at) {
    engine::GameObject* go = world->CreateGameObject(tag, level->transform());
    go->SetTag(tag);
    go->transform()->SetPosition(at);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    box->size = {0.6f, 0.2f, 0.05f};
    return go;
  }
};

TEST_F(BulletTest, BulletStartsAtTheMuzzleAndFliesAlongTheCrowdsForwardAxis) {
  SpawnCrowd(1, 7);
  // A yaw of 90 degrees turns the forward axis from +z to +x, so a bullet that ignored the crowd's
  // heading would show up in d.z.
  root->transform()->SetEulerAngles({0, 90, 0});  // the road runs along +x here
  engine::GameObject* b = Fire();
  EXPECT_TRUE(b->CompareTag("Bullet"));
  EXPECT_NE(b->GetComponent<FxBulletManager>(), nullptr);
  ASSERT_NE(b->GetComponent<BulletStraightMover>(), nullptr);
  Vector3 start = b->transform()->position();
  EXPECT_LT(glm::length(start - Monster(0)->v3Begin->position()), 1e-5f);
  Step(6);  // 1/60 s frames: 5 physics steps in 0.1 s
  Vector3 d = b->transform()->position() - start;
  // Six frames are 0.1 s, which is five steps of 0.02 s, so the bullet has gone five times kStep.
  EXPECT_NEAR(d.x, 5 * BulletStraightMover::kStep, 1e-4f);
  EXPECT_NEAR(d.z, 0.0f, 1e-4f);
}

TEST_F(BulletTest, BulletFiredBeforeATurnKeepsItsWorldPathAndNoneFliesDuringTheTurn) {
  SpawnCrowd(1);
  GiveCrowdACollider();
  MonsterManager* m = Monster(0);
  m->numLayerTarget = 1.0f;
  // The wanted weight and the animator's current weight are both set to full, so the monster
  // starts out attacking and any later drop comes from the turn.
  m->aniMonster->SetLayerWeight(1, 1.0f);
  m->SetFloat("speedAttack", 3.0f);  // an attack every 0.125 s
  engine::GameObject* b = Fire();
  // Kept here because the event swaps bulletParent for a new container when the turn starts.
  engine::Transform* firstContainer = bullets->transform();
  Zone("Rotate", root->transform()->position());
  Step(2);  // the physics step meets the zone
  ASSERT_TRUE(ev->isRotate);
  ASSERT_NE(ev->bulletParent.Get(), firstContainer);
  // The old container is let go from the crowd, so its bullets no longer turn with it. The new one
  // hangs under the crowd and will follow the new heading.
  EXPECT_NE(firstContainer->parent(), root->transform());
  EXPECT_EQ(ev->bulletParent->parent(), root->transform());
  Vector3 p0 = b->transform()->position();
  // The crowd turns a quarter to the right over half a second.
  int shotsLate = 0;
  for (int f = 1; f <= 30; ++f) {
    root->transform()->SetEulerAngles({0, 3.0f * static_cast<float>(f), 0});
    int before = m->shots();
    Step();
    // The test calls this itself after every frame, as part of driving the turn.
    cm->UpdateInEndGame();
    // The first 15 frames, 0.25 s, are left for the attack to fade out. At one attack every 0.125
    // s, the other 15 frames would bring about two shots if it had not.
    if (f > 15) shotsLate += m->shots() - before;
  }
  EXPECT_EQ(shotsLate, 0);  // the attack layer faded out with the turn
  Vector3 d = b->transform()->position() - p0;
  EXPECT_NEAR(d.x, 0.0f, 1e-4f);
  // Thirty frames are 0.5 s or 25 physics steps. Two steps of slack allow for where the frames
  // fall against the physics clock.
  EXPECT_NEAR(d.z, 25 * BulletStraightMover::kStep, 2 * BulletStraightMover::kStep);
  Zone("RotateDone", root->transform()->position());
  Step(2);
  EXPECT_FALSE(ev->isRotate);
  // A shot after the turn flies along the new heading (+x after 90 degrees).
  bullets = ev->bulletParent->gameObject();
  // Fire counts and looks up bullets under `bullets`, which is why that pointer was moved to the
  // new container just before.
  engine::GameObject* later = Fire();
  Vector3 q0 = later->transform()->position();
  Step(6);
  Vector3 e = later->transform()->position() - q0;
  EXPECT_NEAR(e.x, 5 * BulletStraightMover::kStep, 1e-4f);
  EXPECT_NEAR(e.z, 0.0f, 1e-4f);
}

TEST_F(BulletTest, WallAheadEatsEveryBullet) {
  SpawnCrowd(9, 3);
  // Attached to the crowd, so it stays at a fixed distance ahead of the muzzles.
  engine::GameObject* wall = world->Instantiate(*world->resources().Load("Crowd/WallDeleteBullet"), root->transform());
  auto* eater = wall->GetComponent<WallDeleteBullet>();
  cm->speedAttackAnim = 1.0f;
  cm->SetSpeedAttackAnim();
  for (auto& r : cm->_monstersManagers) {
    r->numLayerTarget = 1.0f;
    r->numLayerAttack = 1.0f;
    r->aniMonster->SetLayerWeight(1, 1.0f);
  }
  int peak = 0;
  for (int f = 0; f < 240; ++f) {
    Step();
    // The highest number in flight at once, needed below to bound how many bullets may still be
    // uneaten.
    peak = std::max(peak, BulletsInFlight());
  }
  int fired = 0;
  for (auto& r : cm->_monstersManagers) fired += r->shots();
  // 9 monsters at 4 shots a second for 4 s; a bullet needs 1.2 s to reach the wall.
  EXPECT_GT(fired, 120);
  // A fired bullet is either eaten or still flying, and no more than peak are flying. With 144
  // fired and a peak of 43, at least 101 must have been eaten.
  EXPECT_GT(eater->eaten(), fired - peak - 1);
  // The bound is 54. At 36 shots a second and 1.2 s of flight, about 43 bullets are in the air, so
  // bullets that passed the wall would soon push the count over it.
  EXPECT_LT(peak, 9 * 4 * 1.5);
  for (engine::Transform* t : bullets->transform()->children())
    if (t->gameObject()->activeSelf()) {
      EXPECT_LT(t->localPosition().z, MonsterModels::kWallAhead + 0.03f);
    }
  // Eaten bullets are parked and fired again: the objects stop growing once the pool is full.
  const size_t objects = world->objectCount();
  // Two more seconds of firing have to be served from parked bullets alone.
  StepSeconds(2.0);
  EXPECT_LE(world->objectCount(), objects);
}

TEST_F(BulletTest, BossLevelFinalBattleShotsHomeOnABossAimPointAndStopWithTheResult) {
  SpawnCrowd(1);
  auto* arena = root->AddComponent<EndgameManager>();
  pc->endgameManager = engine::Ref<EndgameManager>(arena);
  engine::GameObject* aim = world->CreateGameObject("BossHead", level->transform());
  aim->transform()->SetPosition({0.3f, 0.1f, 0.6f});
  // With a single aim point in the list, the homing target is known in advance.
  arena->targetBoss = {engine::Ref<engine::Transform>(aim->transform())};
  arena->isLevelBoss = true;
  engine::GameObject* straight = Fire();
  EXPECT_TRUE(straight->GetComponent<BulletStraightMover>()->enabled());  // not yet in the final battle
  EXPECT_FALSE(straight->GetComponent<BulletHomingMover>()->enabled());
  // The mover is chosen when the bullet is fired, and both the boss level and this flag are needed
  // for homing. Each bullet carries both movers with one of them switched on.
  cm->isGoDoneEndgame = true;
  engine::GameObject* homing = Fire();
  ASSERT_TRUE(homing->GetComponent<BulletHomingMover>()->enabled());
  EXPECT_FALSE(homing->GetComponent<BulletStraightMover>()->enabled());
  float before = glm::length(aim->transform()->position() - homing->transform()->position());
  Step(12);
  float after = glm::length(aim->transform()->position() - homing->transform()->position());
  // The distance shrinks by the full path flown, which is only possible if the bullet heads
  // straight for the aim point.
  EXPECT_NEAR(before - after, 12 * BulletHomingMover::kSpeed * kFrame, 1e-3f);
  ev->isGameOver = true;
  Step();
  EXPECT_FALSE(homing->activeSelf());  // back in the pool
}

TEST_F(BulletTest, ParkedBulletIsFiredAgainWithItsOwnPoseAndMover) {
  SpawnCrowd(1);
  engine::GameObject* storage = world->CreateGameObject("PrefabStorage");
  storage->AddComponent<PrefabStorage>();
  // The holder is turned and scaled on purpose. A bullet that kept anything of its transform after
  // being parked there would come out at the wrong size or fly askew.
  storage->transform()->SetEulerAngles({0, 45, 0});
  storage->transform()->SetLocalScale(Vector3(2));
  engine::GameObject* b = Fire();
  const Vector3 size = b->transform()->localScale();
  SimplePool::Despawn(b);
  EXPECT_FALSE(b->activeSelf());
  EXPECT_EQ(b->transform()->parent(), storage->transform());
  engine::GameObject* again = Fire();
  // The pool has to hand back the very same object, otherwise the checks below would be looking at
  // a new bullet.
  ASSERT_EQ(again, b);
  EXPECT_EQ(again->transform()->parent(), bullets->transform());
  EXPECT_LT(glm::length(again->transform()->localScale() - size), 1e-6f);
  Vector3 p0 = again->transform()->position();
  Step(6);
  Vector3 d = again->transform()->position() - p0;
  EXPECT_NEAR(d.z, 5 * BulletStraightMover::kStep, 1e-4f);
  // Any of the holder's 45 degree turn left in the bullet would give a sideways part here.
  EXPECT_NEAR(d.x, 0.0f, 1e-4f);
}

}  // namespace
}  // namespace hdtest
