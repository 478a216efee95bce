#pragma once
// A single gate across the road. Init colours and labels it; every frame it slides along its
// local x when it has a speed; the first physics step the crowd's "Heart" collider spends in
// its trigger uses it once: the body vanishes and the crowd's power, size or attack speed
// changes. Sits on the object that carries the gate's trigger collider.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/vocab/Enums.h"

namespace engine {
class ParticleSystem;
class WorldText;
class Renderer;
}  // namespace engine

class OneDoorManager : public engine::Behaviour {
 public:
  static constexpr float kSlideReach = 0.092f;  // turn-back distance either side of x
  static constexpr float kBalanceReach = 0.12f;  // eased mode aims past the turn-back point

  engine::Ref<engine::ParticleSystem> psGlow;
  engine::Ref<engine::ParticleSystem> psDust;
  engine::Ref<engine::WorldText> textNum;
  engine::Ref<engine::WorldText> textType;
  int32_t a = 1;
  char16_t b = u'+';
  TypeDoor type = TypeDoor::MONSTER;
  float x = 0.0f;
  bool p = false;  // sliding towards smaller x
  float leftRightSpeed = 0.0f;  // negative: start towards smaller x; 0: fixed
  bool isBalance = false;
  bool isTouch = false;
  engine::Ref<engine::GameObject> go;  // the face, hidden once used
  // The gate's panel, tinted with its glow colour (the look is the game's own choice).
  engine::Ref<engine::Renderer> panel;

  // Colours, texts and the sliding centre; runs on every lobby entry.
  void Init();
  // Uses the gate once (what a "Heart" contact does); later calls do nothing.
  void Use();

  void Update() override;
  void OnTriggerStay(engine::Collider& other) override;
};
