#include <gtest/gtest.h>

#include "crowd/CrowdFixture.h"
#include "engine/core/Object.h"
#include "engine/path/PathFollower.h"
#include "engine/physics/BoxCollider.h"
#include "game/crowd/MonsterManager.h"
#include "game/level/LevelContent.h"
#include "game/level/LevelFile.h"
#include "game/level/LevelGenerator.h"

namespace hdtest {
namespace {

using RunThroughTest = CrowdFixture;

// The first level played (the tutorial): its first two rows are pairs, each with its re-arm zone behind it: the crowd's
// one central collider meets them through physics, and only the right gate of each counts.
TEST_F(RunThroughTest, SteeringRightTakesTheRightGateOfEachPair) {
  std::string error;
  auto L = LevelFile::Load((GameBoot::DefaultLevelsDir() / "tutorial_1.json").string(), &error);
  ASSERT_TRUE(L) << error;
  ASSERT_GE(L->rows.size(), 2u);
  ASSERT_TRUE(L->rows[0].pair && L->rows[1].pair);
  int32_t count = 1, power = 0;
  LevelGenerator::ApplyGate(L->rows[0].gates[1], count, power);
  const int32_t afterFirst = count;

  Boot(1, 0);
  SkipSplash();
  StartLevel();
  Drag({400, 500}, {700, 500}, 20);  // 300 px: about 0.126 to the right
  ASSERT_LT(mv->transform()->localPosition().y, -0.1f);
  for (int i = 0; i < 60 * 14 && pc->pathFollower->distanceTravelled < L->rows[0].rearmAt + 0.1f; ++i) Step();
  EXPECT_EQ(cm->countNow, afterFirst) << "the right gate applied once, the left not at all";
  EXPECT_FALSE(pc->isTouchHeart) << "re-armed behind the pair";
  // Bystanders may join between the pairs: the second pair applies to the crowd that reaches it.
  for (int i = 0; i < 60 * 8 && pc->pathFollower->distanceTravelled < L->rows[1].at - 0.05f; ++i) Step();
  int32_t afterSecond = cm->countNow;
  LevelGenerator::ApplyGate(L->rows[1].gates[1], afterSecond, power);
  for (int i = 0; i < 60 * 8 && pc->pathFollower->distanceTravelled < L->rows[1].rearmAt + 0.05f; ++i) Step();
  EXPECT_EQ(cm->countNow, afterSecond);
  EXPECT_EQ(Size(), static_cast<size_t>(afterSecond));
  EXPECT_FALSE(ev->isGameOver);
}

TEST_F(RunThroughTest, TurnLeavesTheBulletsInFlightOnTheirWorldPath) {
  Boot(3, 0);
  StartLevel();
  engine::Transform* old = ev->bulletParent.Get();
  ASSERT_NE(old, nullptr);
  engine::GameObject* bullet = world->CreateGameObject("Bullet", old);
  bullet->transform()->SetLocalPosition({0, 0.05f, 0.3f});
  engine::GameObject* oldWall = ev->wallDeleteBullet.Get();
  ASSERT_NE(oldWall, nullptr);
  engine::Vector3 wallAt = oldWall->transform()->position();
  engine::GameObject* zone = world->CreateGameObject("Rotate");
  ev->EnterRotate(zone);
  EXPECT_TRUE(ev->isRotate);
  EXPECT_FALSE(zone->activeSelf());
  for (auto& r : cm->_monstersManagers) EXPECT_EQ(r->numLayerTarget, 0.0f);
  ASSERT_NE(ev->bulletParent.Get(), old);
  EXPECT_EQ(ev->bulletParent->parent(), pc->transform());
  EXPECT_EQ(ev->wallDeleteBullet->transform()->parent(), pc->transform());
  EXPECT_NE(old->parent(), pc->transform()) << "left to the level";
  engine::Vector3 bulletAt = bullet->transform()->position();
  // The crowd turns: what it left behind does not turn with it.
  pc->transform()->SetRotation(engine::math::Euler(0, 90, 90) * pc->transform()->rotation());
  pc->transform()->SetPosition(pc->transform()->position() + engine::Vector3(1, 0, 0));
  EXPECT_NEAR(glm::length(bullet->transform()->position() - bulletAt), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::length(oldWall->transform()->position() - wallAt), 0.0f, 1e-5f);
  ev->EnterRotateDone(nullptr);
  EXPECT_FALSE(ev->isRotate);
  Step();
  for (auto& r : cm->_monstersManagers) EXPECT_EQ(r->numLayerTarget, 1.0f) << "the next run frame shoots again";
}

// Each bend of a normal level brings out a wall and a bullet container made with the level: the
// turn makes no object, and the wall meets bullets in the contact order of a wall made then. A
// bend past the level's own still gets them, made on the spot.
TEST_F(RunThroughTest, EachBendBringsOutAWallAndContainerMadeWithTheLevel) {
  store = std::make_shared<engine::MemorySettingsStore>();
  GameBoot::SaveAtNormalLevel(*store, 1);
  ASSERT_NO_FATAL_FAILURE(BootSaved());
  auto* content = world->FindObjectOfType<LevelContent>();
  ASSERT_NE(content, nullptr);
  const size_t turns = content->level.turns.size();
  ASSERT_GT(turns, 0u);
  std::vector<engine::GameObject*> zones;
  for (size_t k = 0; k <= turns; ++k) zones.push_back(world->CreateGameObject("Rotate"));
  for (size_t k = 0; k < turns; ++k) {
    SCOPED_TRACE(k);
    engine::GameObject* before = world->CreateGameObject("MadeBeforeTheBend");
    const uint64_t made = engine::detail::CreatedObjectCount();
    ev->EnterRotate(zones[k]);
    EXPECT_EQ(engine::detail::CreatedObjectCount(), made);
    ASSERT_NE(ev->wallDeleteBullet.Get(), nullptr);
    EXPECT_TRUE(ev->wallDeleteBullet->activeInHierarchy());
    auto* box = ev->wallDeleteBullet->GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_GT(box->GetInstanceID(), before->GetInstanceID());
    EXPECT_TRUE(ev->bulletParent->gameObject()->activeInHierarchy());
    EXPECT_GE(ev->bulletParent->children().capacity(), MonsterModels::kBulletsInFlight);
    ev->EnterRotateDone(nullptr);
  }
  const uint64_t made = engine::detail::CreatedObjectCount();
  engine::GameObject* lastWall = ev->wallDeleteBullet.Get();
  ev->EnterRotate(zones[turns]);
  EXPECT_GT(engine::detail::CreatedObjectCount(), made);
  ASSERT_NE(ev->wallDeleteBullet.Get(), nullptr);
  EXPECT_NE(ev->wallDeleteBullet.Get(), lastWall);
}

}  // namespace
}  // namespace hdtest
