/*
 * Builds the chest room popup: the big prize's picture, three keys, nine chests in a grid and the
 * buttons below. PopupChestKey receives references to these widgets, and each chest's ItemChest
 * gets its own button, coin, amount and prize picture. No reward is filled in here;
 * ItemChest::Init does that and sets which of a chest's parts show. The popup is left hidden and
 * handed to the UiController.
 */
#include "game/rewards/ChestRoomLayout.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/art/UiBuild.h"
#include "game/art/UiScreen.h"
#include "game/rewards/ItemChest.h"
#include "game/rewards/PopupChestKey.h"
#include "game/screens/UiController.h"

using engine::Color;
using engine::Ref;

void ChestRoomLayout::Build(engine::Engine& e, engine::Transform* canvas, UiController& ui) {
  auto* room = UiScreen::Popup<PopupChestKey>(e, canvas, "PopupChestKey");
  engine::Transform* root = room->transform();
  UiBuild::SolidPanel(e, root, {0, -50}, {1020, 1720}, "Panel");
  UiBuild::Label(e, root, {0, 700}, {800, 110}, UiBuild::Key("chest.title"), 72);
  UiBuild::Label(e, root, {-230, 560}, {360, 60}, UiBuild::Key("chest.big_prize"), 40);
  auto* prize = UiBuild::Image(e, root, {-230, 460}, {150, 150}, Color::White(), "Prize");
  prize->preserveAspect = true;
  prize->raycastTarget = false;
  room->imgIconReward = Ref<engine::ui::Image>(prize);
  for (int k = 0; k < 3; ++k)
    room->listObjKeys.push_back(Ref<engine::GameObject>(
        UiBuild::Icon(e, root, {130.0f + 110.0f * static_cast<float>(k), 480}, {100, 100}, GameIcon::Key, "Key")->gameObject()));
  for (int i = 0; i < 9; ++i) {
    // Column is i % 3 and row is i / 3, so chest 5 has column 2 and row 1 and stands at x 300, y
    // -60.
    const float x = -300.0f + 300.0f * static_cast<float>(i % 3), y = 220.0f - 280.0f * static_cast<float>(i / 3);
    engine::Transform* slot = UiBuild::Rect(e, root, {x, y}, {250, 250}, "Chest")->transform();
    auto* chest = slot->gameObject()->AddComponent<ItemChest>();
    engine::ui::Button* b = UiBuild::Button(e, slot, {0, 0}, {240, 240}, "", Color::Bytes(170, 110, 50));
    // A child of the button, so the lid disappears with it when ItemChest hides the button.
    UiBuild::Icon(e, b->transform(), {0, 0}, {160, 160}, GameIcon::Gift, "Lid");
    chest->btnChest = Ref<engine::ui::Button>(b);
    // Coin, amount and item hang on the slot, not on the button, so they can show once the button
    // is hidden.
    engine::GameObject* coin = UiBuild::Icon(e, slot, {0, 30}, {120, 120}, GameIcon::Coin, "Coin")->gameObject();
    chest->objRewardCoin = Ref<engine::GameObject>(coin);
    chest->txtAmountCoin = Ref<engine::ui::Text>(UiBuild::Label(e, slot, {0, -70}, {240, 70}, "", 52));
    auto* item = UiBuild::Image(e, slot, {0, 0}, {200, 200}, Color::White(), "Item");
    item->preserveAspect = true;
    // The picture lies over the button; as a raycast target it would take the button's taps.
    item->raycastTarget = false;
    chest->imgIconReward = Ref<engine::ui::Image>(item);
    room->listChest.push_back(Ref<ItemChest>(chest));
  }
  room->btnVideo = Ref<engine::ui::Button>(
      UiBuild::Button(e, root, {0, -650}, {520, 150}, UiBuild::Key("chest.more_keys", {{"n", 3}}), Color::Bytes(90, 200, 90)));
  UiBuild::Icon(e, room->btnVideo->transform(), {210, 55}, {70, 70}, GameIcon::Video, "Video");
  // Same place and size as btnVideo, so the two cover each other if both are active.
  room->btnDone = Ref<engine::ui::Button>(UiBuild::Button(e, root, {0, -650}, {520, 150}, UiBuild::Key("chest.done"), Color::Bytes(255, 176, 40)));
  room->btnClose =
      Ref<engine::ui::Button>(UiBuild::Button(e, root, {0, -820}, {400, 110}, UiBuild::Key("common.no_thanks"), Color::Bytes(120, 120, 140)));
  room->gameObject()->SetActive(false);
  ui.PopupChestKey = Ref<UICanvas>(room);
}
