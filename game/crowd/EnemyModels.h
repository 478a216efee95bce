#pragma once
// The enemies, built from primitives and registered as resource templates:
//   "Enemy/<TYPE>"   an enemy of each TypeEnemy (NORMAL, NINJA, SHOOTER, SUIT_NORMAL,
//                    NORMAL_END, BIG), standing, on the enemy animator contract, with its
//                    health bar, coin burst, ragdoll bones and dead look
//   "Enemy/Bullet"   a shooter's bullet: slow, glowing red, kills the first monster it meets
//   "Fx/Punch"       the burst of a punch or a contact
//
// Every enemy is a person about 0.11 tall (the boss twice that): legs, a torso and arms that
// take the enemy skin's texture (SkinManager; 16 looks by TypeSkinEnemy), a head with a face.
// The worker's hard hat is SkinManager.objTurnOn[0], a headband objTurnOn[1]. The police enemy
// carries a riot shield and helmet that ShieldPolice blows off; the shooter holds a gun; the
// ninja a mask and a blade; the boss is a masked giant with red eyes.
//
// Layers: enemies meet neither each other nor bystanders; enemy bullets meet only monsters;
// zones meet the heart, monsters and enemies; a pet's reach meets enemies.
#include <cstddef>
#include <memory>
#include <string>

#include "game/vocab/Enums.h"

namespace engine {
class AnimatorController;
class Engine;
}  // namespace engine
class PrefabStorage;

class EnemyModels {
 public:
  // Punch flashes made ready with the storage: an arena's first blows build nothing.
  static constexpr size_t kPrewarmedPunches = 8;
  static constexpr int kLayerEnemy = 12;
  static constexpr int kLayerEnemyBullet = 13;
  // Zones that only the crowd's heart, its monsters and enemies need to meet (wake-up zones,
  // enemy walls, deadly trap parts, blast zones, pick-ups): bullets fly through them unseen.
  static constexpr int kLayerZone = 14;
  static constexpr int kLayerPetReach = 15;  // a pet's reach meets enemies only
  static constexpr float kScale = 0.1f;      // a person is ~1.1 model units tall
  static constexpr float kBossScale = 0.2f;
  static constexpr float kAimAhead = 1.2f;  // a shooter's aim point, world units ahead

  static std::string EnemyPath(TypeEnemy type);
  // Registers every template above (again: replaces them) and sets the physics layers.
  static void Register(engine::Engine& e);
  // Fills the storage's punch effect and the two alternative enemy controllers.
  static void FillStorage(engine::Engine& e, PrefabStorage& storage);
};
