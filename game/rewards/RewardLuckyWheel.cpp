/*
 * Draws one wheel segment from its table row and keeps it upright. Init picks between an item's
 * icon and a coin with an amount by asking the player's data what is owned, so it must run again
 * after an unlock for the segment to change.
 */
#include "game/rewards/RewardLuckyWheel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/PlayerDataManager.h"
#include "game/kit/GameContext.h"

void RewardLuckyWheel::Init(const DataRewardLuckyWheel& row) {
  GameContext* gm = GameContext::Current();
  PlayerDataManager* data = gm ? gm->GetPlayerDataManager() : nullptr;
  // Without the player's data or icons the segment keeps what it showed before.
  if (!data || !data->DataTexture) return;
  const DataTexture& icons = *data->DataTexture;
  engine::ui::Image* icon = iconReward.Get();
  engine::ui::Text* text = txtNumberCoin.Get();
  auto coins = [&](const engine::ui::SpriteRef& sprite, int amount) {
    if (icon) icon->sprite = sprite;
    if (text) {
      text->SetText(std::to_string(amount));
      text->gameObject()->SetActive(true);
    }
  };
  // The number is switched off here and on in coins, so a segment can go from one form to the
  // other on a later Init.
  auto item = [&](const engine::ui::SpriteRef& sprite) {
    if (icon) icon->sprite = sprite;
    if (text) text->gameObject()->SetActive(false);
  };
  switch (row.Type) {
    case TypeGift::GOLD: coins(icons.IconCoinLuckyWheel, row.Amount); break;
    case TypeGift::HAT:
      // A hat with coinReplace 500 shows its own icon and no number until it is owned, then a coin
      // and 500.
      if (data->GetUnlockSkin(TypeEquipment::HAT, row.IdType))
        coins(icons.IconCoinLuckyWheel, row.NumberCoinReplace);
      else
        item(icons.GetIconHat(row.IdType));
      break;
    case TypeGift::SKIN:
      if (data->GetUnlockSkin(TypeEquipment::SKIN, row.IdType))
        coins(icons.IconCoin, row.NumberCoinReplace);
      else
        item(icons.GetIconSkin(row.IdType));
      break;
    case TypeGift::PET:
      if (data->GetUnlockSkin(TypeEquipment::PET, row.IdType))
        coins(icons.IconCoin, row.NumberCoinReplace);
      else
        item(icons.GetIconPet(row.IdType));
      break;
    default: break;
  }
}

void RewardLuckyWheel::LateUpdate() {
  // Upright however the wheel stands.
  if (auto* i = iconReward.Get()) i->transform()->SetRotation(engine::Quaternion(1, 0, 0, 0));
  if (auto* t = txtNumberCoin.Get()) t->transform()->SetRotation(engine::Quaternion(1, 0, 0, 0));
}
