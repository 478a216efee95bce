/*
 * Kills crowd monsters with traps or by a direct call, then follows the count, the body and the
 * end of the level. A death takes the monster out of the crowd's list at once and leaves its body
 * as a ragdoll under the map's dead holder, while the steering limits and the loss of the level
 * follow 0.01 s later. For that reason the tests take their references before the kill and check
 * both before and after a short wait. The last two cover people standing on the road, who join the
 * crowd on contact unless it is full.
 */
#include "MonsterFixture.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/crowd/MonsterEvent.h"
#include "game/crowd/RagdollManager.h"
#include "game/crowd/SkinManager.h"

namespace hdtest {
namespace {

using engine::Vector3;

class MonsterDeathTest : public MonsterFixture {
 protected:
  // Slightly above the monster's origin, so that a small trap box centred there meets its body.
  Vector3 WorldOf(size_t n) const { return Monster(n)->transform()->position() + Vector3(0, 0.02f, 0); }
  // Two 1/60 s frames hold at least one 0.02 s physics step.
  void PhysicsStep() { Step(2); }
};

TEST_F(MonsterDeathTest, TrapWallKillsOneMonsterAndTheLimitsFollowTheColumnsLeft) {
  SpawnCrowd(5);  // centre, (-1,0), (0,-1), (0,1), (1,0)
  // Makes sure that index 1 is the monster in the left column, since the limit checked at the end
  // depends on that column becoming empty.
  ASSERT_EQ(Monster(1)->i, -1);
  const float leftBefore = mv->limitLeft;
  // Taken before the kill: once the list closes up, Monster(1) is a different monster.
  engine::Ref<engine::GameObject> body(Monster(1)->gameObject());
  engine::Ref<RagdollManager> rag(Monster(1)->ragdollMonster.Get());
  TrapWall(WorldOf(1));
  PhysicsStep();
  EXPECT_EQ(cm->countNow, 4);
  EXPECT_EQ(cm->_monstersManagers.size(), 4u);
  ASSERT_TRUE(body.IsAlive());
  // Only the crowd component is removed. The object itself lives on as the body.
  EXPECT_EQ(body->GetComponent<MonsterManager>(), nullptr);
  EXPECT_EQ(body->transform()->parent(), map->tranDead.Get());
  EXPECT_TRUE(rag->isRagdoll());
  // The parts must stop being kinematic for physics to move them, and the animator checked next
  // must be off, or it would go on posing the body.
  for (auto& part : rag->rgCraft) EXPECT_FALSE(part->isKinematic);
  EXPECT_FALSE(body->GetComponent<engine::Animator>()->enabled());
  EXPECT_TRUE(body->transform()->Find("Body/DeadEyes")->gameObject()->activeSelf());
  EXPECT_EQ(mv->limitLeft, leftBefore);  // the steering limits are recomputed 0.01 s later
  StepSeconds(0.05);
  EXPECT_FLOAT_EQ(mv->limitLeft, 0.175f);  // no monster left in a negative column
  EXPECT_FALSE(ev->isGameOver);
}

TEST_F(MonsterDeathTest, LastMonsterDyingLosesTheLevelAHundredthOfASecondLater) {
  SpawnCrowd(1);
  TrapWall(WorldOf(0));
  PhysicsStep();
  EXPECT_EQ(cm->countNow, 0);
  // The count is already zero, but the loss comes from a delayed call, so it must not show yet.
  EXPECT_FALSE(ev->isGameOver);
  StepSeconds(0.05);
  EXPECT_TRUE(ev->isGameOver);
}

TEST_F(MonsterDeathTest, TwoDeadlyThingsInOneStepKillOnce) {
  SpawnCrowd(3);
  TrapWall(WorldOf(2));
  // Shifted by 0.003 with boxes 0.02 wide, so both traps overlap the same monster in the same
  // physics step.
  TrapWall(WorldOf(2) + Vector3(0.003f, 0, 0));
  // Fetched now because two monsters remain after the kill, and at(2) would then throw.
  auto* event = Monster(2)->GetComponent<MonsterEvent>();
  PhysicsStep();
  EXPECT_TRUE(event->isDead());
  // Calling it again on a dead monster must change nothing: the count went from 3 to 2 and stays
  // there.
  event->DestroyMonster();  // a late enemy hit on the body
  EXPECT_EQ(cm->countNow, 2);
  EXPECT_EQ(cm->_monstersManagers.size(), 2u);
}

TEST_F(MonsterDeathTest, BodyFallsOnTheRoadAndIsParkedAfterOneAndAHalfSecondsOffScreen) {
  SpawnCrowd(2);
  root->transform()->SetPosition({0, 0.2f, 0});  // the road under a raised crowd: the body drops
  engine::Ref<engine::GameObject> body(Monster(1)->gameObject());
  engine::Ref<RagdollManager> rag(Monster(1)->ragdollMonster.Get());
  Monster(1)->GetComponent<MonsterEvent>()->DestroyMonster();
  PhysicsStep();
  // Read right after the death, before gravity has turned the push into a fall.
  EXPECT_GT(rag->rgCraft[0]->velocity.y, 0.0f);  // the upward push
  // About 1.03 s after the death the body is still active, having dropped from 0.2 to the road.
  // The 0.6 s added below brings it to 1.63 s, past the limit of 1.5 s.
  StepSeconds(1.0);
  ASSERT_TRUE(body.IsAlive());
  EXPECT_TRUE(body->activeInHierarchy());
  for (auto& part : rag->rgCraft) EXPECT_LT(part->transform()->position().y, 0.05f);
  StepSeconds(0.6);
  // Switched off where it lies, for the map to take away with it.
  ASSERT_TRUE(body.IsAlive());
  EXPECT_FALSE(body->activeInHierarchy());
  EXPECT_EQ(body->transform()->parent(), map->tranDead.Get());
  // The body is a child of the map's dead holder, so destroying the map takes it along. The step
  // after it lets the destruction take effect.
  world->Destroy(map->gameObject());
  Step(1);
  EXPECT_FALSE(body.IsAlive());
}

TEST_F(MonsterDeathTest, BodyOnScreenStaysForTheRestOfTheLevel) {
  SpawnCrowd(2);
  engine::GameObject* camGo = world->CreateGameObject("Camera");
  // The fixture has no camera of its own, so this one, tagged as the main camera and aimed at the
  // crowd, is what puts the body on screen.
  camGo->SetTag("MainCamera");
  camGo->AddComponent<engine::Camera>();
  camGo->transform()->SetPosition({0, 0.5f, -1.0f});
  camGo->transform()->LookAt(Vector3(0));
  engine::Ref<engine::GameObject> body(Monster(1)->gameObject());
  Monster(1)->GetComponent<MonsterEvent>()->DestroyMonster();
  // Twice the time after which an unseen body is switched off.
  StepSeconds(3.0);
  ASSERT_TRUE(body.IsAlive());
  EXPECT_TRUE(body->GetComponent<RagdollManager>()->keptOnScreen());
}

TEST_F(MonsterDeathTest, BystanderJoinsTheCrowdWithItsOwnModel) {
  SpawnCrowd(3);
  const engine::Prefab* people = world->resources().Load(MonsterModels::PeoplePath(4));
  engine::GameObject* bystander = world->Instantiate(*people, level->transform());
  // Placed right on a crowd monster, so the next physics step brings the two into contact.
  bystander->transform()->SetPosition(WorldOf(0));
  PhysicsStep();
  EXPECT_EQ(cm->countNow, 4);
  ASSERT_EQ(cm->_monstersManagers.size(), 4u);
  // Newcomers go to the end of the list, so the fourth monster is at index 3.
  MonsterManager* joined = Monster(3);
  EXPECT_EQ(joined->gameObject(), bystander);
  EXPECT_TRUE(bystander->CompareTag("Monster"));
  EXPECT_NE(bystander->GetComponent<MonsterEvent>(), nullptr);
  // The crowd was spawned with model 0, so this value shows that the newcomer keeps the power of
  // its own model 4.
  EXPECT_EQ(joined->powerNow, MonsterModels::PowerLimitDown(4));
  EXPECT_EQ(bystander->transform()->parent(), container->transform());
  // Now a crowd monster: a deadly wall kills it like the others.
  joined->transform()->SetLocalPosition({0.3f, 0, 0});
  // The newcomer was first moved 0.3 to the side, away from the others, so that the trap takes it
  // alone and the count goes from 4 back to 3.
  TrapWall(joined->transform()->position() + Vector3(0, 0.02f, 0));
  PhysicsStep();
  EXPECT_EQ(cm->countNow, 3);
}

TEST_F(MonsterDeathTest, FullCrowdTakesNoBystander) {
  // At 49 monsters the crowd is full. The bystander touches it just as in the test above, but
  // keeps its tag and is not counted.
  SpawnCrowd(49);
  engine::GameObject* bystander = world->Instantiate(*world->resources().Load("People"), level->transform());
  bystander->transform()->SetPosition(WorldOf(0));
  PhysicsStep();
  EXPECT_EQ(cm->countNow, 49);
  EXPECT_TRUE(bystander->CompareTag("People"));
}

}  // namespace
}  // namespace hdtest
