// The crowd's pet: which one shows (the equipped HAT), road pets, the follow step, attacks on
// the enemies in reach, and sinking on a loss.
#include <gtest/gtest.h>

#include "crowd/CrowdFixture.h"
#include "engine/physics/SphereCollider.h"
#include "game/crowd/BulletPet.h"
#include "game/crowd/EnemyModels.h"
#include "game/crowd/PetController.h"
#include "game/crowd/PetNew.h"
#include "game/crowd/ZombieEvent.h"
#include "game/crowd/ZombieManager.h"
#include "game/data/PlayerDataManager.h"

namespace hdtest {
namespace {

class PetTest : public CrowdFixture {
 protected:
  // Writing the id alone shows nothing new here: InitPet is called straight after, so that the pet
  // is picked again from the stored id.
  void Equip(TypeEquipment type, int id) {
    GameManager::Instance()->GetPlayerDataManager()->SetIdEquipSkin(type, id);
    pc->InitPet();
  }
  // Pets marked for destruction are left out, so a replaced pet that is just waiting to be removed
  // does not count as a second one.
  int Pets() {
    std::vector<PetController*> all;
    world->FindObjectsOfType(all);
    int n = 0;
    for (auto* p : all) n += p->gameObject()->pendingDestroy() ? 0 : 1;
    return n;
  }
};

TEST_F(PetTest, TheEquippedHatIdPicksThePet) {
  Boot(3, 0);
  // A held item (PET) is no pet.
  Equip(TypeEquipment::PET, 2);
  EXPECT_EQ(pc->petController.Get(), nullptr);
  struct Step {
    int hat;
    // The order matters. Going 2, 0, 2 makes the pet be built anew although id 2 was shown before;
    // -1, 6 and 99 are ids that show no pet, and they come after a shown one so that there is
    // something to take away.
    bool shown;
  } steps[] = {{2, true}, {0, true}, {2, true}, {-1, false}, {6, false}, {99, false}};
  uint64_t last = 0;  // by id: a new pet may be built where the old one stood in memory
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << "HAT " << s.hat);
    Equip(TypeEquipment::HAT, s.hat);
    world->Tick(1.0f / 60.0f);
    EXPECT_EQ(pc->petController.Get() != nullptr, s.shown);
    // A shown pet stores its id, and 6 and 99 must leave -1. For HAT -1 the value is compared with
    // itself, so that step checks nothing about numPetNow.
    EXPECT_EQ(pc->numPetNow, s.shown ? s.hat : (s.hat == -1 ? pc->numPetNow : -1));
    EXPECT_EQ(Pets(), s.shown ? 1 : 0);
    if (s.shown) {
      EXPECT_NE(pc->petController->GetInstanceID(), last) << "a new pet for a new id";
      last = pc->petController->GetInstanceID();
    }
  }
  // The same id again keeps the pet shown.
  Equip(TypeEquipment::HAT, 4);
  const uint64_t kept = pc->petController->GetInstanceID();
  Equip(TypeEquipment::HAT, 4);
  ASSERT_TRUE(pc->petController);
  EXPECT_EQ(pc->petController->GetInstanceID(), kept);
}

TEST_F(PetTest, ARoadPetReplacesTheShownOneForTheRun) {
  Boot(3, 0);
  Equip(TypeEquipment::HAT, 1);
  engine::GameObject* road = world->Instantiate(*world->resources().Load("Pet/3"));
  auto* waiting = road->GetComponent<PetController>();
  // Both the pet and its collider start switched off, so the two enabled() checks below can pass
  // just because InitPetOnRoad woke them.
  waiting->SetEnabled(false);
  auto* reach = road->GetComponent<engine::SphereCollider>();
  reach->SetEnabled(false);  // as the level builder leaves a waiting pet
  auto* pick = road->AddComponent<PetNew>();
  pick->petController = engine::Ref<PetController>(waiting);
  pc->InitPetOnRoad(pick);
  world->Tick(1.0f / 60.0f);
  EXPECT_EQ(pc->petController.Get(), waiting);
  EXPECT_TRUE(waiting->enabled());
  EXPECT_TRUE(reach->enabled()) << "its reach wakes with it";
  EXPECT_EQ(pc->numPetNow, 1) << "the equipped id stays for the next lobby";
  EXPECT_EQ(Pets(), 1);
}

TEST_F(PetTest, ThePetCatchesUpInProportionToHowFarItLags) {
  Boot(3, 0);
  Equip(TypeEquipment::HAT, 0);
  PetController* pet = pc->petController.Get();
  ASSERT_NE(pet, nullptr);
  // The worked step further down uses these two values, so a changed setting shows up here by name
  // and not merely as a wrong distance.
  EXPECT_FLOAT_EQ(pet->radiusBehindOwner, 0.1f);
  EXPECT_FLOAT_EQ(pet->Speed, 0.4f);
  const engine::Vector3 point = pc->pointPetFollow->position();
  pet->offsetTimeCounter = 10.0f;  // hold the wander offset
  pet->offsetLastPosition = {0, 0, 0.1f};
  pet->transform()->SetPosition(point - engine::Vector3(0, 0, 0.2f));
  const engine::Vector3 before = pet->transform()->position();
  // Called directly, with no world step, so that exactly one fixed step of movement is measured.
  pet->FixedUpdate();
  // Speed × d / (2 × radius) × 0.02 = 0.4 × 0.2 / 0.2 × 0.02.
  EXPECT_NEAR(glm::length(pet->transform()->position() - before), 0.008f, 1e-4f);
}

TEST_F(PetTest, ThePetShootsTheEnemyInReachAndStopsWhenItDies) {
  Boot(3, 0);
  Equip(TypeEquipment::HAT, 0);
  PetController* pet = pc->petController.Get();
  engine::GameObject* go = world->Instantiate(*world->resources().Load(EnemyModels::EnemyPath(TypeEnemy::NORMAL)));
  go->transform()->SetPosition(pet->transform()->position() + engine::Vector3(0.1f, 0, 0.1f));
  auto* enemy = go->GetComponent<ZombieEvent>();
  // With this many hearts the enemy stays alive until DeadZombie is called below, so the end of
  // the attack has a single cause.
  go->GetComponent<ZombieManager>()->numHeart = 1000;
  pet->Register(enemy);
  pet->FixedUpdate();
  EXPECT_TRUE(pet->isAttacking);
  EXPECT_EQ(pet->zombieIsAttacked.Get(), enemy);
  // FixedUpdate picks the target and sets isAttacking; the bullet comes from this call. That is
  // why one call must give exactly one shot.
  pet->OnAttackFrame();
  std::vector<BulletPet*> shots;
  world->FindObjectsOfType(shots);
  EXPECT_EQ(shots.size(), 1u);
  enemy->DeadZombie();
  pet->FixedUpdate();
  EXPECT_FALSE(pet->isAttacking);
  pet->OnAttackFrame();
  // The first bullet is still in the world, as no frame has run since. A count of 1 therefore
  // means no new shot, while a shot at the dead enemy would make it 2.
  shots.clear();
  world->FindObjectsOfType(shots);
  EXPECT_EQ(shots.size(), 1u) << "no shot at a dead enemy";
  // An enemy this pet never listed leaves without touching the list.
  ZombieEvent stranger;
  pet->Unregister(&stranger);
  // The one entry left is the enemy registered above: its death ended the attack but did not take
  // it off the list.
  EXPECT_EQ(pet->zombieCanAttacks.size(), 1u);
}

TEST_F(PetTest, OnALossThePetSinksOnceAndStops) {
  Boot(3, 0);
  Equip(TypeEquipment::HAT, 5);
  PetController* pet = pc->petController.Get();
  StartLevel();
  ev->GameLose();
  // The loss is noticed in the pet's own fixed step, so one is run by hand before isDie is read.
  pet->FixedUpdate();
  EXPECT_TRUE(pet->isDie);
  StepSeconds(1.2);
  const engine::Vector3 sunk = pet->transform()->position();
  EXPECT_LT(sunk.y, 0.0f);
  pet->FixedUpdate();
  // Exact equality is meant: once sunk, a further fixed step must neither follow the crowd nor
  // sink the pet again.
  EXPECT_EQ(pet->transform()->position(), sunk);
}

}  // namespace
}  // namespace hdtest
