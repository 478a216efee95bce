/*
 * Reads the JSON tables through the GameAssets service, gathering the complaints of the loaders in
 * one list that is logged once at the end.
 */
#include "game/boot/MainSceneTables.h"

#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/data/GameAssets.h"
#include "game/rewards/LuckyWheelTable.h"
#include "game/rewards/ShopCatalogueTable.h"
#include "game/rewards/UiGachapon.h"

MainSceneTables MainSceneTables::Load(engine::Engine& e) {
  MainSceneTables t;
  const GameAssets* assets = e.Service<GameAssets>();
  // The struct's member initialisers are the result here, and nothing is logged.
  if (!assets) return t;
  std::vector<std::string> errors;
  // Each assignment replaces the initialiser unconditionally, so a table's fallback after a failed
  // read has to come from its own loader's return value.
  t.rewardTrack = RewardTrackTable::Load(assets->Data("reward_track.json"), errors);
  t.dailyCoins = DailyRewardTable::Load(assets->Data("daily.json"), errors);
  t.missions = MissionTable::Load(assets->Data("missions.json"), errors);
  // Prizes and milestones share one file.
  auto wheel = LuckyWheelTable::LoadTable(assets->Data("wheel.json"), errors);
  t.wheelPrizes = std::move(wheel.segments);
  t.wheelMilestones = std::move(wheel.milestones);
  t.shop = ShopCatalogueTable::Load(assets->Data("shop.json"), errors);
  t.gachapon = GachaData::Load(assets->Data("gachapon.json"), UiGachapon::kCapsules, errors);
  t.notifications = DataNotification::Load(assets->Data("notifications.json"), errors);
  for (const std::string& m : errors) engine::Log::Error(m);
  return t;
}
