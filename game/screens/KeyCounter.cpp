/*
 * Writes the profile's key count into a label, once at Start and again whenever the player data
 * announces a change of keys. The subscription made in Start is given back in OnDestroy.
 */
#include "game/screens/KeyCounter.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/Profile.h"
#include "game/kit/GameContext.h"

void KeyCounter::Start() {
  GameContext* gm = GameContext::Current();
  PlayerDataManager* data = gm ? gm->GetPlayerDataManager() : nullptr;
  if (!data) return;
  // The callback holds a Ref rather than a bare pointer, so a notice that outlives the counter
  // finds nothing to refresh.
  subscription_ = data->actionUITop.Subscribe([self = engine::Ref<KeyCounter>(this)](TypeItem type) {
    if (KeyCounter* k = self.Get(); k && type == TypeItem::Key) k->Refresh();
  });
  Refresh();
}

void KeyCounter::OnDestroy() {
  if (GameContext* gm = GameContext::Current())
    if (PlayerDataManager* data = gm->GetPlayerDataManager(); data && subscription_) data->actionUITop.Unsubscribe(subscription_);
}

void KeyCounter::Refresh() {
  GameContext* gm = GameContext::Current();
  if (auto* t = txtKey.Get(); t && gm && gm->GetProfile()) t->SetText(std::to_string(gm->GetProfile()->GetKey()));
}
