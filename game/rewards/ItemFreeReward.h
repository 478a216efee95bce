#pragma once
// A free-reward milestone on the wheel's bar of 20 spins: the item given once the player has
// spun that many times (any spin counts). Reached and not owned, it is given with the claim
// popup; the marker stands on the bar at its spin count (the bar's end beyond 20).
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"
#include "game/data/RewardEndGame.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class ItemFreeReward : public engine::Behaviour {
 public:
  static constexpr float WidthBar = 630.0f;
  static constexpr int kBarSpins = 20;
  engine::Ref<engine::ui::Image> icon, imgBg;
  engine::Ref<engine::ui::Text> txtNumberSpin;
  std::vector<engine::ui::SpriteRef> listSprBg;  // [0] given or owned, [1] still to earn

  void Init(const RewardEndGame& data);
};
