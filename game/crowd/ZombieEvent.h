#pragma once
// The trigger side of an enemy. Tags, in this order: "Bullet" (a crowd bullet takes
// numDamageNow and is consumed), "Monster" (contact takes numDamageNow and costs the monster
// its life), "MonsterMove" / "MonsterFind" (the final-battle mover starts chasing),
// "WallZombie", "WallZombieFx" and "ThungNo" (killed outright), "Pet" (reachable by the pet),
// "WallStopZombie" (a ninja stops chasing).
//
// Latches: a dead enemy reacts to nothing more (a bullet reaching a corpse flies on, a second
// monster touching it lives), so a death pays once however many hits arrive in one step. A
// ninja stopped by a wall stays killable: stopping and dying are separate flags.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleSystem;
}
class ZombieManager;

class ZombieEvent : public engine::Behaviour {
 public:
  static constexpr int kGoldMin = 8, kGoldMax = 19;  // paid at death, uniform, inclusive
  static constexpr int kPowerAtDeath = 2;

  engine::Ref<ZombieManager> zombieManager;
  engine::Ref<engine::ParticleSystem> psMoneyDead;
  bool isDead = false;
  bool isStopped = false;  // a ninja that met a stop wall
  int32_t idInPet = -1;
  engine::Ref<engine::Transform> v3FxTarget;
  engine::Ref<engine::GameObject> objAlert;  // "!" over the head when it starts chasing

  // Room under it for the hit bursts of a crowd firing at it (they follow it as it moves).
  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  // Pays 8..19 coins and 2 hours of power, falls as a ragdoll with the dead look and the coin
  // burst, loses its movers at once and asks the arena for the win. Once.
  void DeadZombie();
  // The hit of one crowd bullet or contact, as the triggers apply it (also for tests/tools).
  void TakeDamage(int damage, bool byContact);

 private:
  void StopNinja();
  // The punch effect halfway between this enemy and what hit it, at punch height.
  void PunchBetween(engine::GameObject& other);
};
