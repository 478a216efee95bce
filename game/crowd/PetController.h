#pragma once
// The crowd's pet: it wanders about a follow point behind the crowd, catches up faster the
// further it lags, and attacks the enemies in its reach (its "Pet" trigger) in the order they
// came: each attack animation's OnAttackFrame fires a shot at the enemy. On a loss it sinks
// and stops; after a win it keeps following.
//
// Enemies register themselves when they enter the reach (Register) and blank their entry when
// they leave (Unregister): entries are blanked, never removed, so indices stay stable.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "game/kit/SimplePool.h"

namespace engine {
class Animator;
}
class ZombieEvent;

class PetController : public engine::Behaviour {
 public:
  static constexpr float kMinRadius = 0.01f;  // the catch-up divisor never reaches 0

  // Enemies append themselves as they come into reach: room for a battle's worth, made with
  // the pet rather than when it joins the crowd mid-run.
  PetController() { zombieCanAttacks.reserve(64); }

  engine::Ref<engine::Animator> animator;
  float radiusBehindOwner = 3.0f;
  engine::Ref<engine::Transform> transPlayer;
  float speed = 8.0f;  // kept from the template; the follow step uses Speed
  engine::Vector3 offsetLastPosition{0.0f};
  float offsetTimeCounter = 0.0f;
  float Speed = 0.4f;
  engine::Vector3 target{0.0f};
  std::vector<engine::Ref<ZombieEvent>> zombieCanAttacks;
  bool isAttacking = false;
  engine::Ref<ZombieEvent> zombieIsAttacked;
  const engine::Prefab* FxAttack = nullptr;
  std::shared_ptr<SimplePool::Pool> poolAttack;  // parked shots of FxAttack
  static constexpr size_t kPrewarmedShots = 4;   // parked when the equipped pet joins a level
  engine::Ref<engine::Transform> tranAttack;
  bool isDie = false;

  // Follows `player`, starting at it plus a wander offset.
  void Init(engine::Transform* player);
  // A pet picked up on the road: follows `player` from where it stands.
  void InitOnRoad(engine::Transform* player);

  // The enemy's index in the list (its idInPet).
  int Register(ZombieEvent* enemy);
  // Blanks every entry of this enemy (an index from another pet, or none, is never trusted).
  void Unregister(ZombieEvent* enemy);

  // The offset from the follow point the pet heads for: redrawn every 2..3.5 s at an angle
  // within 90 degrees of straight behind the point, `radiusBehindOwner` long.
  engine::Vector3 GetOffsetPosition();

  void FixedUpdate() override;
  void OnMessage(std::string_view method) override;
  void OnAttackFrame();

 private:
  void Follow(engine::Transform* player);
};
