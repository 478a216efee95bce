/*
 * Offers two boosts for a video, or none, and leads all three choices to StartInGame. The boost
 * buttons only request a video; the boost itself is applied in the reward callback, which may run
 * much later.
 */
#include "game/screens/UIChooseEnterIngame.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "game/audio/SoundManager.h"
#include "game/crowd/CharacterManager.h"
#include "game/crowd/PlayerController.h"
#include "game/kit/GameContext.h"

namespace {
// Null when there is no player controller or it has no crowd.
CharacterManager* Crowd() {
  PlayerController* pc = PlayerController::Ins();
  return pc ? pc->characterManager.Get() : nullptr;
}
void Sound(engine::Engine& e) {
  if (SoundManager* s = SoundManager::Instance(e)) s->PlaySoundButton();
}
}  // namespace

void UIChooseEnterIngame::Start() {
  if (auto* b = btnFireRate.Get()) b->onClick.AddListener([this] { OnClickFireRate(); });
  if (auto* b = btnDamage.Get()) b->onClick.AddListener([this] { OnClickDamage(); });
  if (auto* b = btnClose.Get()) b->onClick.AddListener([this] { OnClickClose(); });
}

void UIChooseEnterIngame::OnClickFireRate() {
  Sound(engine());
  if (GameContext* gm = GameContext::Current())
    gm->AddAdsReward(
        [self = engine::Ref<UIChooseEnterIngame>(this)] {
          // The callback holds a Ref instead of a bare this, so a reward that finds no screen ends
          // here.
          UIChooseEnterIngame* s = self.Get();
          if (!s || !s->IsShow()) return;
          // The boost is set before the level starts; without a crowd it is skipped and the level
          // still starts.
          if (CharacterManager* cm = Crowd()) cm->AddX2SpeedAttack(2);
          s->StartInGame();
        },
        "MONSTER_FIRE_RATE");
}

void UIChooseEnterIngame::OnClickDamage() {
  Sound(engine());
  if (GameContext* gm = GameContext::Current())
    gm->AddAdsReward(
        [self = engine::Ref<UIChooseEnterIngame>(this)] {
          UIChooseEnterIngame* s = self.Get();
          if (!s || !s->IsShow()) return;
          if (CharacterManager* cm = Crowd()) cm->numDamageNow = 20;
          s->StartInGame();
        },
        "MONSTER_DAMAGE");
}

void UIChooseEnterIngame::OnClickClose() {
  Sound(engine());
  StartInGame();
}

void UIChooseEnterIngame::StartInGame() {
  // Closing clears IsShow, so a second call, such as a close click after a paid boost, cannot
  // start the level twice.
  if (!IsShow()) return;
  if (GameContext* gm = GameContext::Current()) gm->StartCurrentLevel();
  Show(false, true);
}
