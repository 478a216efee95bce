#include "game/data/Profile.h"

#include <limits>

#include "game/data/PlayerDataManager.h"
#include "game/kit/Helper.h"
#include "game/vocab/Saturating.h"

Profile::Profile(PlayerDataManager& data) : data_(data) {
  if (!data_.GetUnlockSkin(TypeEquipment::SKILL, 0)) data_.SetUnlockSkin(TypeEquipment::SKILL, 0);
  if (data_.GetIdEquipSkin(TypeEquipment::SKILL) == -1) data_.SetIdEquipSkin(TypeEquipment::SKILL, 0);
  // The wallet's entries exist from the first start: the first coin or key of a run changes an
  // entry and adds none.
  constexpr int kAbsent = std::numeric_limits<int>::min();
  if (data_.GetInt(Helper::GOLD, kAbsent) == kAbsent) data_.SetGold(0);
  if (data_.GetInt(Helper::KEY, kAbsent) == kAbsent) data_.SetKey(0);
}

int Profile::GetGold() const { return data_.GetGold(); }

void Profile::AddGold(int goldBonus, std::string_view _analytic) {
  data_.SetGold(Saturating::Add(data_.GetGold(), goldBonus));
  // Subscribers get the requested change, even if the balance saturated.
  if (goldChanged.HasSubscribers()) goldChanged.Invoke(goldBonus, _analytic);
  if (data_.actionUITop.HasSubscribers()) data_.actionUITop.Invoke(TypeItem::Coin);
}

int Profile::GetKey() const { return data_.GetKey(); }

void Profile::AddKey(int amount, std::string_view) {
  const int before = data_.GetKey();
  data_.SetKey(Saturating::Add(before, amount));
  // Every change, in or out: the counters follow the save, not only a single key picked up.
  if (data_.GetKey() != before && data_.actionUITop.HasSubscribers()) data_.actionUITop.Invoke(TypeItem::Key);
}

int Profile::GetNumberPlay() const { return data_.GetNumberPlay(); }
void Profile::SetNumberPlay(int num) { data_.SetNumberPlay(num); }
