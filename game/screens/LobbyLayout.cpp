#include "game/screens/LobbyLayout.h"

#include "engine/platform/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/art/UiBuild.h"
#include "game/art/UiScreen.h"
#include "game/audio/SoundManager.h"
#include "game/screens/UIUpgrade.h"
#include "game/screens/UiController.h"
#include "game/screens/UiMainLobby.h"
#include "game/services/ServiceSettings.h"

using engine::Color;
using engine::Ref;

void LobbyLayout::Build(engine::Engine& e, engine::Transform* canvas, UiController& ui) {
  auto* lobby = UiScreen::Add<UiMainLobby>(e, canvas, "UiMainLobby", Color::Clear());
  // The lobby is the bottom screen: shown again, it stays under a popup opened with it (the
  // tasks on every fifth level), as a popup's canvas sorts over the main one.
  lobby->isAutoSetSortingLayer = false;
  auto* upgrade = lobby->gameObject()->AddComponent<UIUpgrade>();
  engine::Transform* root = lobby->transform();
  UiBuild::Panel(e, root, {0, 690}, {560, 150}, "LevelRibbon");
  engine::ui::Text* level = UiBuild::Label(e, root, {0, 694}, {540, 130}, UiBuild::Key("lobby.level", {{"n", 1}}), 84);
  level->color = Color::Bytes(255, 236, 120);
  lobby->txtCurentLevel = Ref<engine::ui::Text>(level);
  // The keys held, under the ribbon: three open the chest room.
  for (int k = 0; k < 3; ++k)
    lobby->listImgKeys.push_back(
        Ref<engine::ui::Image>(UiBuild::Icon(e, root, {-76.0f + 76.0f * static_cast<float>(k), 572}, {70, 70}, GameIcon::Key, "Key")));
  // The crowd stands in the middle and grows outwards from it: the buttons keep to the top
  // corners, the edges and the bottom row, clear of where new monsters come in.
  lobby->btnHide = Ref<engine::ui::Button>(UiBuild::Button(e, root, {0, -872}, {600, 136}, UiBuild::Key("lobby.play"), Color::Bytes(96, 214, 78)));
  // Between the upgrades and the play button, where the lobby puts it from level 2 on.
  lobby->tranTextTap = Ref<engine::Transform>(UiBuild::Label(e, root, {0, -485}, {760, 90}, UiBuild::Key("lobby.tap_to_play"), 58)->transform());
  const engine::Vector2 side{170, 170};
  constexpr float kEdge = 435;
  lobby->btnSkin = Ref<engine::ui::Button>(
      UiBuild::IconButton(e, root, {-kEdge, 455}, side, UiBuild::Key("lobby.shop"), Color::Bytes(80, 150, 255), GameIcon::Hat));
  lobby->btnLuckySpin = Ref<engine::ui::Button>(
      UiBuild::IconButton(e, root, {-kEdge, 272}, side, UiBuild::Key("lobby.spin"), Color::Bytes(255, 140, 60), GameIcon::Star));
  lobby->btnDaily = Ref<engine::ui::Button>(
      UiBuild::IconButton(e, root, {kEdge, 455}, side, UiBuild::Key("lobby.daily"), Color::Bytes(200, 100, 230), GameIcon::Gift));
  lobby->btnMission = Ref<engine::ui::Button>(
      UiBuild::IconButton(e, root, {kEdge, 272}, side, UiBuild::Key("lobby.tasks"), Color::Bytes(50, 200, 190), GameIcon::Lightning));
  lobby->btnMap =
      Ref<engine::ui::Button>(UiBuild::IconButton(e, root, {-kEdge, 89}, side, UiBuild::Key("lobby.map"), Color::Bytes(90, 170, 110), GameIcon::Map));
  lobby->btnPet = Ref<engine::ui::Button>(
      UiBuild::IconButton(e, root, {kEdge, 89}, side, UiBuild::Key("lobby.pet"), Color::Bytes(240, 120, 150), GameIcon::PetPaw));
  // The gift: a video for coins, beside the level ribbon.
  lobby->btnGift = Ref<engine::ui::Button>(
      UiBuild::IconButton(e, root, {kEdge, 640}, {170, 170}, UiBuild::Key("lobby.gift"), Color::Bytes(240, 90, 90), GameIcon::Gift));
  UiBuild::Icon(e, lobby->btnGift->transform(), {62, 62}, {64, 64}, GameIcon::Video, "Video");
  // Other games, opposite the gift.
  engine::ui::Button* games =
      UiBuild::IconButton(e, root, {-kEdge, 640}, {170, 170}, UiBuild::Key("lobby.games"), Color::Bytes(90, 120, 220), GameIcon::MonsterFace);
  games->onClick.AddListener([&e, ref = Ref<UiController>(&ui)] {
    if (SoundManager* s = SoundManager::Instance(e)) s->PlaySoundButton();
    if (UiController* c = ref.Get()) c->OpenMoreGamePanel();
  });
  // Shown only when there can be games in it: a promotion server, or what one said before.
  const ServiceSettings* services = e.Service<ServiceSettings>();
  const engine::SettingsStore* saved = e.Service<engine::SettingsStore>();
  games->gameObject()->SetActive((services && !services->promotionServer.empty()) ||
                                 (saved && !saved->GetString(ServiceSettings::kPromoCacheKey, "").empty()));
  lobby->objNotiDaily = Ref<engine::GameObject>(UiBuild::Badge(e, lobby->btnDaily->transform(), {-70, 70}, 60, "Badge")->gameObject());
  lobby->objNotiMission = Ref<engine::GameObject>(UiBuild::Badge(e, lobby->btnMission->transform(), {-70, 70}, 60, "Badge")->gameObject());
  const Color orange = Color::Bytes(255, 176, 40);
  upgrade->btnPower = Ref<engine::ui::Button>(UiBuild::Button(e, root, {-250, -612}, {350, 150}, UiBuild::Key("upgrade.power"), orange));
  upgrade->btnCount = Ref<engine::ui::Button>(UiBuild::Button(e, root, {250, -612}, {350, 150}, UiBuild::Key("upgrade.crowd"), orange));
  for (engine::ui::Button* b : {upgrade->btnPower.Get(), upgrade->btnCount.Get()}) {
    // The caption moves to the top row; level and price go below it.
    auto* caption = b->transform()->GetChild(0)->gameObject()->GetComponent<engine::ui::Text>();
    caption->fontSize = 44;
    caption->rectTransform()->SetAnchoredPosition({0, 46});
  }
  upgrade->txtPower =
      Ref<engine::ui::Text>(UiBuild::Label(e, upgrade->btnPower->transform(), {-80, -18}, {150, 50}, UiBuild::Key("upgrade.level", {{"n", 1}}), 34));
  upgrade->txtMoneyPower = Ref<engine::ui::Text>(UiBuild::Label(e, upgrade->btnPower->transform(), {90, -18}, {130, 50}, "100", 36));
  upgrade->txtCount =
      Ref<engine::ui::Text>(UiBuild::Label(e, upgrade->btnCount->transform(), {-80, -18}, {150, 50}, UiBuild::Key("upgrade.level", {{"n", 1}}), 34));
  upgrade->txtMoneyCount = Ref<engine::ui::Text>(UiBuild::Label(e, upgrade->btnCount->transform(), {90, -18}, {130, 50}, "250", 36));
  upgrade->icon_coin_arr =
      Ref<engine::GameObject>(UiBuild::Icon(e, upgrade->btnPower->transform(), {10, -18}, {50, 50}, GameIcon::Coin, "Coin")->gameObject());
  upgrade->icon_ads_arr =
      Ref<engine::GameObject>(UiBuild::Icon(e, upgrade->btnPower->transform(), {10, -18}, {50, 50}, GameIcon::Video, "Video")->gameObject());
  upgrade->icon_coin_inc =
      Ref<engine::GameObject>(UiBuild::Icon(e, upgrade->btnCount->transform(), {10, -18}, {50, 50}, GameIcon::Coin, "Coin")->gameObject());
  upgrade->icon_ads_inc =
      Ref<engine::GameObject>(UiBuild::Icon(e, upgrade->btnCount->transform(), {10, -18}, {50, 50}, GameIcon::Video, "Video")->gameObject());
  lobby->gameObject()->SetActive(false);
  ui.UiMainLobby = Ref<UiMainLobby>(lobby);
}
