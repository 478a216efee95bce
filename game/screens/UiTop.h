/*
 * Holds the count-up's state between wallet changes: one reusable tween, the figure it has reached
 * and the subscription that drives it.
 */
#pragma once
// The top bar's coin counter: follows the wallet through its change notification.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
namespace ui { class Button; }
namespace ui { class Text; }
class Transform;
}

class UiTop : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Text> txtGold;
  engine::Ref<engine::ui::Button> btnSetting;
  engine::Ref<engine::Transform> transCoin;
  engine::Ref<engine::GameObject> objKey;

  void Start() override;
  void OnDestroy() override;
  int ShownCoins() const { return tmpCoin; }

 private:
  void OnWallet(int type);
  engine::Tween tweenCoin;
  // The figure on the label, which trails the wallet while counting.
  int tmpCoin = 0;
  // 0 while not subscribed.
  uint64_t subscription_ = 0;
};
