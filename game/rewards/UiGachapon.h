#pragma once
// The gachapon, a panel of the shop: 2500 coins or a video roll a capsule machine for 4.5 s and
// give one of its prizes (never the same twice in a row; an owned prize is worn again). The
// prize is given when the roll starts, before the coins are taken; both roll buttons wait for
// the claim; without a valid table nothing rolls and nothing is taken. The "Not enough coins"
// notice stands for kNoticeSeconds (a new refusal starts it again) and goes with a roll, the
// panel's closing or the shop's.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"
#include "game/rewards/GachaData.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class UiGachapon : public engine::Behaviour {
 public:
  static constexpr float GACHATIME = 4.5f;
  static constexpr int GOLD_PRICE = 2500;
  static constexpr float kNoticeSeconds = 1.5f;
  static constexpr int kCapsules = 20;  // shown in the roll; the deck must fill them

  engine::Ref<engine::ui::Button> btnGacha, btnGachaShop, btnGachaByVid, btnGachaByGold, btnClose, btnClaim;
  engine::Ref<engine::GameObject> panelGacha, objDontEnoughCoin, panelGachaRoll, panelReward, objShop;
  std::vector<engine::Ref<engine::ui::Image>> listImage;   // the capsules' prize icons
  std::vector<engine::Ref<engine::ui::Image>> listHolder;  // the capsules' shells
  std::vector<engine::ui::SpriteRef> listIcon;             // by reward id
  std::vector<engine::ui::SpriteRef> listIconHolder;       // 0 shell, 1 special shell, 2 pack, 3 special pack
  engine::Ref<engine::ui::Image> iconReward, packReward;
  engine::Ref<engine::ui::Text> txtRewardName;  // the prize's name on the reward panel
  GachaData dataGachapon;
  int rewardPosition = 17;
  int specialIndex = 0;
  int rewardId = 0;

  void Start() override;
  void OnDisable() override;
  bool Playable() const;
  void OnClickBtnGacha();
  void OnClickBtnClose();
  void OnClickBtnGachaByVid();
  void OnClickBtnGachaByGold();
  void OnClickBtnClaim();
  void DisableEnoughCoin();
  void OnReward(int x);
  void SetUpReward();

 private:
  engine::Routine Roll();
  engine::Routine HideNoticeLater(int generation);
  int noticeGeneration_ = 0;
  void SetRollButtons(bool on);
  bool rolling_ = false;
};
