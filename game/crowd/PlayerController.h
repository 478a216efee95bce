#pragma once
// The crowd root of a level: references every component of the crowd. Ins() is the crowd
// of the current level, set on every lobby entry.
//
// Frame of the root: the path follower faces it along the path and rolls it by 90 degrees,
// so that its local y points to the crowd's left; the steering child moves along that y. The
// crowd container under the steering object turns back upright (x right, y up, z forward).
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/crowd/CharacterConfig.h"

namespace engine {
class Engine;
class PathFollower;
class SplinePath;
}  // namespace engine

class CharacterMovement;
class CharacterEvent;
class CharacterManager;
class CharacterUI;
class MapManager;
class EndgameManager;
class PetController;
class PetNew;

class PlayerController : public engine::Behaviour {
 public:
  static PlayerController* Ins() { return ins_.Get(); }
  static void SetIns(PlayerController* p) { ins_ = engine::Ref<PlayerController>(p); }

  // Builds a crowd root "Player" at the start of `path` (world positions; none: it stays at
  // the origin) with the path follower stopped, the manager, the power label, the steering
  // object, the crowd container, the central "Heart" trigger (it carries CharacterEvent), the
  // bullet container and the bullet-eating wall (from "Crowd/BulletEmpty" and
  // "Crowd/WallDeleteBullet" when registered) and the pet point, all wired. The map, arena and
  // model table are the caller's to set.
  static PlayerController* Assemble(engine::Engine& e, std::shared_ptr<const engine::SplinePath> path);

  bool isTouchHeart = false;
  engine::Ref<CharacterMovement> characterMovement;
  engine::Ref<CharacterEvent> characterEvent;
  engine::Ref<CharacterManager> characterManager;
  CharacterConfig characterConfig;
  engine::Ref<CharacterUI> characterUI;
  engine::Ref<MapManager> mapManager;
  engine::Ref<engine::PathFollower> pathFollower;
  engine::Ref<EndgameManager> endgameManager;
  engine::Ref<engine::Transform> pointPetFollow;
  int numPetNow = -1;
  engine::Ref<PetController> petController;

  // Shows the pet of the equipped HAT id under the level's object, following pointPetFollow:
  // -1 (or an id without a template) removes the pet, the same id keeps the one shown.
  void InitPet();
  // A pet picked up on the road replaces the shown one for this run; numPetNow is unchanged,
  // so the next lobby shows the equipped pet again.
  void InitPetOnRoad(PetNew* petNew);
  void ShakeCamera() {}

 private:
  static inline engine::Ref<PlayerController> ins_;
};
