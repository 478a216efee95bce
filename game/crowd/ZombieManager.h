#pragma once
// An enemy: its health, type, look and animator. Init gives it the look and idle variant of
// its type on the current map theme; the trigger side (ZombieEvent) takes the health down.
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/vocab/Enums.h"

namespace engine {
class Animator;
}
class RagdollManager;
class SkinManager;
class ShieldPolice;

class ZombieManager : public engine::Behaviour {
 public:
  engine::Ref<RagdollManager> ragdollManager;
  engine::Ref<SkinManager> skinZombie;
  engine::Ref<engine::Animator> aniZombie;
  engine::Ref<ShieldPolice> shieldPolice;
  int32_t numHeart = 30;  // may go below 0
  std::vector<engine::Ref<engine::GameObject>> modelsChange;
  TypeEnemy typeEnemy = TypeEnemy::NORMAL;

  // The look for the equipped enemy skin `idSkin` (0 when none) on the crowd's map theme.
  void Init(int idSkin);
  // Factory and city: plain enemies and bosses take the skin; ninjas and final-battle enemies
  // take it and, half of the time, the alternative controller aniEnemy[0]. Halloween turns
  // ninjas and final-battle enemies into zombies on aniEnemy[1], bosses into the slender man.
  void Init(int idSkin, TypeMap map);
};
