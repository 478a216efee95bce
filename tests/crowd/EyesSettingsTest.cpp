// The settings for the eyes: stored in the save like the sound switches, the palette applied
// to the gates standing now, reduced motion readable by whatever moves the view.
#include <gtest/gtest.h>

#include "crowd/CrowdFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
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

// 100 → 125 → 150 %: labels grow where their boxes have room and stop where they would not fit,
// so none runs into its neighbour; the size is kept and applied at the next start.
TEST_F(EyesSettingsTest, TextSizeGrowsLabelsOnlyWithinTheirBoxes) {
  Boot(1, 0);
  SkipSplash();
  auto* setting = static_cast<UISetting*>(GameManager::Instance()->GetUiController()->UISetting.Get());
  setting->Open();
  Step();
  auto& ui = world->GetSystem<engine::ui::UiSystem>();
  const int steps[] = {125, 150, 100};
  for (int want : steps) {
    setting->btnTextSize->Press();
    Step();
    EXPECT_EQ(GameManager::Instance()->GetPlayerDataManager()->GetTextSizeSetting(), want);
    EXPECT_FLOAT_EQ(ui.textScale, want / 100.0f);
    EXPECT_EQ(setting->txtTextSize->text(), std::to_string(want) + "%");
    std::vector<engine::ui::Text*> texts;
    world->FindObjectsOfType(texts);
    int grew = 0;
    for (engine::ui::Text* t : texts) {
      if (t->text().empty()) continue;
      const float used = t->fontSizeUsed();
      EXPECT_GE(used, static_cast<float>(t->fontSize)) << t->text() << ": never smaller than asked";
      EXPECT_LE(used, t->fontSize * want / 100.0f + 1.0f) << t->text();
      if (used <= t->fontSize) continue;
      ++grew;
      const auto layout = t->Layout();
      const engine::ui::Rect box = t->rectTransform()->rect();
      EXPECT_LE(layout.preferredHeight, box.height + 1.0f) << t->text() << " grew out of its box";
    }
    if (want > 100) EXPECT_GT(grew, 5) << "labels with room grow";
    else EXPECT_EQ(grew, 0);
  }
  EXPECT_EQ(store->GetInt("TextSizeSetting", 0), 100);
  // Kept: a start on a save at 150 % draws at 150 %.
  store->SetInt("TextSizeSetting", 150);
  UISetting::ApplyTextSize(*world, GameManager::Instance()->GetPlayerDataManager()->GetTextSizeSetting());
  EXPECT_FLOAT_EQ(ui.textScale, 1.5f);
  store->SetInt("TextSizeSetting", 130);
  EXPECT_EQ(GameManager::Instance()->GetPlayerDataManager()->GetTextSizeSetting(), 100) << "an odd stored size reads as 100";
}

}  // namespace
}  // namespace hdtest
