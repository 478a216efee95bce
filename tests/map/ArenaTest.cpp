// The arena controller: win check, march and chase of final-battle enemies.
#include <gtest/gtest.h>

#include "engine/physics/CharacterController.h"
#include "game/crowd/EndgameManager.h"
#include "game/crowd/EnemyMoveEnd.h"
#include "game/crowd/MonsterManager.h"
#include "map/MapFixture.h"

namespace {

class ArenaTest : public hdtest::MapFixture {
 protected:
  void SetUp() override {
    MapFixture::SetUp();
    arenaGo = Spawn("Map/Arena", {0, 0, 5});
    arena = arenaGo->GetComponent<EndgameManager>();
    pc->endgameManager = engine::Ref<EndgameManager>(arena);
  }
  EnemyMoveEnd* Enemy(engine::Vector3 at) {
    engine::GameObject* go = world->CreateGameObject("Enemy");
    go->transform()->SetPosition(at);
    auto* cc = go->AddComponent<engine::CharacterController>();
    cc->radius = 0.02f;
    cc->height = 0.08f;
    auto* z = go->AddComponent<EnemyMoveEnd>();
    z->zombieController = engine::Ref<engine::CharacterController>(cc);
    arena->zombieEndgame.emplace_back(z);
    return z;
  }
  engine::GameObject* arenaGo = nullptr;
  EndgameManager* arena = nullptr;
};

TEST_F(ArenaTest, ArenaPrefabHasItsZonesAndGatheringPoint) {
  for (const char* name : {"Endgame", "MonsterMove", "MonsterFind"}) {
    engine::GameObject* zone = nullptr;
    for (engine::Transform* c : arenaGo->transform()->children())
      if (c->gameObject()->name() == name) zone = c->gameObject();
    ASSERT_NE(zone, nullptr) << name;
    EXPECT_EQ(zone->tag(), name);
  }
  ASSERT_TRUE(arena->targer1Door);
  EXPECT_EQ(arena->targer1Door->gameObject()->name(), "Gather");
}

TEST_F(ArenaTest, EmptyArenaIsWonOnEntryAfterTheDelay) {
  arena->CheckWinOnEntry();  // the crowd is not in the arena yet
  StepSeconds(0.1);
  EXPECT_FALSE(ev->isGameOver);
  cm->isGoDoneEndgame = true;
  arena->CheckWinOnEntry();
  EXPECT_FALSE(ev->isGameOver);
  StepSeconds(0.05);
  EXPECT_TRUE(ev->isGameOver);
}

TEST_F(ArenaTest, WinWaitsForTheLastEnemy) {
  cm->isGoDoneEndgame = true;
  EnemyMoveEnd* a = Enemy({0, 0, 6});
  EnemyMoveEnd* b = Enemy({0.1f, 0, 6});
  EXPECT_EQ(arena->LiveEnemies(), 2);
  // An enemy dies by losing its mover; a whole enemy queued for destruction counts as dead too.
  world->DestroyImmediate(a->zombieController.Get());
  arena->CheckWinGame();
  StepSeconds(0.1);
  EXPECT_FALSE(ev->isGameOver);
  world->Destroy(b->gameObject());
  arena->CheckWinGame();
  StepSeconds(0.1);
  EXPECT_TRUE(ev->isGameOver);
}

TEST_F(ArenaTest, StartedEnemiesMarchTowardsTheCrowdOnEveryLayoutOnlyWhileItIsIn) {
  // The arena stands where the road heads in; its layout is that heading (the level checker's
  // rule), and the march runs in world axes towards the crowd.
  struct Case {
    int layout;
    float yaw;              // the arena's (and the road's) heading
    engine::Vector3 march;  // world direction of the march
  } cases[] = {{0, 0.0f, {0, 0, -1}}, {1, 90.0f, {-1, 0, 0}}, {2, -90.0f, {1, 0, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "layout " << c.layout);
    arenaGo->transform()->SetRotation(engine::math::Euler(0, c.yaw, 0));
    arena->TypeEndgame = c.layout;
    cm->isGoDoneEndgame = false;
    const engine::Vector3 start = arenaGo->transform()->TransformPoint({0, 0, 1.1f});
    EnemyMoveEnd* z = Enemy(start);
    arena->StartZombieMove();
    EXPECT_TRUE(z->isStartMove);
    EXPECT_FLOAT_EQ(z->speedRun, EnemyMoveEnd::kChaseSpeed);
    arena->UpdateIngame();
    EXPECT_EQ(z->transform()->position(), start);
    cm->isGoDoneEndgame = true;
    for (int i = 0; i < 50; ++i) arena->UpdateIngame();
    // 0.35 per second over 50 steps of 0.02 s.
    engine::Vector3 moved = z->transform()->position() - start;
    moved.y = 0.0f;  // the mover settles onto the ground
    EXPECT_NEAR(glm::dot(moved, c.march), 0.35f, 1e-3f);
    EXPECT_NEAR(glm::length(moved - c.march * 0.35f), 0.0f, 1e-3f);
    world->DestroyImmediate(z->gameObject());
    arena->zombieEndgame.clear();
  }
}

TEST_F(ArenaTest, WhenTheLastEnemyAndTheLastMonsterFallTogetherTheLossStands) {
  cm->isGoDoneEndgame = true;
  engine::GameObject* go = world->CreateGameObject("Monster");
  auto* m = go->AddComponent<MonsterManager>();
  cm->_monstersManagers.emplace_back(m);
  EnemyMoveEnd* z = Enemy({0, 0, 6});
  // One step: the enemy dies (its mover goes) and so does the last monster.
  world->DestroyImmediate(z->zombieController.Get());
  arena->CheckWinGame();
  world->DestroyImmediate(m);
  cm->countNow = 0;
  cm->CheckGameLose();
  StepSeconds(0.1);
  EXPECT_TRUE(ev->isGameOver);
  EXPECT_TRUE(ev->isLose);
}

TEST_F(ArenaTest, BossEnemiesChaseSlowlyAndStandStillWithoutALiveMonster) {
  arena->isLevelBoss = true;
  EnemyMoveEnd* z = Enemy({0, 0, 6});
  arena->StartZombieMove();
  EXPECT_FLOAT_EQ(z->speedRun, EnemyMoveEnd::kChaseSpeedBoss);
  cm->isGoDoneEndgame = true;
  z->isFollow = true;
  z->isFollowMonster = true;  // the crowd has no monster left
  engine::Vector3 before = z->transform()->position();
  for (int i = 0; i < 10; ++i) arena->UpdateIngame();
  EXPECT_EQ(z->transform()->position(), before);
  // Following the gathering point instead, it walks towards it.
  z->isFollowMonster = false;
  z->target = arena->targer1Door;
  for (int i = 0; i < 10; ++i) arena->UpdateIngame();
  EXPECT_LT(z->transform()->position().z, before.z);
}

TEST_F(ArenaTest, AnEnemyWhoseMonsterDiedChasesAnotherLiveOne) {
  cm->isGoDoneEndgame = true;
  MonsterManager* m[2];
  for (int i = 0; i < 2; ++i) {
    engine::GameObject* go = world->CreateGameObject("Monster");
    go->transform()->SetPosition({0.1f * i, 0, 5.2f});
    m[i] = go->AddComponent<MonsterManager>();
    cm->_monstersManagers.emplace_back(m[i]);
  }
  EnemyMoveEnd* z = Enemy({0, 0, 6});
  z->isFollow = true;
  z->isFollowMonster = true;
  z->target = engine::Ref<engine::Transform>(m[0]->transform());
  engine::Transform* second = m[1]->transform();
  world->DestroyImmediate(m[0]);  // a dying monster drops its MonsterManager at once
  float before = glm::length(second->position() - z->transform()->position());
  arena->UpdateIngame();
  EXPECT_EQ(z->target.Get(), second);
  // It turns smoothly towards the new target and closes in.
  for (int i = 0; i < 40; ++i) arena->UpdateIngame();
  EXPECT_LT(glm::length(second->position() - z->transform()->position()), before - 0.05f);
}

}  // namespace
