/*
 * Boots the real lobby and drives its crowd through CharacterManager: formation slots, count and
 * power gates, joins, deaths and the loss they lead to. A test on the road goes through Boot and
 * then StartLevel before it calls a gate, since the lobby and the run treat the crowd differently.
 * `countNow` holds the reckoned size and changes at once, while `_monstersManagers` holds the
 * monsters already standing and may catch up over several frames. Tests of large changes therefore
 * step the world before they compare the two.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "crowd/CrowdFixture.h"
#include "engine/anim/Animator.h"
#include "engine/path/PathFollower.h"
#include "engine/render/Renderer.h"
#include "engine/ui/WorldText.h"
#include "game/crowd/CharacterUI.h"
#include "game/crowd/EndgameManager.h"
#include "game/crowd/MapManager.h"
#include "game/crowd/MonsterEvent.h"
#include "game/crowd/SkinManager.h"

namespace hdtest {
namespace {

// Count gates carry the real multiplication and division signs, not the letter x or a slash.
constexpr char16_t kTimes = u'\u00D7';
constexpr char16_t kDivide = u'\u00F7';

using CrowdTest = CrowdFixture;

// Positions are local, so they are measured from the crowd's own centre wherever the crowd has got
// to on the road.
void ExpectAt(const MonsterManager* m, engine::Vector3 want) {
  engine::Vector3 at = m->transform()->localPosition();
  EXPECT_NEAR(at.x, want.x, 1e-5f);
  EXPECT_NEAR(at.y, want.y, 1e-5f);
  EXPECT_NEAR(at.z, want.z, 1e-5f);
}

TEST(CrowdFormation, RingOrderListsRingsThenColumnsThenRows) {
  const auto& order = CharacterManager::RingOrder();
  const std::pair<int, int> head[] = {{-1, 0}, {0, -1}, {0, 1}, {1, 0}, {-2, 0}, {-1, -1}, {-1, 1}, {0, -2}, {0, 2}, {1, -1}, {1, 1}, {2, 0}};
  for (size_t n = 0; n < std::size(head); ++n) EXPECT_EQ(order[n], head[n]) << "slot " << n;
  std::set<std::pair<int, int>> distinct(order.begin(), order.end());
  // 48 ring slots and the centre, which is not in the list, make up the full crowd of 49.
  EXPECT_EQ(distinct.size(), 48u);
  EXPECT_EQ(distinct.count({0, 0}), 0u);
  // Rings of 4, 8, 16 and 20 slots.
  int ring[5] = {};
  // Ring r takes the slots farther than r - 1 and at most r from the centre, compared as squares.
  // Slot (1, 1) has 1 + 1 = 2, which is above 1 and at most 4, so it lies in ring 2.
  for (auto [i, j] : order)
    for (int r = 1; r <= 4; ++r)
      if ((r - 1) * (r - 1) < i * i + j * j && i * i + j * j <= r * r) ++ring[r];
  EXPECT_EQ(ring[1], 4);
  EXPECT_EQ(ring[2], 8);
  EXPECT_EQ(ring[3], 16);
  EXPECT_EQ(ring[4], 20);
}

TEST_F(CrowdTest, LobbyCrowdOfOneStandsInTheCentre) {
  Boot(1, 0);
  ASSERT_EQ(Size(), 1u);
  ExpectAt(Monster(0), {0, 0, 0.05f});
  EXPECT_EQ(ModelOf(Monster(0)), 0);
  EXPECT_NEAR(Monster(0)->transform()->localEulerAngles().y, 180.0f, 1e-3f) << "faces the camera";
}

TEST_F(CrowdTest, LobbyCrowdOfFiveFillsRingOne) {
  Boot(5, 0);
  ASSERT_EQ(Size(), 5u);
  // The lobby spacing. Column 0 is shifted by half of it, so slot (0, -1) stands at -0.1 + 0.05 =
  // -0.05, while columns -1 and 1 are not shifted.
  const float d = 0.1f;
  ExpectAt(Monster(0), {0, 0, d / 2});
  ExpectAt(Monster(1), {-d, 0, 0});          // (-1, 0): odd column, no offset
  ExpectAt(Monster(2), {0, 0, -d + d / 2});  // (0, -1)
  ExpectAt(Monster(3), {0, 0, d + d / 2});   // (0, 1)
  ExpectAt(Monster(4), {d, 0, 0});           // (1, 0)
  // The lobby keeps them where they stand.
  Step(30);
  ExpectAt(Monster(4), {d, 0, 0});
}

TEST_F(CrowdTest, RunSpacingFollowsTheSizeAndMonstersWalkToTheirSlots) {
  Boot(5, 0);
  StartLevel();
  EXPECT_FLOAT_EQ(cm->dis2Mon, 0.08f);
  StepSeconds(0.5);
  for (auto& r : cm->_monstersManagers) {
    // The slot is worked out from the monster's own i and j, so this checks that each one has
    // walked to the place it was given.
    engine::Vector3 want = cm->SlotPosition(r->i, r->j);
    EXPECT_NEAR(glm::length(r->transform()->localPosition() - want), 0.0f, 1e-5f);
  }
  // Counts on both sides of each change. The spacing narrows as a new ring opens: the centre with
  // rings 1, 2 and 3 holds 5, 13 and 29, so 6, 14 and 30 are the first tighter sizes.
  const std::pair<int, float> spacing[] = {{1, 0.08f}, {5, 0.08f}, {6, 0.064f}, {13, 0.064f}, {14, 0.056f}, {29, 0.056f}, {30, 0.048f}, {49, 0.048f}};
  for (auto [count, d] : spacing) {
    // The count is set directly, with no monsters added: CheckChangeTarget must take the spacing
    // from `countNow`, not from who is standing.
    cm->countNow = count;
    cm->CheckChangeTarget();
    EXPECT_FLOAT_EQ(cm->dis2Mon, d) << count;
  }
}

TEST_F(CrowdTest, GrowthStopsAtFortyNine) {
  Boot(10, 0);
  // 10 + 60 is cut to 49. No level has started, so the newcomers stand at once, without the
  // streaming seen on the road.
  cm->AddCountMonster(60, false);
  EXPECT_EQ(cm->countNow, 49);
  EXPECT_EQ(Size(), 49u);
  std::set<std::pair<int, int>> slots;
  for (auto& r : cm->_monstersManagers) slots.insert({r->i, r->j});
  EXPECT_EQ(slots.size(), 49u) << "every monster has a slot of its own";
  cm->AddCountMonster(1, false);
  EXPECT_EQ(cm->countNow, 49);
  EXPECT_EQ(Size(), 49u);
}

TEST_F(CrowdTest, ShrinkDropsTheLastEntriesAsRagdolls) {
  Boot(30, 0);
  StartLevel();
  // The last three are copied before the shrink because they leave the list; the references then
  // tell whether their bodies still exist.
  std::vector<engine::Ref<MonsterManager>> last(cm->_monstersManagers.end() - 3, cm->_monstersManagers.end());
  engine::Ref<MonsterManager> first = cm->_monstersManagers.front();
  cm->AddCountMonster(-3, false);
  EXPECT_EQ(cm->countNow, 27);
  ASSERT_EQ(Size(), 27u);
  EXPECT_EQ(cm->_monstersManagers.front(), first);
  engine::Transform* map = pc->mapManager->transform();
  for (auto& r : last) {
    ASSERT_TRUE(r.IsAlive()) << "the body stays for a while";
    EXPECT_EQ(r->transform()->parent(), map) << "left to the map";
    EXPECT_EQ(r->GetComponent<MonsterEvent>(), nullptr) << "a fallen body no longer reacts";
    for (auto& kept : cm->_monstersManagers) EXPECT_NE(kept, r);
  }
  // The bodies are switched off once their ragdoll time is over (they are off any camera
  // headless); the level takes them with it.
  StepSeconds(2.0);
  for (auto& r : last) {
    ASSERT_TRUE(r.IsAlive());
    EXPECT_FALSE(r->gameObject()->activeInHierarchy());
  }
}

TEST_F(CrowdTest, BodiesAGateDropsTurnGreyAFewAFrame) {
  Boot(30, 0);
  StartLevel();
  // A shrink takes monsters from the end of the list, so these twelve are the ones the gate will
  // drop.
  std::vector<engine::Ref<MonsterManager>> fallen(cm->_monstersManagers.end() - 12, cm->_monstersManagers.end());
  auto grey = [&] {
    int n = 0;
    for (auto& r : fallen) {
      // A body counts only when all its parts are grey and cast no shadow. One without parts does
      // not count, or an empty list would pass as done.
      const auto& parts = r->skinMonster->renderSkin;
      bool all = !parts.empty();
      for (auto& p : parts) all = all && p->propertyBlock().GetColor("_Color") == engine::Color(0.5f, 0.5f, 0.5f, 1.0f) && !p->castShadows;
      n += all;
    }
    return n;
  };
  cm->ChangeCountDoor(12, u'-');
  ASSERT_EQ(Size(), 18u);
  int before = grey();
  EXPECT_EQ(before, 0) << "the gate's frame greys none yet";
  // Twelve bodies must be done within ten frames, so the limit per frame has to be at least 2 for
  // this test to pass.
  for (int frame = 0; frame < 10; ++frame) {
    Step();
    const int now = grey();
    EXPECT_LE(now - before, CharacterManager::kDeadLooksPerFrame) << "frame " << frame;
    before = now;
  }
  EXPECT_EQ(grey(), 12) << "every body grey in the end";
}

// One gate: the crowd before it, the number and sign on it, and the crowd expected after it.
struct CountGateCase {
  int start;
  int a;
  char16_t sign;
  int want;
};

class CountGateTest : public CrowdFixture, public ::testing::WithParamInterface<CountGateCase> {};

TEST_P(CountGateTest, AppliesTheSign) {
  const CountGateCase c = GetParam();
  Boot(c.start, 0);
  StartLevel();
  cm->ChangeCountDoor(c.a, c.sign);
  EXPECT_EQ(cm->countNow, c.want);
  // `countNow` is right as soon as the gate is passed, but the newcomers of a growing crowd still
  // need frames to appear.
  StepJoins();
  EXPECT_EQ(static_cast<int>(Size()), c.want);
  EXPECT_FALSE(ev->isGameOver);
}

// 30 x 2 = 60 is cut to 49, and division drops the remainder, so 9 by 2 gives 4 and 10 by 3 gives
// 3. An unknown sign leaves the crowd as it was.
INSTANTIATE_TEST_SUITE_P(Signs, CountGateTest,
                         ::testing::Values(CountGateCase{30, 2, kTimes, 49}, CountGateCase{9, 2, kDivide, 4}, CountGateCase{7, 3, kTimes, 21},
                                           CountGateCase{10, 3, kDivide, 3}, CountGateCase{5, 4, u'+', 9}, CountGateCase{12, 5, u'-', 7},
                                           CountGateCase{5, 1, u'?', 5}));

TEST_F(CrowdTest, DivideByZeroGateEmptiesTheCrowd) {
  Boot(6, 0);
  StartLevel();
  // A divisor of 0 takes the whole crowd away, and the loss is already set when the call returns,
  // with no step needed.
  cm->ChangeCountDoor(0, kDivide);
  EXPECT_EQ(cm->countNow, 0);
  EXPECT_TRUE(ev->isGameOver);
}

TEST_F(CrowdTest, MinusTenOnTenLosesAndEveryMonsterFalls) {
  Boot(10, 0);
  StartLevel();
  // The list is copied because the gate empties it, and the fallen are checked one by one
  // afterwards.
  std::vector<engine::Ref<MonsterManager>> all = cm->_monstersManagers;
  cm->ChangeCountDoor(10, u'-');
  EXPECT_EQ(cm->countNow, 0);
  EXPECT_TRUE(ev->isGameOver);
  EXPECT_EQ(Result(), LevelResult::Lose);
  EXPECT_EQ(pc->pathFollower->speed, 0.0f);
  EXPECT_EQ(Size(), 0u);
  for (auto& r : all) {
    ASSERT_TRUE(r.IsAlive());
    EXPECT_EQ(r->transform()->parent(), pc->mapManager->transform());
  }
  // A later report changes nothing.
  ev->GameWin();
  EXPECT_EQ(Result(), LevelResult::Lose);
  // The result is fixed at once, but the game state is checked only after a wait of 0.6 s.
  StepSeconds(0.6);
  EXPECT_EQ(GameManager::Instance()->GameStateController()->CurrentGameState, GameState::END_GAME);
}

TEST(CrowdPower, ModelIndexTableEdges) {
  // Pairs sit on either side of a model's border, such as 9 and 10 or 849 and 850. Negative power
  // falls to model 0, and anything from 850 up stays at model 22.
  const std::pair<int, int> cases[] = {{-50, 0},  {-1, 0},   {0, 0},    {9, 0},    {10, 1},   {29, 1},   {30, 2},   {49, 2},     {50, 3},
                                       {79, 3},   {80, 4},   {139, 5},  {140, 6},  {179, 6},  {180, 7},  {249, 8},  {250, 9},    {299, 10},
                                       {300, 11}, {349, 11}, {350, 12}, {799, 20}, {800, 21}, {849, 21}, {850, 22}, {100000, 22}};
  for (auto [power, model] : cases) EXPECT_EQ(CharacterManager::CheckPower(power), model) << "power " << power;
}

TEST(CrowdPower, TemplatesMatchTheTable) {
  for (int k = 0; k < MonsterModels::kCount; ++k) {
    EXPECT_EQ(CharacterManager::CheckPower(MonsterModels::PowerLimitDown(k)), k);
    // The upper limit already belongs to the next model, hence the - 1. The last model is left
    // out, having no next one to border on.
    if (k + 1 < MonsterModels::kCount) {
      EXPECT_EQ(CharacterManager::CheckPower(MonsterModels::PowerLimitUp(k) - 1), k);
    }
  }
}

TEST_F(CrowdTest, PowerGateRemodelsAndTheLabelCounts) {
  Boot(4, 25);
  StartLevel();
  for (auto& r : cm->_monstersManagers) ASSERT_EQ(ModelOf(r.Get()), 1);
  std::vector<engine::Ref<MonsterManager>> before = cm->_monstersManagers;
  engine::WorldText* label = pc->characterUI->textPowerNow.Get();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), "25");
  // Both attack weights are raised first, so that the zero found after the gate proves that the
  // remodel reset the fade.
  for (auto& r : cm->_monstersManagers) r->numLayerAttack = r->numLayerTarget = 1.0f;
  // Comparing the number of objects ever created shows that nothing was built and thrown away in
  // between, which a count of living objects could miss.
  const uint64_t made = engine::detail::CreatedObjectCount();
  // 25 + 20 = 45 moves the crowd from model 1 (10 to 29) to model 2 (30 to 49).
  cm->ChangePowerDoor(20);
  EXPECT_EQ(engine::detail::CreatedObjectCount(), made) << "the monsters change where they stand";
  EXPECT_EQ(cm->powerNow, 45);
  ASSERT_EQ(Size(), 4u);
  for (size_t n = 0; n < Size(); ++n) {
    EXPECT_EQ(ModelOf(Monster(n)), 2);
    EXPECT_EQ(Monster(n)->powerNow, 45);
    EXPECT_EQ(cm->_monstersManagers[n], before[n]);
    EXPECT_EQ(Monster(n)->i, before[n]->i);
    // As a new monster: running, its attack fading in again.
    EXPECT_TRUE(Monster(n)->aniMonster->GetBool("isRun"));
    EXPECT_EQ(Monster(n)->numLayerAttack, 0.0f);
    EXPECT_EQ(Monster(n)->numLayerTarget, 1.0f);
  }
  EXPECT_EQ(cm->numMonsterNow, 1) << "gates leave the crowd model index alone";
  EXPECT_EQ(label->color, engine::Color(0, 1, 0, 1));
  // Caught midway, the label must show a number strictly between the old and the new power, so it
  // counts up instead of jumping.
  StepSeconds(0.35);
  int mid = std::stoi(label->text());
  EXPECT_GT(mid, 25);
  EXPECT_LT(mid, 45);
  StepSeconds(0.5);
  EXPECT_EQ(label->text(), "45");
  EXPECT_EQ(label->color, engine::Color(1, 1, 1, 1));
  // The kept tween counts down as well, from what it shows.
  cm->ChangePowerDoor(-40);
  EXPECT_EQ(label->color, engine::Color(1, 0, 0, 1));
  StepSeconds(0.8);
  EXPECT_EQ(label->text(), "5");
  for (auto& r : cm->_monstersManagers) EXPECT_EQ(ModelOf(r.Get()), 0);
}

TEST_F(CrowdTest, EveryMonsterHoldsTheEquippedItemThroughCountGatesAndModelChanges) {
  Boot(2, 25);
  GameManager::Instance()->GetPlayerDataManager()->SetIdEquipSkin(TypeEquipment::PET, 3);
  // The item is equipped after the crowd was made, so the monsters already standing have to be
  // told to put it on.
  ev->CheckItemOnMonster();
  StartLevel();
  cm->AddCountMonster(3, false);
  ASSERT_EQ(Size(), 5u);
  for (auto& r : cm->_monstersManagers) EXPECT_EQ(r->skinMonster->itemShown(), 3);
  // The first two monsters reach 25 + 40 = 65 and the newcomers, who start at 10, reach 50. Both
  // lie in model 3, so every one of them changes model.
  cm->ChangePowerDoor(40);
  for (auto& r : cm->_monstersManagers) {
    EXPECT_NE(ModelOf(r.Get()), 1);
    EXPECT_EQ(r->skinMonster->itemShown(), 3);
  }
}

TEST_F(CrowdTest, ACrowdGrowingOnTheRoadTakesMonstersMadeWithIt) {
  Boot(3, 25);
  StartLevel();
  // Both counts are taken after StartLevel, so the reserve is already included and joining must
  // only switch its monsters on.
  const size_t objects = world->objectCount();
  const uint64_t made = engine::detail::CreatedObjectCount();
  cm->ChangeCountDoor(10, kTimes);
  StepJoins();
  EXPECT_EQ(engine::detail::CreatedObjectCount(), made) << "the reserve fills the crowd to 49";
  EXPECT_EQ(world->objectCount(), objects);
  ASSERT_EQ(Size(), 30u);
  std::set<MonsterManager*> seen;
  for (auto& r : cm->_monstersManagers) {
    EXPECT_TRUE(r->gameObject()->activeInHierarchy());
    EXPECT_EQ(ModelOf(r.Get()), 1) << "the crowd's model";
    // A failed insert would mean that the same monster was handed out twice.
    EXPECT_TRUE(seen.insert(r.Get()).second);
  }
  // Beyond the reserve (the crowd lost some), new monsters are made.
  cm->AddCountMonster(-20, false);
  // 30 - 20 = 10 are left, and 10 + 40 = 50 is cut to 49.
  cm->AddCountMonster(40, false);
  EXPECT_EQ(cm->countNow, 49);
  StepJoins();
  EXPECT_EQ(Size(), 49u);
  EXPECT_EQ(cm->LiveCount(), 49);
}

TEST_F(CrowdTest, ACountGateOnTheRoadStreamsItsNewcomersInAFewAFrame) {
  Boot(3, 0);
  StartLevel();
  cm->ChangeCountDoor(10, kTimes);
  EXPECT_EQ(cm->countNow, 30) << "the count says the new size at once";
  const auto& order = CharacterManager::RingOrder();
  size_t before = 3;
  // The first pass measures before any step, so the gate's own call must already bring in some
  // newcomers, and no more than one frame's share.
  for (int frame = 0; frame < 20 && Size() < 30u; ++frame) {
    const size_t now = Size();
    EXPECT_GT(now, before) << "frame " << frame;
    EXPECT_LE(now - before, static_cast<size_t>(CharacterManager::kJoinsPerFrame)) << "frame " << frame;
    before = now;
    Step();
  }
  ASSERT_EQ(Size(), 30u);
  for (size_t n = 1; n < Size(); ++n) {
    // Entry 0 stands in the centre, which the ring order leaves out, so entry n takes slot n - 1.
    EXPECT_EQ(std::make_pair(Monster(n)->i, Monster(n)->j), order[n - 1]) << "entry " << n << " in its ring slot";
    EXPECT_TRUE(Monster(n)->gameObject()->activeInHierarchy());
  }
}

TEST_F(CrowdTest, APowerGateOnTheRoadRemodelsABigCrowdAFewAFrame) {
  Boot(40, 0);
  StartLevel();
  ASSERT_EQ(Size(), 40u);
  // The upper limit of model 0 is the lowest power of model 1, so this is the smallest gain that
  // changes every model.
  const int gain = MonsterModels::PowerLimitUp(0);
  cm->ChangePowerDoor(gain);
  auto remodelled = [&] {
    size_t n = 0;
    for (auto& r : cm->_monstersManagers) n += ModelOf(r.Get()) == 1;
    return n;
  };
  for (auto& r : cm->_monstersManagers) EXPECT_EQ(r->powerNow, gain) << "the power counts at once";
  size_t before = remodelled();
  // The gate's own call remodels the first batch, which is why the loop below starts at frame 1.
  EXPECT_EQ(before, static_cast<size_t>(CharacterManager::kRemodelsPerFrame));
  // Division rounded up, so that a last batch that is not full still gets its frame.
  const int frames = (40 + CharacterManager::kRemodelsPerFrame - 1) / CharacterManager::kRemodelsPerFrame;
  for (int frame = 1; frame < frames; ++frame) {
    Step();
    const size_t now = remodelled();
    EXPECT_GT(now, before) << "frame " << frame;
    EXPECT_LE(now - before, static_cast<size_t>(CharacterManager::kRemodelsPerFrame)) << "frame " << frame;
    before = now;
  }
  EXPECT_EQ(remodelled(), 40u) << "the whole crowd within " << frames << " frames";
  // A second gain before the first has gone through takes each monster straight to its model.
  cm->ChangePowerDoor(MonsterModels::PowerLimitUp(1) - gain);
  for (int frame = 0; frame < frames; ++frame) Step();
  for (auto& r : cm->_monstersManagers) EXPECT_EQ(ModelOf(r.Get()), 2);
}

struct SecondGateCase {
  int a;
  char16_t sign;
  int want;   // the count after both gates
  int falls;  // monsters that fall at the second gate
};

class SecondGateMidStreamTest : public CrowdFixture, public ::testing::WithParamInterface<SecondGateCase> {};

// 3 x 10 = 30, of which only the first few stand when the second gate comes: it reckons with
// the whole 30, and only monsters already standing can fall.
TEST_P(SecondGateMidStreamTest, ReckonsWithTheMonstersStillToCome) {
  const SecondGateCase c = GetParam();
  Boot(3, 0);
  StartLevel();
  cm->ChangeCountDoor(10, kTimes);
  // Kept below 30 by the assertion: if all had joined already, the second gate would not be met
  // mid-stream.
  const size_t standing = Size();
  ASSERT_LT(standing, 30u);
  std::vector<engine::Ref<MonsterManager>> before = cm->_monstersManagers;
  cm->ChangeCountDoor(c.a, c.sign);
  EXPECT_EQ(cm->countNow, c.want);
  int fell = 0;
  // Counts those who stood before the second gate and are no longer in the list; newcomers are not
  // looked at.
  for (auto& r : before) fell += std::find(cm->_monstersManagers.begin(), cm->_monstersManagers.end(), r) == cm->_monstersManagers.end();
  EXPECT_EQ(fell, c.falls);
  StepJoins();
  EXPECT_EQ(static_cast<int>(Size()), c.want);
  EXPECT_EQ(cm->LiveCount(), c.want);
}

// Seven stand at the second gate. Minus 20 leaves 10, so only monsters still to come are cancelled
// and none fall; minus 27 leaves 3, so 7 - 3 = 4 fall. Times 2 gives 60, cut to 49.
INSTANTIATE_TEST_SUITE_P(Signs, SecondGateMidStreamTest,
                         ::testing::Values(SecondGateCase{5, u'+', 35, 0}, SecondGateCase{3, kDivide, 10, 0}, SecondGateCase{2, kTimes, 49, 0},
                                           SecondGateCase{20, u'-', 10, 0}, SecondGateCase{27, u'-', 3, 4}));

TEST_F(CrowdTest, MonsterPowerStopsAtZeroWhileTheCrowdGoesBelow) {
  Boot(2, 3);
  StartLevel();
  cm->ChangePowerDoor(-10);
  // 3 - 10 = -7 is kept for the crowd, while each monster's own power is cut to 0.
  EXPECT_EQ(cm->powerNow, -7);
  for (auto& r : cm->_monstersManagers) EXPECT_EQ(r->powerNow, 0);
}

TEST_F(CrowdTest, JoinedMonstersRemodelByTheirOwnPower) {
  Boot(1, 25);
  StartLevel();
  cm->AddCountMonster(1, false);
  ASSERT_EQ(Size(), 2u);
  EXPECT_EQ(Monster(1)->powerNow, 10) << "a new monster in game starts at its template's floor";
  // The gain is added to each monster's own power, not to the crowd's: 25 + 5 = 30 reaches model
  // 2, but 10 + 5 = 15 stays in model 1.
  cm->ChangePowerDoor(5);
  EXPECT_EQ(ModelOf(Monster(0)), 2);  // 30 hours
  EXPECT_EQ(ModelOf(Monster(1)), 1);  // 15 hours
}

TEST_F(CrowdTest, PowerUpgradeRemodelsTheLobbyCrowd) {
  Boot(3, 5);
  std::vector<engine::Ref<MonsterManager>> before = cm->_monstersManagers;
  // 5 + 5 = 10 is the first power of model 1. Unlike a gate, the upgrade is saved to the store and
  // moves the crowd's model index.
  cm->AddPowerNow(5);
  EXPECT_EQ(cm->powerNow, 10);
  EXPECT_EQ(store->GetInt(Helper::POWER_MONSTER), 10);
  EXPECT_EQ(cm->numMonsterNow, 1);
  ASSERT_EQ(Size(), 3u);
  for (size_t n = 0; n < Size(); ++n) {
    EXPECT_EQ(ModelOf(Monster(n)), 1);
    EXPECT_EQ(Monster(n)->powerNow, 10);
    EXPECT_NEAR(Monster(n)->transform()->eulerAngles().y, 180.0f, 1e-3f);
    EXPECT_EQ(Monster(n)->transform()->localPosition(), before[n]->transform()->localPosition());
  }
  // Within the same model the monsters only gain the hours.
  std::vector<engine::Ref<MonsterManager>> kept = cm->_monstersManagers;
  cm->AddPowerNow(5);
  EXPECT_EQ(cm->powerNow, 15);
  for (size_t n = 0; n < Size(); ++n) {
    EXPECT_EQ(cm->_monstersManagers[n], kept[n]);
    EXPECT_EQ(Monster(n)->powerNow, 15);
  }
}

TEST_F(CrowdTest, LossComesOneHundredthOfASecondAfterTheLastDeath) {
  Boot(2, 0);
  StartLevel();
  Monster(0)->GetComponent<MonsterEvent>()->DestroyMonster();
  StepSeconds(0.1);
  EXPECT_FALSE(ev->isGameOver) << "one monster is left";
  EXPECT_EQ(cm->countNow, 1);
  // The dead monster has left the list, so index 0 now means the one that survived.
  Monster(0)->GetComponent<MonsterEvent>()->DestroyMonster();
  EXPECT_EQ(cm->countNow, 0);
  EXPECT_FALSE(ev->isGameOver) << "decided 0.01 s later, not at once";
  // One frame is longer than 0.01 s, so a single step is enough for the delayed check to run.
  Step();
  EXPECT_TRUE(ev->isGameOver);
  EXPECT_EQ(Result(), LevelResult::Lose);
}

TEST_F(CrowdTest, BystanderJoinsOnceAndNotIntoAFullCrowd) {
  Boot(3, 0);
  StartLevel();
  const engine::Prefab* people = world->resources().Load("People/4");
  ASSERT_NE(people, nullptr);
  MonsterManager* b = world->Instantiate(*people)->GetComponent<MonsterManager>();
  cm->AddPeople(b);
  // Adding the same bystander again must do nothing, or the count would be 5 with one monster
  // listed twice.
  cm->AddPeople(b);
  EXPECT_EQ(cm->countNow, 4);
  ASSERT_EQ(Size(), 4u);
  EXPECT_EQ(Monster(3), b);
  EXPECT_EQ(b->powerNow, MonsterModels::PowerLimitDown(4)) << "keeps its own model";
  EXPECT_TRUE(b->gameObject()->CompareTag("Monster"));
  EXPECT_NE(b->GetComponent<MonsterEvent>(), nullptr);
  StepSeconds(0.3);
  EXPECT_EQ(b->numLayerAttack, 1.0f);

  // 4 + 60 is cut to 49 and `countNow` is full at once, so the next bystander is refused although
  // newcomers are still on their way. It keeps its "People" tag.
  cm->AddCountMonster(60, false);
  MonsterManager* late = world->Instantiate(*people)->GetComponent<MonsterManager>();
  cm->AddPeople(late);  // the crowd is full once its newcomers are in
  EXPECT_EQ(cm->countNow, 49);
  StepJoins();
  EXPECT_EQ(Size(), 49u);
  EXPECT_TRUE(late->gameObject()->CompareTag("People"));
}

TEST_F(CrowdTest, TargetsAreLiveMonstersOnly) {
  Boot(3, 0);
  StartLevel();
  Monster(0)->GetComponent<MonsterEvent>()->DestroyMonster();
  Monster(0)->GetComponent<MonsterEvent>()->DestroyMonster();
  engine::Transform* left = Monster(0)->transform();
  // Asked ten times, since one right answer could be luck if the choice varied; with a single
  // monster alive there is only one valid target.
  for (int k = 0; k < 10; ++k) EXPECT_EQ(cm->GetTargetMonster(), left);
  Monster(0)->GetComponent<MonsterEvent>()->DestroyMonster();
  EXPECT_EQ(cm->GetTargetMonster(), nullptr);
}

TEST_F(CrowdTest, ArenaFormationHasWideRows) {
  Boot(12, 0);
  StartLevel();
  cm->ChangeTeamEndgame();
  // Rows are filled from the middle outwards, nine to a row. Of twelve monsters, nine take row 7
  // and three row 6, so entry 9 is back in column 0.
  const int cols[] = {0, 1, -1, 2, -2, 3, -3, 4, -4};
  for (size_t n = 0; n < Size(); ++n) {
    EXPECT_EQ(Monster(n)->i, cols[n % 9]);
    EXPECT_EQ(Monster(n)->j, 7 - static_cast<int>(n / 9));
  }
  pc->endgameManager->isLevelBoss = true;
  cm->ChangeTeamEndgame();
  // On a boss level, entry 5 already opens row 6 in column 0, so the rows are five wide here
  // instead of nine.
  EXPECT_EQ(Monster(5)->i, 0);
  EXPECT_EQ(Monster(5)->j, 6);
  EXPECT_FLOAT_EQ(cm->dis2Mon, 0.06f);
  EXPECT_FLOAT_EQ(cm->speedMonster, 0.42f);
}

}  // namespace
}  // namespace hdtest
