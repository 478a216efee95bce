#pragma once
// An enemy's health bar, above its head: it turns to the camera and its fill slides towards
// the health left (at most 3 fill units a second), and it hides once the fill is 0. The fill
// (imgHeart) is a pivot at the bar's left end whose x scale is the fill amount.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class ZombieManager;

class ZombieUI : public engine::Behaviour {
 public:
  static constexpr float kFillPerSecond = 3.0f;

  engine::Ref<engine::Transform> imgHeart;
  engine::Ref<::ZombieManager> ZombieManager;
  float numHeartOrigin = 0.0f;
  float fillAmount = 1.0f;

  void Start() override;
  // Every physics step while in game (the arena controller calls it).
  void UpdateEndgame();
  // The fill the bar slides to: health over starting health, within 0..1 (0 without a start).
  float TargetFill() const;

 private:
  bool haveOrigin_ = false;
};
