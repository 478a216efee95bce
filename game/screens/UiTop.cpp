/*
 * Keeps the coin figure in step with the wallet by counting from the number on screen to the new
 * balance. Start() subscribes to wallet changes and takes the first balance without animation;
 * OnWallet() then drives one reusable tween, with tmpCoin as the figure currently shown.
 * SetRunLayout() is called by the lobby and moves just the key group.
 */
#include "game/screens/UiTop.h"
#include "engine/lang/Strings.h"

#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/Profile.h"
#include "game/kit/GameContext.h"

void UiTop::Start() {
  if (auto* b = btnSetting.Get()) b->onClick.AddListener([] {});
  GameContext* gm = GameContext::Current();
  PlayerDataManager* data = gm ? gm->GetPlayerDataManager() : nullptr;
  if (!data) return;
  subscription_ = data->actionUITop.Subscribe([self = engine::Ref<UiTop>(this)](TypeItem type) {
    if (UiTop* t = self.Get()) t->OnWallet(static_cast<int>(type));
  });
  // The count-up starts from the balance shown, not from 0.
  tmpCoin = gm->GetProfile()->GetGold();
  if (auto* t = txtGold.Get()) t->SetText(engine().GetSystem<engine::Strings>().Number(tmpCoin));
}

void UiTop::SetRunLayout(bool inRun) {
  // Stored even when there is no key group to move, so runLayout() reports what was last asked
  // for.
  runLayout_ = inRun;
  if (engine::Transform* t = transKeys.Get())
    if (auto* rt = t->gameObject()->GetComponent<engine::ui::RectTransform>()) rt->SetAnchoredPosition(inRun ? keysRunPosition : keysLobbyPosition);
}

void UiTop::OnDestroy() {
  if (GameContext* gm = GameContext::Current())
    if (PlayerDataManager* data = gm->GetPlayerDataManager(); data && subscription_) data->actionUITop.Unsubscribe(subscription_);
}

void UiTop::OnWallet(int type) {
  if (type != static_cast<int>(TypeItem::Coin)) return;
  GameContext* gm = GameContext::Current();
  if (!gm) return;
  // The notification carries just the kind of item, so the balance is read from the profile.
  int coins = gm->GetProfile()->GetGold();
  engine::ui::Text* label = txtGold.Get();
  // Built on the first change and reused after that: with auto-kill off it stays active when
  // finished, and later changes merely retarget it.
  if (!tweenCoin.IsActive()) {
    tweenCoin = engine()
                    .GetSystem<engine::TweenManager>()
                    .To(
                        this, [this] { return tmpCoin; },
                        [this, label](int v) {
                          tmpCoin = v;
                          if (label) label->SetText(engine().GetSystem<engine::Strings>().Number(v));
                        },
                        coins, 0.3f)
                    .SetAutoKill(false)
                    .OnComplete([this, label] {
                      // The balance is read again at the end, because the closure outlives the
                      // change that created it.
                      if (GameContext* g = GameContext::Current()) tmpCoin = g->GetProfile()->GetGold();
                      if (label) label->SetText(engine().GetSystem<engine::Strings>().Number(tmpCoin));
                    });
  }
  // Starting from the shown figure keeps the count smooth: if 100 to 200 is interrupted at 150 by
  // a balance of 300, it goes on from 150 to 300.
  tweenCoin.ChangeStartValue(tmpCoin).ChangeEndValue(coins);
  tweenCoin.Restart();
  // A short pulse: the icon grows to 1.4, and the return to 1.0 starts when that is done.
  if (engine::Transform* icon = transCoin.Get()) engine::DOScale(icon, 1.4f, 0.1f).OnComplete([icon] { engine::DOScale(icon, 1.0f, 0.05f); });
}
