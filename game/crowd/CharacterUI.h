#pragma once
// The crowd's floating power label: `imgPower` holds it above the crowd, `textPowerNow` shows
// the bare number of hours and counts to each new value.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class WorldText;
}
class CharacterManager;

class CharacterUI : public engine::Behaviour {
 public:
  static constexpr float kCountSeconds = 0.7f;

  engine::Ref<engine::WorldText> textPowerNow;
  engine::Ref<engine::Transform> imgPower;
  engine::Ref<CharacterManager> characterManager;
  int tmpCoin = 0;  // the value the label shows now

  void Init();
  // Counts the label from the shown value to `_coinBefore` in 0.7 s, green when up, red when
  // down, white once it arrives; the text pops to 2.16 and settles at 1.8.
  void SetTextCoin(int _coinBefore, bool isUp);
  void EnterIngame();

 private:
  engine::Tween tweenCoin;  // made on first use and kept
};
