// The arena controller: win check, march and chase of final-battle enemies.
#include <gtest/gtest.h>

#include "engine/physics/CharacterController.h"
#include "game/crowd/MonsterManager.h"
#include "game/enemies/EndgameManager.h"
#include "game/enemies/EnemyMoveEnd.h"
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

TEST_F(ArenaTest, StartedEnemiesMarchAlongTheArenaOnlyWhileTheCrowdIsIn) {
  EnemyMoveEnd* z = Enemy({0, 0, 6.5f});
  arena->StartZombieMove();
  EXPECT_TRUE(z->isStartMove);
  EXPECT_FLOAT_EQ(z->speedRun, EnemyMoveEnd::kChaseSpeed);
  arena->UpdateIngame();
  EXPECT_FLOAT_EQ(z->transform()->position().z, 6.5f);
  cm->isGoDoneEndgame = true;
  for (int i = 0; i < 50; ++i) arena->UpdateIngame();
  // 0.35 per second over 50 steps of 0.02 s, towards the crowd (-z).
  EXPECT_NEAR(z->transform()->position().z, 6.5f - 0.35f, 1e-3f);
  EXPECT_NEAR(z->transform()->position().x, 0.0f, 1e-4f);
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
