// The autoplay run as the program plays it, from a fresh save: the keys it picks up on the road
// open the chest room, and it opens the chests. A short run by default; a longer one with
//   HD_CHEST_LEVELS=30 build/release/test_levels --gtest_filter='ChestRoomRun*'
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/platform/MemorySettingsStore.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/boot/GameBoot.h"
#include "game/control/GameManager.h"
#include "game/data/Profile.h"
#include "game/kit/Helper.h"
#include "game/rewards/PopupChestKey.h"
#include "game/screens/UiController.h"

namespace {

TEST(ChestRoomRun, KeysFromTheRoadOpenTheChestRoomAndTheBotSpendsThem) {
  // The tutorial and levels 1-5: levels 2, 4 and 5 hold a key, so the lobby of level 6 opens
  // the room (a lost level is played again, so a few more).
  int levels = 9;
  if (const char* n = std::getenv("HD_CHEST_LEVELS")) levels = std::max(1, std::atoi(n));
  engine::Engine e(3);
  e.screen().width = 540;
  e.screen().height = 960;
  auto store = std::make_shared<engine::MemorySettingsStore>();
  e.Provide<engine::SettingsStore>(store);
  GameBootOptions options;
  ASSERT_TRUE(GameBoot::Start(e, options));
  AutoplayBot bot(e);
  int visits = 0, picked = 0, lastKeys = 0;
  bool inRoom = false;
  for (int f = 0; f < levels * 60 * 150 && bot.levelsDone() < levels && !bot.stuck(); ++f) {
    bot.Step();
    e.Tick(1.0f / 60.0f);
    GameManager* gm = GameManager::Instance();
    if (!gm || !gm->GetProfile()) continue;
    const int keys = gm->GetProfile()->GetKey();
    auto* room = dynamic_cast<PopupChestKey*>(gm->GetUiController()->PopupChestKey.Get());
    const bool shown = room && room->IsShow();
    if (!shown && keys == lastKeys + 1) ++picked;  // a key from the road
    if (shown && !inRoom) ++visits;
    inRoom = shown;
    lastKeys = keys;
  }
  ASSERT_FALSE(bot.stuck()) << bot.stuckReason() << " after " << bot.levelsDone() << " levels";
  ASSERT_EQ(bot.levelsDone(), levels);
  std::printf("%d levels: %d keys picked up on the road, %d visits to the chest room, %d keys left\n", levels, picked, visits, lastKeys);
  EXPECT_GE(picked, 3);
  EXPECT_GE(visits, 1);
  EXPECT_LE(lastKeys, 2) << "the bot leaves the room (a lost level is played again, so a few more).with its keys spent";
}

}  // namespace
