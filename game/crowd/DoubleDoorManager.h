#pragma once
// One gate of a pair. When the crowd's "Heart" collider enters it while the pair latch
// (PlayerController::isTouchHeart) is clear, it applies its change, sets the latch, plays the
// sink animation and hides the pair (goDestroy). The latch stays set until the crowd passes the
// pair's "ReturnNormal" zone, so the other gate of this pair (and the next pair before that
// zone) does nothing. Sits on the object that carries the gate's trigger collider.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/vocab/Enums.h"

namespace engine {
class BoxCollider;
class ParticleSystem;
class Renderer;
class TweenAnimation;
class WorldText;
}  // namespace engine

class DoubleDoorManager : public engine::Behaviour {
 public:
  engine::Ref<engine::ParticleSystem> psGlow;
  engine::Ref<engine::ParticleSystem> psDust;
  engine::Ref<engine::WorldText> textNum;
  engine::Ref<engine::WorldText> textType;
  int32_t a = 1;
  char16_t b = u'+';
  TypeDoor type = TypeDoor::MONSTER;
  engine::Ref<engine::TweenAnimation> DoMoveDownDoor;
  engine::Ref<engine::GameObject> goDestroy;
  // This gate's own trigger, removed when it is used.
  engine::Ref<engine::BoxCollider> boxCollider;
  engine::Ref<engine::Renderer> panel;

  void Init();
  // What a "Heart" entry does; nothing while the pair latch is set.
  void Use();

  void OnTriggerEnter(engine::Collider& other) override;
};
