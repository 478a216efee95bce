/*
 * Runs the lose panel: showing it names the cause of the loss and starts a timer whose bar also
 * limits how long the skip button stays. Retry and the rewarded skip both end in loading a level,
 * and acted_, cleared on each showing, lets one of them through. The skip happens when the video's
 * reward callback arrives, not on the click.
 */
#include "game/screens/UiLose.h"
#include "engine/ui/LocalizedText.h"

#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdManager.h"
#include "game/audio/SoundManager.h"
#include "game/crowd/CharacterManager.h"
#include "game/crowd/CharacterUI.h"
#include "game/crowd/PlayerController.h"
#include "game/kit/Constants.h"
#include "game/kit/GameContext.h"
#include "game/kit/Helper.h"
#include "game/screens/PopupDialogCanvas.h"

void UiLose::Start() {
  if (auto* b = btnRetry.Get()) b->onClick.AddListener([this] { OnClickBtnRetry(); });
  if (auto* b = btnSkipLevel.Get()) b->onClick.AddListener([this] { OnClickBtnRevive(); });
}

void UiLose::Show(bool isShown, bool isHideMain) {
  UICanvas::Show(isShown, isHideMain);
  if (!isShown) return;
  acted_ = false;
  PlayerController* pc = PlayerController::Ins();
  if (engine::ui::Text* t = txtCause.Get()) {
    CharacterManager* cm = pc ? pc->characterManager.Get() : nullptr;
    engine::ui::LocalizedText::Set(t, CauseText(cm ? static_cast<int>(cm->lastLoss) : 0));
  }
  // The crowd's number is drawn in the world, under the canvas: it would float over the panel.
  // The next level's start shows it again.
  if (CharacterUI* label = pc ? pc->characterUI.Get() : nullptr)
    if (engine::Transform* p = label->imgPower.Get()) p->gameObject()->SetActive(false);
  // A timer left from an earlier showing would go on writing the same fill and would hide the skip
  // button too early in this one.
  tween.Kill();
  if (auto* b = btnSkipLevel.Get()) b->gameObject()->SetActive(true);
  engine::ui::Image* fill = imgSkipLevelBg.Get();
  if (!fill) return;
  fill->SetFillAmount(0.0f);
  // The linear ease makes the fill the share of time used: with 10 s to choose, 0.4 means 4 s have
  // gone.
  tween = engine()
              .GetSystem<engine::TweenManager>()
              .To(
                  fill, [fill] { return fill->fillAmount(); }, [fill](float v) { fill->SetFillAmount(v); }, 1.0f, Constants::REVIVE_CHOOSING_TIME)
              .SetEase(engine::Ease::Linear)
              .OnComplete([self = engine::Ref<UiLose>(this)] {
                if (UiLose* l = self.Get())
                  if (auto* b = l->btnSkipLevel.Get()) b->gameObject()->SetActive(false);
              });
}

// Returns a text key, not the text itself. A loss without a case of its own gets the general line.
const char* UiLose::CauseText(int loss) {
  switch (static_cast<CharacterManager::Loss>(loss)) {
    case CharacterManager::Loss::Trap: return "lose.trap";
    case CharacterManager::Loss::Enemy: return "lose.enemy";
    case CharacterManager::Loss::Shooter: return "lose.shooter";
    case CharacterManager::Loss::Gate: return "lose.gate";
    default: return "lose.out";
  }
}

void UiLose::OnClickBtnRetry() {
  if (acted_) return;
  // Set before anything else, so a second tap or a late reward cannot load a level again.
  acted_ = true;
  OnBackPressed();
  if (GameContext* gm = GameContext::Current()) {
    gm->ShowInterAdsEndGame("end_game_lose");
    gm->LoadLevel();
  }
  if (SoundManager* s = SoundManager::Instance(engine())) s->PlaySoundButton();
}

void UiLose::OnClickBtnRevive() {
  // A full bar means the time is up, so the press is ignored even if the button has not yet gone.
  // The click leaves acted_ alone: if no video plays, retry still works.
  if (engine::ui::Image* fill = imgSkipLevelBg.Get(); fill && fill->fillAmount() == 1.0f) return;
  RewardAdStatus status = RewardAdStatus::NoVideoNoInterstitialReward;
  if (AdManager* ads = AdManager::Instance())
    status = static_cast<RewardAdStatus>(ads->ShowAdsReward(
        [self = engine::Ref<UiLose>(this)](int) {
          if (UiLose* l = self.Get()) l->OnReward(1);
        },
        Helper::video_reward_revive, true));
  // Without an ad manager the initial status is the one reported.
  PopupDialogCanvas::ShowAdStatus(engine(), status);
  if (SoundManager* s = SoundManager::Instance(engine())) s->PlaySoundButton();
}

void UiLose::OnReward(int x) {
  if (x <= 0 && !IsShow()) return;
  if (acted_ || !IsShow()) return;
  acted_ = true;
  if (GameContext* gm = GameContext::Current()) {
    // LoadLevel() takes no level number, so the level has to be raised before the call.
    gm->IncreaseLevel();
    gm->LoadLevel();
  }
  OnBackPressed();
}
