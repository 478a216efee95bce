/*
 * Builds the daily gift popup: seven day cells in two rows, a plain and a doubled claim button and
 * a close button. Each cell is an Image carrying a UIDailyRewardItem, which gets its day's coins,
 * the two possible backgrounds and references to its texts, coin and tick. The cells go into
 * UIDailyReward's list in day order; then the popup is hidden and handed to the UiController.
 */
#include "game/rewards/DailyRewardLayout.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "game/art/UiBuild.h"
#include "game/art/UiScreen.h"
#include "game/rewards/UIDailyReward.h"
#include "game/rewards/UIDailyRewardItem.h"
#include "game/screens/UiController.h"

using engine::Color;
using engine::Ref;

void DailyRewardLayout::Build(engine::Engine& e, engine::Transform* canvas, UiController& ui, const std::array<int, 7>& coins) {
  auto* daily = UiScreen::Popup<UIDailyReward>(e, canvas, "UIDailyReward");
  engine::Transform* root = daily->transform();
  UiBuild::SolidPanel(e, root, {0, 60}, {980, 1160}, "Panel");
  UiBuild::Label(e, root, {0, 540}, {800, 120}, UiBuild::Key("daily.title"), 76);
  // Both backgrounds are made once, before the loop, and shared by the seven cells.
  const engine::ui::SpriteRef today =
      engine::ui::SpriteFactory::PanelSprite(64, 64, 18, Color::Bytes(240, 160, 30), Color::Bytes(255, 210, 80), Color::Bytes(170, 100, 20));
  const engine::ui::SpriteRef other =
      engine::ui::SpriteFactory::PanelSprite(64, 64, 18, Color::Bytes(60, 90, 170), Color::Bytes(90, 130, 220), Color::Bytes(30, 50, 110));
  for (int d = 1; d <= 7; ++d) {
    // Day 6 gives row 1, column 1, so x is -220 + 220 = 0 and y is 0. The lower row starts further
    // right because it has three cells, not four, and is centred too.
    const int row = d <= 4 ? 0 : 1, col = d <= 4 ? d - 1 : d - 5;
    const float x = row == 0 ? -330.0f + 220.0f * static_cast<float>(col) : -220.0f + 220.0f * static_cast<float>(col);
    const float y = row == 0 ? 300.0f : 0.0f;
    engine::ui::Image* bg = UiBuild::Image(e, root, {x, y}, {200, 260}, Color::White(), "Day");
    bg->sprite = other;
    // Sliced keeps the corners at their size while the 64 by 64 sprite is stretched to a 200 by
    // 260 cell.
    bg->type = engine::ui::Image::Type::Sliced;
    bg->raycastTarget = false;
    auto* cell = bg->gameObject()->AddComponent<UIDailyRewardItem>();
    cell->imageBackground = Ref<engine::ui::Image>(bg);
    // Index 0 is today's look and index 1 that of the other days; the cells start with the second.
    cell->spriteBackgrounds[0] = today;
    cell->spriteBackgrounds[1] = other;
    // Days count from 1 and the array from 0, so day 7 takes coins[6].
    cell->coinValue = coins[static_cast<size_t>(d - 1)];
    cell->textDay = Ref<engine::ui::Text>(UiBuild::Label(e, bg->transform(), {0, 95}, {190, 60}, UiBuild::Key("daily.day", {{"n", d}}), 40));
    cell->iconMoney = Ref<engine::ui::Image>(UiBuild::Icon(e, bg->transform(), {0, 5}, {110, 110}, GameIcon::Coin, "Coin"));
    cell->textCoin = Ref<engine::ui::Text>(UiBuild::Label(e, bg->transform(), {0, -85}, {190, 60}, "0", 44));
    engine::ui::Text* tick = UiBuild::Label(e, bg->transform(), {0, 0}, {190, 190}, "\u2714", 120);
    tick->color = Color::Bytes(120, 230, 120);
    cell->coatingObject = Ref<engine::GameObject>(tick->gameObject());
    daily->listDailyRewardItems[static_cast<size_t>(d - 1)] = Ref<UIDailyRewardItem>(cell);
  }
  daily->buttonFree =
      Ref<engine::ui::Button>(UiBuild::Button(e, root, {-210, -330}, {380, 150}, UiBuild::Key("common.claim"), Color::Bytes(120, 120, 140)));
  daily->buttonX2 =
      Ref<engine::ui::Button>(UiBuild::Button(e, root, {210, -330}, {380, 150}, UiBuild::Key("daily.claim_x2"), Color::Bytes(90, 200, 90)));
  UiBuild::Icon(e, daily->buttonX2->transform(), {160, 55}, {70, 70}, GameIcon::Video, "Video");
  daily->buttonClose = Ref<engine::ui::Button>(UiBuild::Button(e, root, {420, 560}, {110, 110}, "\u2715", Color::Bytes(200, 70, 70)));
  daily->gameObject()->SetActive(false);
  ui.UIDailyReward = Ref<UICanvas>(daily);
}
