/*
 * Shows the crowd's power and animates its changes through one reusable tween. Init writes the
 * current power straight to the label, and SetTextCoin then counts from tmpCoin, which the tween
 * updates at each step, so Init should come first.
 */
#include "game/crowd/CharacterUI.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/WorldText.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "game/crowd/CharacterManager.h"

void CharacterUI::Init() {
  int power = characterManager ? characterManager->powerNow : 0;
  if (auto* t = textPowerNow.Get()) t->SetText(std::to_string(power));
  tmpCoin = power;
}

void CharacterUI::SetTextCoin(int value, bool isUp) {
  engine::WorldText* label = textPowerNow.Get();
  if (label) {
    engine::Transform* t = label->transform();
    engine::DOScale(t, 2.16f, 0.45f).OnComplete([t] { engine::DOScale(t, 1.8f, 0.05f); });
    label->color = isUp ? engine::Color(0, 1, 0, 1) : engine::Color(1, 0, 0, 1);
  }
  if (!tweenCoin.IsActive()) {
    engine::Ref<engine::WorldText> text = textPowerNow;
    // The setter looks the label up at each step, so tmpCoin keeps counting even when the label is
    // gone. Auto-kill is off because a finished tween has to survive for the next Restart.
    tweenCoin = engine().GetSystem<engine::TweenManager>()
                    .To(this, [this] { return tmpCoin; },
                        [this, text](int v) {
                          tmpCoin = v;
                          if (auto* l = text.Get()) l->SetText(std::to_string(v));
                        },
                        value, kCountSeconds)
                    .SetAutoKill(false)
                    .OnComplete([text] {
                      if (auto* l = text.Get()) l->color = engine::Color(1, 1, 1, 1);
                    });
  }
  // Starting from the shown value lets a new change interrupt a running count: at 130 on the way
  // to 160, a call with 110 counts down from 130.
  tweenCoin.ChangeStartValue(tmpCoin).ChangeEndValue(value);
  tweenCoin.Restart();
}

void CharacterUI::EnterIngame() {
  if (engine::Transform* t = imgPower.Get()) {
    engine::DOLocalMove(t, {0, 0.125f, 0.042f}, 1.5f);
    engine::DOScale(t, engine::Vector3(0.00023f, 0.00023f, 1.0f), 1.5f);
  }
}
