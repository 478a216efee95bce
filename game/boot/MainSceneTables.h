#pragma once
// The data tables behind the main scene's screens (assets/data), read in one place so that
// how they are read changes in one spot. Without the game's assets (scenes built by hand in
// tests) each keeps its built-in value, or none where its screen then offers nothing.
#include <array>
#include <vector>

#include "game/data/DataLuckyWheel.h"
#include "game/data/DataShopSkin.h"
#include "game/data/RewardEndGame.h"
#include "game/rewards/DailyRewardTable.h"
#include "game/rewards/GachaData.h"
#include "game/rewards/MissionTable.h"
#include "game/rewards/RewardTrackTable.h"
#include "game/services/DataNotification.h"

namespace engine {
class Engine;
}

struct MainSceneTables {
  std::vector<RewardEndGame> rewardTrack = RewardTrackTable::BuiltIn();
  std::array<int, 7> dailyCoins = DailyRewardTable::kBuiltIn;
  MissionTable::Rows missions = MissionTable::BuiltIn();
  std::vector<DataRewardLuckyWheel> wheelPrizes;
  std::vector<RewardEndGame> wheelMilestones;
  DataShopSkin shop;
  GachaData gachapon;
  DataNotification notifications;

  // Every refusal goes to the log; a table that cannot be read keeps its value above.
  static MainSceneTables Load(engine::Engine& e);
};
