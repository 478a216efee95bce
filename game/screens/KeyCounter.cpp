#include "game/screens/KeyCounter.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/Profile.h"
#include "game/control/GameManager.h"

void KeyCounter::Start() {
  GameManager* gm = GameManager::Instance();
  PlayerDataManager* data = gm ? gm->GetPlayerDataManager() : nullptr;
  if (!data) return;
  subscription_ = data->actionUITop.Subscribe([self = engine::Ref<KeyCounter>(this)](TypeItem type) {
    if (KeyCounter* k = self.Get(); k && type == TypeItem::Key) k->Refresh();
  });
  Refresh();
}

void KeyCounter::OnDestroy() {
  if (GameManager* gm = GameManager::Instance())
    if (PlayerDataManager* data = gm->GetPlayerDataManager(); data && subscription_) data->actionUITop.Unsubscribe(subscription_);
}

void KeyCounter::Refresh() {
  GameManager* gm = GameManager::Instance();
  if (auto* t = txtKey.Get(); t && gm && gm->GetProfile()) t->SetText(std::to_string(gm->GetProfile()->GetKey()));
}
