#include "game/rewards/UITimeTravel.h"
#include "engine/ui/LocalizedText.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/crowd/CharacterManager.h"
#include "game/crowd/MonsterModels.h"
#include "game/crowd/PlayerController.h"
#include "game/data/PlayerDataManager.h"
#include "game/kit/GameContext.h"
#include "game/kit/Helper.h"

void UITimeTravel::Start() {
  if (auto* b = btnGetMonster.Get()) b->onClick.AddListener([this] { OnClickBtnGetMonster(); });
  if (auto* b = btnBack.Get()) b->onClick.AddListener([this] { OnClickBtnBack(); });
}

bool UITimeTravel::Init() {
  PlayerController* pc = PlayerController::Ins();
  CharacterManager* cm = pc ? pc->characterManager.Get() : nullptr;
  GameContext* gm = GameContext::Current();
  PlayerDataManager* data = gm ? gm->GetPlayerDataManager() : nullptr;
  const int models = pc ? static_cast<int>(pc->characterConfig.monsters.size()) : 0;
  if (!cm || !data || cm->numMonsterNow + 1 >= std::min(models, MonsterModels::kCount)) {
    Show(false, false);  // no next model: nothing to offer
    return false;
  }
  numMonsterAfter = cm->numMonsterNow + 1;
  numPowerAfter = MonsterModels::PowerLimitDown(numMonsterAfter);
  if (auto* i = imgIconMonster.Get(); i && data->DataTexture) i->sprite = data->DataTexture->GetIconMonster(numMonsterAfter);
  if (auto* t = txtPowerNow.Get()) engine::ui::LocalizedText::Set(t, "travel.hours", {{"n", cm->powerNow}});
  if (auto* t = txtPowerAfter.Get()) t->SetText(std::to_string(numPowerAfter));
  return true;
}

void UITimeTravel::OnClickBtnGetMonster() {
  if (SoundManager* s = SoundManager::Instance(engine())) s->PlaySoundButton();
  if (GameContext* gm = GameContext::Current())
    gm->AddAdsReward(
        [self = engine::Ref<UITimeTravel>(this)] {
          if (UITimeTravel* t = self.Get()) t->OnRewardVideo();
        },
        Helper::video_time_travel);
}

void UITimeTravel::OnRewardVideo() {
  GameContext* gm = GameContext::Current();
  PlayerDataManager* data = gm ? gm->GetPlayerDataManager() : nullptr;
  PlayerController* pc = PlayerController::Ins();
  CharacterManager* cm = pc ? pc->characterManager.Get() : nullptr;
  if (!data || !IsShow()) return;
  data->SetPowerNow(numPowerAfter);
  OnBackPressed();
  if (cm) {
    cm->DestroyAllMonster();
    cm->Init();
  }
}

void UITimeTravel::OnClickBtnBack() {
  if (SoundManager* s = SoundManager::Instance(engine())) s->PlaySoundButton();
  OnBackPressed();
}
