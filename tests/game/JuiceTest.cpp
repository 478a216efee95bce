// The feedback effects: they show, they end, and they leave what play reads alone.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/WorldText.h"
#include "game/GameFixture.h"
#include "game/art/JuiceTuning.h"
#include "game/crowd/CharacterManager.h"
#include "game/crowd/KillPopups.h"
#include "game/crowd/MonsterManager.h"
#include "game/crowd/PlayerController.h"
#include "game/crowd/ScreenShake.h"
#include "game/crowd/SpawnPop.h"
#include "game/crowd/ZombieEvent.h"
#include "game/data/Profile.h"
#include "game/screens/MoveCoinUI.h"
#include "game/screens/UISetting.h"
#include "game/screens/UiController.h"
#include "game/screens/UiWin.h"

namespace hdtest {
namespace {

// Adds nothing to GameFixture; the type of its own gives these tests their suite name.
class JuiceTest : public GameFixture {};

// The shake is carried by the camera's viewOffset, which enters the drawing matrix alone. The test
// copies the position and the view matrix before each kick and expects both unchanged while the
// picture moves.
TEST_F(JuiceTest, EachShakeMovesOnlyThePictureAndEnds) {
  Boot();
  ASSERT_TRUE(StepUntilLevel());
  engine::Camera* cam = engine::Camera::main(*world);
  ASSERT_TRUE(cam);
  ScreenShake* shake = cam->GetComponent<ScreenShake>();
  ASSERT_TRUE(shake);
  const JuiceTuning& j = JuiceTuning::Get();
  struct Case {
    ShakeCause cause;
    // A reference into the shared tuning, so each limit below follows the tuned values.
    const ShakeTuning& tuning;
  } cases[] = {{ShakeCause::TrapHit, j.trapHit}, {ShakeCause::BarrelBlast, j.barrelBlast}, {ShakeCause::BossBlow, j.bossBlow}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.cause));
    // The copies below are compared exactly, so the camera has to be at rest when they are taken.
    StepSeconds(1.0);
    const engine::Vector3 at = cam->transform()->position();
    const engine::Matrix4 view = cam->worldToCameraMatrix();
    ScreenShake::Kick(*world, c.cause);
    // The peak over six frames is used because the offset may pass close to zero in a single one.
    // For an amplitude of 0.5 the peak must exceed 0.1, and no frame may go beyond 0.65.
    float most = 0;
    for (int f = 0; f < 6; ++f) {
      Step();
      most = std::max(most, glm::length(cam->viewOffset));
      EXPECT_LE(glm::length(cam->viewOffset), c.tuning.amplitude * 1.3f);
    }
    EXPECT_GT(most, c.tuning.amplitude * 0.2f) << "the picture shakes";
    EXPECT_EQ(cam->transform()->position(), at) << "the camera itself stays";
    EXPECT_EQ(cam->worldToCameraMatrix(), view) << "what sight checks read stays";
    // Looks at the sixth frame, so every shake must be tuned to last longer than that.
    EXPECT_NE(cam->drawWorldToCameraMatrix(), view);
    StepSeconds(c.tuning.seconds + 0.1);
    // The offset must return to exactly zero, not just become small, or the picture would stay
    // shifted.
    EXPECT_EQ(cam->viewOffset, engine::Vector3(0)) << "and it ends";
  }

  ScreenShake::SetEnabled(*world, false);
  EXPECT_FALSE(ScreenShake::IsEnabled(*world));
  // The fallback is 1, so a 0 can only come from a stored value.
  EXPECT_EQ(world->Service<engine::SettingsStore>()->GetInt(ScreenShake::kSettingKey, 1), 0) << "kept in the save";
  ScreenShake::Kick(*world, ShakeCause::BarrelBlast);
  Step(3);
  EXPECT_EQ(cam->viewOffset, engine::Vector3(0)) << "off: no shake";
  ScreenShake::SetEnabled(*world, true);
  EXPECT_TRUE(ScreenShake::IsEnabled(*world));
}

// LESS MOTION in the settings turns the shake off, and back on.
TEST_F(JuiceTest, LessMotionStopsTheShake) {
  Boot();
  ASSERT_TRUE(StepUntilLevel());
  engine::Camera* cam = engine::Camera::main(*world);
  ASSERT_TRUE(cam);
  ScreenShake* shake = cam->GetComponent<ScreenShake>();
  UISetting* setting = world->FindObjectOfType<UISetting>(true);
  ASSERT_TRUE(shake && setting);
  // The loop value is the state expected after each toggle: the first switches less motion on, the
  // second off. This needs the setting to start off.
  for (bool lessMotion : {true, false}) {
    SCOPED_TRACE(lessMotion);
    setting->ToggleReduceMotion();
    ASSERT_EQ(gm()->GetPlayerDataManager()->GetReduceMotionSetting(), lessMotion);
    ScreenShake::Kick(*world, ShakeCause::TrapHit);
    Step(2);
    EXPECT_EQ(shake->isShaking(), !lessMotion);
    StepSeconds(JuiceTuning::Get().trapHit.seconds + 0.1);
  }
}

TEST_F(JuiceTest, AKillPopsTheCoinsItPaidWhereItFell) {
  Boot();
  ASSERT_TRUE(StepUntilLevel());
  ZombieEvent* z = world->FindObjectOfType<ZombieEvent>();
  ASSERT_TRUE(z);
  KillPopups* popups = world->FindObjectOfType<KillPopups>(true);
  ASSERT_TRUE(popups);
  // Gold, count and position are copied before the kill. The label is then checked against the
  // gold gained, so the test holds whatever a kill pays.
  const int gold = gm()->GetProfile()->GetGold();
  const int shown = popups->shown;
  const engine::Vector3 at = z->transform()->position();
  z->DeadZombie();
  ASSERT_EQ(popups->shown, shown + 1);
  const KillPopups::Slot* live = nullptr;
  // A negative age marks a free slot, so zero or more finds the label just shown. The pointer
  // leads into the slot list and stays valid as long as that list does not grow.
  for (const auto& s : popups->slots)
    if (s.age >= 0.0f) live = &s;
  ASSERT_TRUE(live);
  EXPECT_EQ(live->text->text(), "+" + std::to_string(gm()->GetProfile()->GetGold() - gold));
  EXPECT_LT(glm::length(live->at - at), 0.1f);
  Step();
  // The slot keeps the starting point in at, while the text's own transform moves up from it.
  EXPECT_GT(live->text->transform()->position().y, live->at.y) << "it rises";
  StepSeconds(JuiceTuning::Get().popupSeconds + 0.1);
  EXPECT_FALSE(live->text->gameObject()->activeSelf()) << "and is parked again";

  // More kills than labels reuse the oldest: the pool never grows.
  for (int i = 0; i < JuiceTuning::Get().popupCount * 2; ++i) KillPopups::Show(*world, at, i);
  EXPECT_EQ(popups->slots.size(), static_cast<size_t>(JuiceTuning::Get().popupCount));
}

// A monster a gate adds grows in: its parts, never its root (the collider) or its muzzle.
TEST_F(JuiceTest, AnAddedMonsterPopsInAndOnlyItsModelGrows) {
  Boot();
  ASSERT_TRUE(StepUntilLevel());
  CharacterManager* cm = PlayerController::Ins()->characterManager.Get();
  ASSERT_TRUE(cm && !cm->_monstersManagers.empty());
  MonsterManager* m = cm->_monstersManagers.front().Get();
  ASSERT_TRUE(m);
  // The two lists run in parallel: before[i] is the scale of all[i] ahead of the effect. They are
  // filled by walking the whole hierarchy, root included, with a stack in place of recursion.
  std::vector<engine::Transform*> all;
  std::vector<engine::Vector3> before;
  std::vector<engine::Transform*> stack{m->transform()};
  while (!stack.empty()) {
    engine::Transform* t = stack.back();
    stack.pop_back();
    all.push_back(t);
    before.push_back(t->localScale());
    for (int c = 0; c < t->childCount(); ++c) stack.push_back(t->GetChild(c));
  }
  m->PlayFxSpawn();
  Step(2);
  SpawnPop* pop = m->GetComponent<SpawnPop>();
  ASSERT_TRUE(pop && pop->isPopping());
  int smaller = 0;
  for (size_t i = 0; i < all.size(); ++i) {
    // Measured against each part's own scale, since parts need not start at 1: one at 2.0 counts
    // as shrunk below 1.8.
    const bool shrunk = all[i]->localScale().x < before[i].x * 0.9f;
    smaller += shrunk ? 1 : 0;
    // Covers a collider on any node, not just the root, as scaling its transform would change what
    // it hits.
    if (all[i]->gameObject()->GetComponent<engine::Collider>()) {
      EXPECT_FALSE(shrunk) << all[i]->gameObject()->name() << " carries a collider";
    }
  }
  EXPECT_GT(smaller, 2) << "the model's parts start small";
  if (engine::Transform* muzzle = m->v3Begin.Get()) {
    EXPECT_EQ(muzzle->localScale(), engine::Vector3(1)) << "bullets start where they did";
  }
  // Once the effect is over each part must be back at the scale noted before it, or a monster
  // would keep the wrong size.
  StepSeconds(JuiceTuning::Get().spawnPopSeconds + 0.1);
  EXPECT_FALSE(pop->isPopping());
  for (size_t i = 0; i < all.size(); ++i) {
    if (all[i]->gameObject()->name() == "Body") continue;  // its squash is the animator's
    EXPECT_NEAR(all[i]->localScale().x, before[i].x, 1e-5f) << all[i]->gameObject()->name();
  }
}

// The win's collect sends coins to the counter without a draw from the game's seeded stream.
TEST_F(JuiceTest, TheWinsCollectFliesCoinsAndLeavesTheSeededDrawsAlone) {
  Boot();
  ASSERT_TRUE(StepUntilLevel());
  gm()->GetUiController()->OpenUiWin(134);
  Step(30);
  UiWin* win = gm()->GetUiController()->UiWin.Get();
  ASSERT_TRUE(win && win->IsShow());
  // A copy of the generator, not a reference, so it stays at this state while the game goes on.
  engine::Random before = world->random();
  win->OnClickBtnNoThank();
  Step();
  std::vector<MoveCoinUI*> coins;
  world->FindObjectsOfType<MoveCoinUI>(coins);
  EXPECT_EQ(coins.size(), static_cast<size_t>(JuiceTuning::Get().collectCoins));
  for (MoveCoinUI* c : coins) EXPECT_TRUE(c->scatter) << "their own stream";
  // Equal next numbers mean that nothing drew from the world's stream since the copy. The check
  // itself takes one number from each, so it fits a single comparison.
  EXPECT_EQ(before.NextU32(), world->random().NextU32()) << "the game's stream did not move";
  StepSeconds(3.0);
  // The coins found earlier are expected to be gone by now, so their pointers are dropped before
  // the second search.
  coins.clear();
  world->FindObjectsOfType<MoveCoinUI>(coins);
  EXPECT_TRUE(coins.empty()) << "all landed";
}

}  // namespace
}  // namespace hdtest
