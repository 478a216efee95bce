#pragma once
// One segment's prize on the wheel: its icon and coins, kept upright while the wheel turns.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/data/DataLuckyWheel.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class RewardLuckyWheel : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Image> iconReward;
  engine::Ref<engine::ui::Text> txtNumberCoin;

  void Init(const DataRewardLuckyWheel& row);
  void LateUpdate() override;
};
