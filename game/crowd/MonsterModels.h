#pragma once
// The crowd's 23 monster models (model index 0..22 of the crowd's model table), the
// bystanders, the monsters' bullets, the bullet container and the bullet-eating wall, all
// built from primitives and registered as resource templates:
//   "Monster/<k>"  crowd monster of model k (tag "Monster")
//   "People", "People/<k>"  a bystander of model 0 / k (tag "People"; joins when touched)
//   "Crowd/Bullet/<tier>"  the bullet models of tier 0..3 fire (model k: tier k / 6); the
//                          monsters of one engine share a pool of parked bullets per tier
//   "Crowd/BulletHit"  impact burst of a bullet
//   "Crowd/BulletEmpty"  an empty bullet container
//   "Crowd/WallDeleteBullet"  the wall that eats bullets, 1.5 units ahead of the crowd root
//
// Models grow with the index: size, colour, number of eyes, horns, back spikes, teeth, and a
// crown on the last. Each has an animator on the monster contract: bools "isRun", "isWin",
// float "speedAttack"; layer 0 idle / run / win; layer 1 "Attack" (weight 0 at start) loops an
// arm swing that sends "OnAttackFrame" once per loop at (1 + speedAttack) times the base rate
// of kAttackSeconds per loop.
//
// Physics layers (set on the engine's PhysicsWorld by Register): crowd monsters meet neither
// each other nor bullets; bullets do not meet each other; ragdoll parts meet nothing (they
// only land on the ground).
#include <cstddef>
#include <string>

#include "game/crowd/CharacterConfig.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine
class MonsterManager;

class MonsterModels {
 public:
  static constexpr int kCount = 23;
  static constexpr int kHeldItems = 6;  // accessory (PET) ids 0..5
  static constexpr int kBulletTiers = 4;
  static constexpr float kAttackSeconds = 0.5f;
  static constexpr float kWallAhead = 1.5f;
  // What a full crowd keeps out at twice the base fire rate, with room: 49 monsters, four shots
  // a second each, 1.2 s from the muzzle to the wall; a hit's burst lasts 0.6 s.
  static constexpr size_t kBulletsInFlight = 256;
  static constexpr size_t kHitsAtOnce = 128;
  static constexpr size_t kBulletsOfLaterTiers = 32;

  static constexpr int kLayerMonster = 8;
  static constexpr int kLayerPeople = 9;
  static constexpr int kLayerBullet = 10;
  static constexpr int kLayerRagdoll = 11;

  // The power range [down, up) model k stands for (the crowd's model index table); the last
  // model's range has no upper end.
  static int PowerLimitDown(int model);
  static int PowerLimitUp(int model);
  // Uniform scale of model k's root: 0.042 for model 0 up to 0.088 for model 22.
  static float ModelScale(int model);
  static std::string MonsterPath(int model);
  static std::string PeoplePath(int model);

  // Registers every template above (again: replaces them) and sets the physics layers.
  static void Register(engine::Engine& e);
  // Turns a monster built here into model k where it stands, making and destroying nothing:
  // its parts, size, power range, bullets, sounds and spawn effect become model k's and its
  // animator starts over. Its place, power, slot, held item and physics bodies stay. False
  // when the monster was not built here (it has no rig). spreadParts: the mesh parts, which
  // only show, are put on within the next frames (MonsterDresser), all else at once.
  static bool ChangeModel(MonsterManager& m, int model, bool spreadParts = false);
  // Puts on the mesh parts a spread change left waiting; false when none were waiting. What
  // reads the parts (the dead look) calls it first.
  static bool FinishDress(MonsterManager& m);
  // Parks kBulletsInFlight bullets of the tier of `m` (a monster built here), kBulletsOfLaterTiers
  // of each tier above and kHitsAtOnce hit bursts in the pools it shares with its engine, so
  // that no shot builds anything.
  static void PrebuildShots(const MonsterManager& m);
  // The crowd's model table: config.monsters = the 23 "Monster/<k>" templates (registered
  // first when missing).
  static void FillConfig(engine::Engine& e, CharacterConfig& config);
};
