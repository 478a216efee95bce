#pragma once
// The crowd's floating power label.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
namespace ui { class Text; }
}
class CharacterManager;

class CharacterUI : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Text> textPowerNow;
  engine::Ref<engine::Transform> imgPower;
  engine::Ref<CharacterManager> characterManager;
  int tmpCoin = 0;

  void Init();
  // Counts the label from the shown value to `_coinBefore` in 0.7 s, green when up, red when down.
  void SetTextCoin(int _coinBefore, bool isUp);
  void EnterIngame();

 private:
  engine::Tween tweenCoin;
};
