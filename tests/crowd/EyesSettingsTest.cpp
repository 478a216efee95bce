// The settings for the eyes: stored in the save like the sound switches, the palette applied
// to the gates standing now, reduced motion readable by whatever moves the view.
#include <gtest/gtest.h>

#include "crowd/CrowdFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/WorldText.h"
#include "game/crowd/DoorStyle.h"
#include "game/crowd/DoubleDoorManager.h"
#include "game/screens/UISetting.h"
#include "game/screens/UiController.h"

namespace hdtest {
namespace {

using EyesSettingsTest = CrowdFixture;

TEST_F(EyesSettingsTest, SafeColoursRestyleTheStandingGatesAndAreKept) {
  Boot(1, 0);
  SkipSplash();
  auto* setting = static_cast<UISetting*>(GameManager::Instance()->GetUiController()->UISetting.Get());
  PlayerDataManager* data = GameManager::Instance()->GetPlayerDataManager();
  EXPECT_FALSE(data->GetColourSafeSetting()) << "off on a fresh save";
  EXPECT_FALSE(data->GetReduceMotionSetting());
  std::vector<DoubleDoorManager*> doors;
  world->FindObjectsOfType(doors);
  ASSERT_FALSE(doors.empty()) << "the first level has a gate pair";
  DoubleDoorManager* door = doors.front();
  auto text = [&] { return door->textNum->color; };
  const engine::Color standard = DoorStyle::ColorsFor(door->type, door->b, true, DoorStyle::Palette::Standard).text;
  const engine::Color safe = DoorStyle::ColorsFor(door->type, door->b, true, DoorStyle::Palette::ColourSafe).text;
  EXPECT_EQ(text(), standard);
  setting->Open();
  Step();
  setting->btnColourSafe->Press();
  Step();
  EXPECT_TRUE(data->GetColourSafeSetting());
  EXPECT_EQ(store->GetInt("ColourSafeSetting", 0), 1) << "kept in the save";
  EXPECT_EQ(text(), safe) << "the gate in view changed at once";
  EXPECT_TRUE(setting->imgColourSafe[0]->activeSelf());
  setting->btnReduceMotion->Press();
  Step();
  EXPECT_TRUE(data->GetReduceMotionSetting());
  EXPECT_EQ(store->GetInt("ReduceMotionSetting", 0), 1);
  EXPECT_FALSE(setting->imgReduceMotion[1]->activeSelf());
  // The next level's gates come up in the same palette.
  StartLevel();
  ev->GameLose();
  for (int i = 0; i < 600 && !InLobby(); ++i) Step();
  GameManager::Instance()->LoadLevel();
  for (int i = 0; i < 600 && !InLobby(); ++i) Step();
  ASSERT_TRUE(InLobby());
  doors.clear();
  world->FindObjectsOfType(doors);
  ASSERT_FALSE(doors.empty());
  EXPECT_EQ(doors.front()->textNum->color, DoorStyle::ColorsFor(doors.front()->type, doors.front()->b, true, DoorStyle::Palette::ColourSafe).text);
  // Off again: both switches back as they were.
  setting->ToggleColourSafe();
  setting->ToggleReduceMotion();
  EXPECT_FALSE(data->GetColourSafeSetting());
  EXPECT_FALSE(data->GetReduceMotionSetting());
  EXPECT_EQ(doors.front()->textNum->color, DoorStyle::ColorsFor(doors.front()->type, doors.front()->b, true, DoorStyle::Palette::Standard).text);
}

}  // namespace
}  // namespace hdtest
