#pragma once
// The top bar's coin counter: follows the wallet through its change notification. In a run the
// key counter tucks under the coin counter at the right, so the middle of the bar, where the
// road's far gates come into sight, stays clear.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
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
  // The key counter's group and where it stands in the lobby and in a run.
  engine::Ref<engine::Transform> transKeys;
  engine::Vector2 keysLobbyPosition{0, 0}, keysRunPosition{0, 0};

  void Start() override;
  void OnDestroy() override;
  int ShownCoins() const { return tmpCoin; }
  // The lobby's layout (wide) or a run's (counters at the right).
  void SetRunLayout(bool inRun);
  bool runLayout() const { return runLayout_; }

 private:
  void OnWallet(int type);
  engine::Tween tweenCoin;
  int tmpCoin = 0;
  bool runLayout_ = false;
  uint64_t subscription_ = 0;
};
