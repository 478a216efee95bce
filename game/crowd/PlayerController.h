#pragma once
// The crowd root of a level: references every component of the crowd. Ins() is the crowd
// of the current level, set on every lobby entry.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/crowd/CharacterConfig.h"

class CharacterMovement;
class CharacterEvent;
class CharacterManager;
class CharacterUI;
class MapManager;
class RoadFollower;
class EndgameManager;

class PlayerController : public engine::Behaviour {
 public:
  static PlayerController* Ins() { return ins_.Get(); }
  static void SetIns(PlayerController* p) { ins_ = engine::Ref<PlayerController>(p); }

  bool isTouchHeart = false;
  engine::Ref<CharacterMovement> characterMovement;
  engine::Ref<CharacterEvent> characterEvent;
  engine::Ref<CharacterManager> characterManager;
  CharacterConfig characterConfig;
  engine::Ref<CharacterUI> characterUI;
  engine::Ref<MapManager> mapManager;
  engine::Ref<RoadFollower> pathFollower;
  engine::Ref<EndgameManager> endgameManager;
  engine::Ref<engine::Transform> pointPetFollow;
  int numPetNow = -1;
  engine::Ref<engine::GameObject> pet;

  // Creates the equipped pet, when one is equipped and has a template.
  void InitPet();
  void ShakeCamera() {}

 private:
  static inline engine::Ref<PlayerController> ins_;
};
