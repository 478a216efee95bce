// Enemies: damage by bullets and contact, the police shield, death paid once, the enemy
// bullet, ninja stop walls, looks by map theme and the health bar.
#include <gtest/gtest.h>

#include "enemies/EnemyFixture.h"
#include "engine/anim/Animator.h"
#include "engine/physics/CharacterController.h"
#include "game/crowd/MonsterEvent.h"
#include "game/crowd/ShieldPolice.h"
#include "game/crowd/ZombieAttack.h"
#include "game/crowd/ZombieBullet.h"
#include "game/crowd/ZombieMove.h"
#include "game/crowd/ZombieUI.h"

namespace hdtest {
namespace {

using engine::Vector3;

class ZombieTest : public EnemyFixture {};

// By health: 30 at 10 a bullet dies on the third, and 30 at 20 goes 10, then -10, so the second
// kills. The suited enemy goes 30, 20, 10, 0 and loses its shield at the second bullet, when 20 is
// left.
TEST_F(ZombieTest, BulletsNeededFollowDamageAndThePoliceShieldFliesAtTwenty) {
  struct Case {
    TypeEnemy type;
    int health, damage, bulletsToDie, shieldAfter;  // shieldAfter: bullets, 0 none
  } cases[] = {
      {TypeEnemy::NORMAL, 30, 10, 3, 0},
      {TypeEnemy::NORMAL, 30, 20, 2, 0},
      {TypeEnemy::SUIT_NORMAL, 40, 10, 4, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << EnumText(c.type) << " " << c.health << " by " << c.damage);
    cm->numDamageNow = c.damage;
    ZombieManager* z = SpawnEnemy(c.type, c.health, {0, 0, 1});
    // The handler is removed at the end of the frame of death, so it is watched through a Ref, and
    // Dead() takes a missing handler as a death.
    engine::Ref<ZombieEvent> ev(z->GetComponent<ZombieEvent>());
    for (int shot = 1; shot <= c.bulletsToDie; ++shot) {
      EXPECT_FALSE(Dead(ev)) << "before bullet " << shot;
      engine::Ref<engine::GameObject> b(Bullet(Chest(z)));
      StepFixed();
      EXPECT_TRUE(!b || !b->activeSelf()) << "bullet " << shot << " is consumed";
      if (z->shieldPolice) {
        // False after the first bullet, true from the second on: once thrown off, the shield stays
        // off for the remaining shots. Enemies without a shield skip this check.
        EXPECT_EQ(z->shieldPolice->isAddForce, shot >= c.shieldAfter) << "after bullet " << shot;
      }
    }
    EXPECT_TRUE(Dead(ev));
    // The body outlives the death of its handler, so it is removed, and a step run, before the
    // next case spawns at the same spot.
    world->Destroy(z->gameObject());
    StepFixed();
  }
}

// Each contact costs the enemy 10 health and the crowd one monster. The shield goes at a lower
// mark than with bullets: it is still on at 20 and comes off at 10.
TEST_F(ZombieTest, ContactCostsTheMonsterAndBlowsTheShieldAtTen) {
  SpawnCrowd(3);
  ZombieManager* z = SpawnEnemy(TypeEnemy::SUIT_NORMAL, 30, {0, 0, 2});
  engine::Ref<ZombieEvent> ev(z->GetComponent<ZombieEvent>());
  // Contacts: 30 -> 20 (shield stays on at 20 by contact) -> 10 (off).
  for (int k = 0; k < 2; ++k) {
    Monster(0)->transform()->SetPosition(Chest(z));
    StepFixed();
    EXPECT_EQ(cm->countNow, 3 - (k + 1));
    EXPECT_EQ(z->shieldPolice->isAddForce, k == 1) << "after contact " << k + 1;
    cm->CheckChangeCount();
  }
  EXPECT_EQ(z->numHeart, 10);
  EXPECT_FALSE(Dead(ev));
  EXPECT_EQ(cm->countNow, 1);
}

// Two bullets and a monster all overlap an enemy with 10 health in the same step. Which contact is
// heard first is left open, so the checks hold for any order: one kill, one payment of power, and
// one attacker spent in total.
TEST_F(ZombieTest, TwoLethalHitsInOneStepPayOnce) {
  SpawnCrowd(2);
  const int power = cm->powerNow;
  ZombieManager* z = SpawnEnemy(TypeEnemy::NORMAL, 10, {0.3f, 0, 2});
  engine::Ref<engine::GameObject> a(Bullet(Chest(z)));
  engine::Ref<engine::GameObject> b(Bullet(Chest(z)));
  MonsterManager* m = Monster(1);
  m->transform()->SetPosition(Chest(z));
  StepFixed();
  EXPECT_TRUE(Dead(engine::Ref<ZombieEvent>(z->GetComponent<ZombieEvent>())));
  EXPECT_EQ(cm->numKill, 1);
  EXPECT_EQ(cm->powerNow, power + ZombieEvent::kPowerAtDeath);
  // Only the first hit heard counts (a bullet consumed or a monster lost); the rest meet a
  // corpse: the other bullet flies on, a monster touching it lives.
  const int bulletsUsed = 2 - static_cast<int>(a && a->activeSelf()) - static_cast<int>(b && b->activeSelf());
  // Adds the bullets used to the monsters lost. Either one bullet is gone and both monsters live,
  // or both bullets fly and one monster is gone.
  EXPECT_EQ(bulletsUsed + (2 - cm->countNow), 1);
  // The dead enemy lost its mover at once.
  EXPECT_EQ(z->GetComponent<engine::CharacterController>(), nullptr);
}

TEST_F(ZombieTest, AKillingContactThatRaisesTheModelKeepsTheCountTrue) {
  SpawnCrowd(3);
  // One hour short of the next model: the +2 of the enemy's death swaps every monster.
  for (auto& r : cm->_monstersManagers) r->powerNow = MonsterModels::PowerLimitUp(0) - 1;
  cm->powerNow = MonsterModels::PowerLimitUp(0) - 1;
  ZombieManager* z = SpawnEnemy(TypeEnemy::NORMAL, 10, {0.5f, 0, 2});
  Monster(1)->transform()->SetPosition(Chest(z));
  StepFixed();
  EXPECT_EQ(cm->numKill, 1);
  StepFixed();
  // The monster that made the contact is lost while the others are being swapped for the next
  // model. The count must fall by that one alone, 3 to 2, without the swapped bodies being counted
  // as deaths or additions.
  EXPECT_EQ(cm->countNow, 2);
  EXPECT_EQ(cm->LiveCount(), 2) << "the count and the live monsters agree";
}

TEST_F(ZombieTest, AnEnemyBulletKillsOneMonsterOfThoseItOverlaps) {
  SpawnCrowd(5);
  engine::Ref<engine::GameObject> shot(SpawnAt("Enemy/Bullet", {0, 0.03f, 3}));
  // Monsters 1, 2 and 3 stand in the bullet's path together while two stay away. The bullet is
  // spent on one of them, so 5 becomes 4 and not 2.
  for (int i = 1; i < 4; ++i) Monster(static_cast<size_t>(i))->transform()->SetPosition({0, 0, 3});
  EXPECT_NE(shot->tag(), "Bullet");  // crowd bullets' targets never take it for one of theirs
  StepFixed();
  EXPECT_TRUE(!shot || !shot->activeSelf());
  EXPECT_EQ(cm->countNow, 4);
}

TEST_F(ZombieTest, AShooterFiresTowardsItsAimAndTheBulletGoesThere) {
  ZombieManager* z = SpawnEnemy(TypeEnemy::SHOOTER, 30, {0, 0, 2});
  z->transform()->SetRotation(engine::math::Euler(0, 180, 0));  // facing the crowd at -z
  // 110 fixed steps, long enough for at least one shot.
  StepSeconds(2.2, kStep);
  auto* gun = z->GetComponent<ZombieAttack>();
  ASSERT_NE(gun, nullptr);
  EXPECT_GE(gun->shots(), 1);
  std::vector<ZombieBullet*> shots;
  world->FindObjectsOfType(shots);
  ASSERT_FALSE(shots.empty());
  // The enemy stands at z = 2 and is turned to face -z, so a bullet that follows its aim must be
  // below 2 by now.
  EXPECT_LT(shots[0]->transform()->position().z, 2.0f);
}

TEST_F(ZombieTest, AStoppedNinjaStaysKillableAndPaysOnce) {
  SpawnCrowd(1);
  ZombieManager* z = SpawnEnemy(TypeEnemy::NINJA, 10, {0, 0, 2});
  auto* move = z->gameObject()->AddComponent<ZombieMove>();
  // The mover is added by hand, so its references to the handler and the controller are filled in
  // before Wake starts it.
  move->zombieEvent = engine::Ref<ZombieEvent>(z->GetComponent<ZombieEvent>());
  move->characterController = engine::Ref<engine::CharacterController>(z->GetComponent<engine::CharacterController>());
  move->Wake();
  SpawnAt("Map/WallStopZombie", z->transform()->position());
  StepFixed();
  engine::Ref<ZombieEvent> ev(z->GetComponent<ZombieEvent>());
  EXPECT_TRUE(ev->isStopped);
  EXPECT_FALSE(Dead(ev));
  // The stop wall takes away the mover but leaves the handler alive, which is why the bullet below
  // can still kill the enemy and be paid for once.
  EXPECT_EQ(z->GetComponent<ZombieMove>(), nullptr);
  Bullet(Chest(z));
  StepFixed();
  EXPECT_EQ(cm->numKill, 1);
}

TEST_F(ZombieTest, EnemyWallsAndABlastKillOutright) {
  for (const char* wall : {"Map/WallZombie", "Map/WallZombieFx"}) {
    // With 1000 health, a death within one step cannot come from ordinary damage. The first enemy
    // is not cleared before the second wall spawns on the same spot, so the total of 2 also shows
    // that its body is not paid for again.
    ZombieManager* z = SpawnEnemy(TypeEnemy::BIG, 1000, {0, 0, 2});
    engine::Ref<ZombieEvent> ev(z->GetComponent<ZombieEvent>());
    SpawnAt(wall, z->transform()->position());
    StepFixed();
    EXPECT_TRUE(Dead(ev)) << wall;
  }
  EXPECT_EQ(cm->numKill, 2);
}

// A wall that kills with a punch shows it halfway between the enemy and the wall, at punch
// height, as a monster's contact does.
TEST_F(ZombieTest, TheWallPunchPlaysHalfwayBetween) {
  ZombieManager* z = SpawnEnemy(TypeEnemy::NORMAL, 1000, {0, 0, 2});
  const engine::Vector3 enemy = z->transform()->position();
  const engine::Vector3 wall = enemy + engine::Vector3(0.03f, 0, 0.02f);
  SpawnAt("Map/WallZombieFx", wall);
  StepFixed();
  std::vector<engine::GameObject*> punches;
  for (const auto& go : world->objects())
    if (go && go->name() == "Punch" && go->activeInHierarchy()) punches.push_back(go.get());
  ASSERT_EQ(punches.size(), 1u);
  const engine::Vector3 at = punches[0]->transform()->position();
  EXPECT_NEAR(at.x, (enemy.x + wall.x) * 0.5f, 1e-5f);
  EXPECT_NEAR(at.z, (enemy.z + wall.z) * 0.5f, 1e-5f);
  EXPECT_NEAR(at.y, 0.04f, 1e-5f);
}

TEST_F(ZombieTest, LooksFollowTheTypeAndTheMapTheme) {
  struct Case {
    TypeEnemy type;
    TypeMap map;
    bool alternative;  // on one of the storage's controllers
  } cases[] = {
      {TypeEnemy::NINJA, TypeMap::HALLOWEEN, true},
      {TypeEnemy::NORMAL_END, TypeMap::HALLOWEEN, true},
      {TypeEnemy::NORMAL, TypeMap::HALLOWEEN, false},
      {TypeEnemy::BIG, TypeMap::HALLOWEEN, false},
  };
  for (const Case& c : cases) {
    ZombieManager* z = SpawnEnemy(c.type, 30, {0, 0, 5});
    z->Init(0, c.map);
    const auto& ctl = z->aniZombie->runtimeAnimatorController();
    // Under this theme the alternative look is the controller in slot 1 of the storage. The types
    // marked false must keep a different one.
    EXPECT_EQ(ctl == storage->aniEnemy[1], c.alternative) << EnumText(c.type);
  }
  // Factory ninjas take the alternative controller about half the time, with their stance after
  // the swap.
  int swapped = 0;
  for (int i = 0; i < 40; ++i) {
    ZombieManager* z = SpawnEnemy(TypeEnemy::NINJA, 30, {0, 0, 5});
    z->Init(0, TypeMap::FACTORY);
    if (z->aniZombie->runtimeAnimatorController() == storage->aniEnemy[0]) {
      ++swapped;
      // The stance has to be read from the swapped controller: a value set before the swap would
      // not be guaranteed to survive it.
      float stance = z->aniZombie->GetFloat("numType");
      EXPECT_TRUE(stance == 0.0f || stance == 1.0f);
    }
    // No frame runs inside this loop, so a normal destroy would leave all forty enemies waiting
    // until the end of the test.
    world->DestroyImmediate(z->gameObject());
  }
  // Forty even draws average 20 with a spread of about 3.2. Accepting 9 to 31 leaves roughly three
  // and a half spreads on each side, so an even choice very rarely fails.
  EXPECT_GT(swapped, 8);
  EXPECT_LT(swapped, 32);
}

TEST_F(ZombieTest, TheHealthBarSlidesAtThreeASecondAndGoesAtZero) {
  ZombieManager* z = SpawnEnemy(TypeEnemy::NORMAL, 40, {0, 0, 5});
  ZombieUI* bar = z->gameObject()->GetComponentInChildren<ZombieUI>();
  ASSERT_NE(bar, nullptr);
  bar->UpdateEndgame();
  // The first update takes the current health as the full mark, so 40 is what later values are
  // divided by.
  EXPECT_FLOAT_EQ(bar->numHeartOrigin, 40.0f);
  z->numHeart = 20;
  bar->UpdateEndgame();
  EXPECT_NEAR(bar->fillAmount, 1.0f - 3.0f * kStep, 1e-5f);
  // The bar moves 0.06 an update. From 0.94 it needs eight more to reach 20 / 40 = 0.5, and the
  // remaining twelve show that it stops there without overshooting.
  for (int i = 0; i < 20; ++i) bar->UpdateEndgame();
  EXPECT_FLOAT_EQ(bar->fillAmount, 0.5f);
  z->numHeart = -20;  // overkill still ends at an empty bar, after 0.5 / 0.06 steps
  for (int i = 0; i < 9; ++i) bar->UpdateEndgame();
  EXPECT_FLOAT_EQ(bar->fillAmount, 0.0f);
  EXPECT_FALSE(bar->gameObject()->activeSelf());
  // A bar that never had health is empty, not a division by zero.
  ZombieUI fresh;
  EXPECT_EQ(fresh.TargetFill(), 0.0f);
}

TEST_F(ZombieTest, AChaserTakesANewLiveMonsterWhenItsTargetDies) {
  SpawnCrowd(3);
  ZombieManager* z = SpawnEnemy(TypeEnemy::NORMAL, 30, {0, 0, 1});
  auto* move = z->gameObject()->AddComponent<ZombieMove>();
  move->zombieEvent = engine::Ref<ZombieEvent>(z->GetComponent<ZombieEvent>());
  move->characterController = engine::Ref<engine::CharacterController>(z->GetComponent<engine::CharacterController>());
  move->Wake();
  ASSERT_TRUE(z->GetComponent<ZombieEvent>()->objAlert);
  EXPECT_TRUE(z->GetComponent<ZombieEvent>()->objAlert->activeSelf()) << "it shows that it noticed the crowd";
  StepFixed();
  // The target is chosen during the step and not by Wake, so it is read only after one has run.
  engine::Transform* first = move->target.Get();
  ASSERT_NE(first, nullptr);
  first->GetComponent<MonsterEvent>()->DestroyMonster();
  StepFixed();
  ASSERT_NE(move->target.Get(), nullptr);
  // The first monster was destroyed, so its pointer serves purely as an address to compare and
  // must not be followed.
  EXPECT_NE(move->target.Get(), first);
  EXPECT_NE(move->target->GetComponent<MonsterManager>(), nullptr);
}

TEST_F(ZombieTest, AChaserChoosesAgainWhenItsTargetChangesModel) {
  // A monster that changes model is a new one to the enemies, as when a new body took its place.
  SpawnCrowd(1);
  ZombieManager* z = SpawnEnemy(TypeEnemy::NORMAL, 30, {0, 0, 1});
  auto* move = z->gameObject()->AddComponent<ZombieMove>();
  move->zombieEvent = engine::Ref<ZombieEvent>(z->GetComponent<ZombieEvent>());
  move->characterController = engine::Ref<engine::CharacterController>(z->GetComponent<engine::CharacterController>());
  move->Wake();
  StepFixed();
  ASSERT_EQ(move->target.Get(), Monster(0)->transform());
  EXPECT_EQ(move->targetRemodels, 0);
  cm->ChangePowerDoor(MonsterModels::PowerLimitUp(0));
  ASSERT_EQ(Monster(0)->remodels, 1);
  StepFixed();
  EXPECT_EQ(move->target.Get(), Monster(0)->transform()) << "the only monster, chosen again";
  EXPECT_EQ(move->targetRemodels, 1);
}

}  // namespace
}  // namespace hdtest
