/*
 * Reads the main scene's reward, mission, shop and notification data from JSON into one
 * MainSceneTables value. The loaders append to one shared error list that is not looked at between
 * steps, so a file with errors does not keep the later ones from loading. The list is logged at
 * the end, in loading order.
 */
#include "game/art/MainSceneTables.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/JsonLimits.h"
#include "game/data/GameAssets.h"
#include "game/rewards/LuckyWheelTable.h"
#include "game/rewards/ShopCatalogueTable.h"
#include "game/rewards/UiGachapon.h"

MainSceneTables MainSceneTables::Load(engine::Engine& e) {
  MainSceneTables t;
  const GameAssets* assets = e.Service<GameAssets>();
  // Without the GameAssets service there are no paths to read, so the caller gets default tables
  // and nothing is logged.
  if (!assets) return t;
  std::vector<std::string> errors;
  t.rewardTrack = RewardTrackTable::Load(assets->Data("reward_track.json"), errors);
  t.dailyCoins = DailyRewardTable::Load(assets->Data("daily.json"), errors);
  t.missions = MissionTable::Load(assets->Data("missions.json"), errors);
  // Prizes and milestones share one file.
  if (const std::string text = LuckyWheelTable::Read(assets->Data("wheel.json"), errors); !text.empty()) {
    const std::string file = assets->Data("wheel.json").string();
    t.wheelPrizes = LuckyWheelTable::Parse(text, file, errors);
    t.wheelMilestones = LuckyWheelTable::ParseMilestones(text, file, errors);
  }
  t.shop = ShopCatalogueTable::Load(assets->Data("shop.json"), errors);
  t.gachapon = GachaData::Load(assets->Data("gachapon.json"), UiGachapon::kCapsules, errors);
  std::string text, why;
  // The read is capped at 64 * 1024 = 65536. If it fails, notifications keeps its default and the
  // reason joins the list.
  if (engine::JsonLimits::ReadFile(assets->Data("notifications.json"), 64 * 1024, text, why))
    t.notifications = DataNotification::Parse(text, assets->Data("notifications.json").string(), errors);
  else
    errors.push_back(why);
  for (const std::string& m : errors) engine::Log::Error(m);
  return t;
}
