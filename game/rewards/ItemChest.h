#pragma once
// One chest of the chest room: closed until a key opens it, then what it held.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/data/RewardEndGame.h"

namespace engine {
class GameObject;
namespace ui { class Button; class Image; class Text; }
}  // namespace engine
class PopupChestKey;

class ItemChest : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Button> btnChest;
  engine::Ref<engine::ui::Image> imgIconReward;
  engine::Ref<engine::GameObject> objRewardCoin;
  engine::Ref<engine::ui::Text> txtAmountCoin;
  engine::Ref<PopupChestKey> popupChestKey;
  RewardEndGame reward;

  void Start() override;
  void Init(PopupChestKey* popup, const RewardEndGame& reward);
  void OnClickBtnChest();
};
