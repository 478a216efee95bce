/*
 * Builds the game's scene entirely in code, from player data and ads to the camera, screens,
 * splash and game manager. MainScene::Build makes the managers first, then calls one builder per
 * screen; a builder lays out widgets through UiBuild, hands them to the screen's component as Refs
 * and stores the screen in UiController. Tables loaded along the way decide prizes, page counts
 * and task rows, and their load errors are logged without stopping the build. Order matters:
 * player data must exist before the wheel and shop, and settings before pause. GameManager comes
 * near the end, since it is given the finished pieces.
 */
#include "game/art/MainScene.h"

#include "engine/lang/Strings.h"
#include "game/art/EnemyModels.h"
#include "game/screens/ForceBar.h"
#include "game/screens/UIChooseEnterIngame.h"
#include <fmt/format.h>
#include "engine/core/Engine.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PagedScrollView.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdManager.h"
#include "game/services/GameService.h"
#include "game/services/Analytics.h"
#include "game/audio/SoundManager.h"
#include "game/promo/MoreGamePanel.h"
#include "game/services/ServiceSettings.h"
#include "engine/platform/SettingsStore.h"
#include "game/promo/AppInfoItem.h"
#include "engine/services/VideoPlayer.h"
#include "engine/ui/RawImage.h"
#include "game/services/NotificationManager.h"
#include "engine/platform/JsonLimits.h"
#include "game/services/AnalyticsRevenueAds.h"
#include "game/data/GameAssets.h"
#include "game/rewards/DailyRewardTable.h"
#include "game/rewards/UIDailyReward.h"
#include "game/rewards/PopupRewardEndGame.h"
#include "game/rewards/PopupChestKey.h"
#include "game/rewards/UITimeTravel.h"
#include "game/rewards/ShopCharacter.h"
#include "game/crowd/KillPopups.h"
#include "game/crowd/ScreenShake.h"
#include "game/rewards/ShopPreview.h"
#include "game/art/MonsterModels.h"
#include "game/crowd/SkinManager.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTarget.h"
#include "game/rewards/UiGachapon.h"
#include "game/rewards/GachaData.h"
#include "game/rewards/ItemSkinShop.h"
#include "game/rewards/ShopCatalogueTable.h"
#include "game/screens/ElementTabBottom.h"
#include "game/art/GameIcons.h"
#include "game/rewards/ItemChest.h"
#include "game/rewards/RewardTrackTable.h"
#include "game/rewards/LuckyWheel.h"
#include "game/rewards/LuckyWheelTable.h"
#include "game/rewards/RewardLuckyWheel.h"
#include "game/rewards/ItemFreeReward.h"
#include "engine/ui/Pixmap.h"
#include <cmath>
#include "game/rewards/ItemMission.h"
#include "game/rewards/MissionTable.h"
#include "game/rewards/UIMission.h"
#include "game/screens/UISetting.h"
#include "game/screens/UIPause.h"
#include "game/flow/GameKeys.h"
#include "game/screens/UITut.h"
#include <array>
#include "game/rewards/UIDailyRewardItem.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/core/Log.h"
#include "engine/services/LocalAnalytics.h"
#include "game/ads/MaxMediationController.h"
#include "game/flow/GameFSM.h"
#include "engine/services/LocalAdNetwork.h"
#include "game/screens/KeyCounter.h"
#include "game/art/MainSceneStage.h"
#include "game/art/UiBuild.h"
#include "game/crowd/CameraController.h"
#include "game/crowd/DataTextureSkin.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UIUpgrade.h"
#include "game/flow/GameManager.h"
#include "game/flow/LoadingStartManager.h"
#include "game/flow/PrefabStorage.h"
#include "game/screens/UiController.h"
#include "game/screens/UiLose.h"
#include "game/screens/UiMainLobby.h"
#include "game/screens/UiTop.h"
#include "game/screens/UiWin.h"

namespace {
using engine::Color;
using engine::Ref;

// Makes a full-canvas object and adds T to it last, once the rect is stretched and any backdrop
// image is in place. The 1080 x 1920 size is the design size the builders' coordinates assume,
// measured from the centre; stretching then fits the rect to the real canvas.
template <class T>
T* Screen(engine::Engine& e, engine::Transform* canvas, const char* name, Color bg) {
  engine::ui::RectTransform* rt = UiBuild::Rect(e, canvas, {0, 0}, {1080, 1920}, name);
  rt->StretchToParent();
  // A background with zero alpha gets no Image at all, so Color::Clear() leaves the screen without
  // a graphic of its own instead of an invisible one.
  if (bg.a > 0) rt->gameObject()->AddComponent<engine::ui::Image>()->color = bg;
  return rt->gameObject()->AddComponent<T>();
}

// A task's title from the tasks' table, in the language in use when the string tables have it.
UiCaption MissionTitle(engine::Engine& e, const std::string& title) {
  // The table's title doubles as the end of the string key. A title with no matching key is shown
  // as written in the table, so a new task appears untranslated and not as a raw key.
  const std::string key = "mission." + title;
  return e.GetSystem<engine::Strings>().Has(key) ? UiBuild::Key(key) : UiCaption(title);
}

// A panel over the lobby: the screen starts with its modal backdrop.
template <class T>
T* Popup(engine::Engine& e, engine::Transform* canvas, const char* name) {
  // Clear keeps Screen from adding its own background, as the scrim takes that role. The scrim is
  // made here, before the caller adds anything, so the panel and its buttons come after it among
  // the children and draw over it.
  T* screen = Screen<T>(e, canvas, name, Color::Clear());
  UiBuild::Scrim(e, screen->transform());
  return screen;
}

// Lays out the lobby and the upgrade buttons and wires both components. The starting texts, such
// as level 1 and the prices, are placeholders fixed here; the labels are handed over as Refs so
// that the components can rewrite them.
void BuildLobby(engine::Engine& e, engine::Transform* canvas, UiController& ui) {
  auto* lobby = Screen<UiMainLobby>(e, canvas, "UiMainLobby", Color::Clear());
  // The lobby is the bottom screen: shown again, it stays under a popup opened with it (the
  // tasks on every fifth level), as a popup's canvas sorts over the main one.
  lobby->isAutoSetSortingLayer = false;
  // The upgrades share the lobby's object, so switching the lobby on or off does the same to them.
  auto* upgrade = lobby->gameObject()->AddComponent<UIUpgrade>();
  engine::Transform* root = lobby->transform();
  UiBuild::Panel(e, root, {0, 690}, {560, 150}, "LevelRibbon");
  engine::ui::Text* level = UiBuild::Label(e, root, {0, 694}, {540, 130}, UiBuild::Key("lobby.level", {{"n", 1}}), 84);
  level->color = Color::Bytes(255, 236, 120);
  lobby->txtCurentLevel = Ref<engine::ui::Text>(level);
  // The keys held, under the ribbon: three open the chest room.
  for (int k = 0; k < 3; ++k)
    lobby->listImgKeys.push_back(Ref<engine::ui::Image>(UiBuild::Icon(e, root, {-76.0f + 76.0f * static_cast<float>(k), 572}, {70, 70}, GameIcon::Key, "Key")));
  // The crowd stands in the middle and grows outwards from it: the buttons keep to the top
  // corners, the edges and the bottom row, clear of where new monsters come in.
  lobby->btnHide = Ref<engine::ui::Button>(UiBuild::Button(e, root, {0, -872}, {600, 136}, UiBuild::Key("lobby.play"), Color::Bytes(96, 214, 78)));
  // Between the upgrades and the play button, where the lobby puts it from level 2 on.
  lobby->tranTextTap = Ref<engine::Transform>(UiBuild::Label(e, root, {0, -485}, {760, 90}, UiBuild::Key("lobby.tap_to_play"), 58)->transform());
  // The side buttons stand in two columns. With centres 435 from the middle and 170 wide, they
  // reach 435 + 85 = 520 of the 540 half width, leaving a margin of 20. Rows are 183 apart (455,
  // 272, 89), which leaves 13 between buttons, so a larger size needs wider row steps too.
  const engine::Vector2 side{170, 170};
  constexpr float kEdge = 435;
  lobby->btnSkin = Ref<engine::ui::Button>(UiBuild::IconButton(e, root, {-kEdge, 455}, side, UiBuild::Key("lobby.shop"), Color::Bytes(80, 150, 255), GameIcon::Hat));
  lobby->btnLuckySpin = Ref<engine::ui::Button>(UiBuild::IconButton(e, root, {-kEdge, 272}, side, UiBuild::Key("lobby.spin"), Color::Bytes(255, 140, 60), GameIcon::Star));
  lobby->btnDaily = Ref<engine::ui::Button>(UiBuild::IconButton(e, root, {kEdge, 455}, side, UiBuild::Key("lobby.daily"), Color::Bytes(200, 100, 230), GameIcon::Gift));
  lobby->btnMission = Ref<engine::ui::Button>(UiBuild::IconButton(e, root, {kEdge, 272}, side, UiBuild::Key("lobby.tasks"), Color::Bytes(50, 200, 190), GameIcon::Lightning));
  lobby->btnMap = Ref<engine::ui::Button>(UiBuild::IconButton(e, root, {-kEdge, 89}, side, UiBuild::Key("lobby.map"), Color::Bytes(90, 170, 110), GameIcon::Map));
  lobby->btnPet = Ref<engine::ui::Button>(UiBuild::IconButton(e, root, {kEdge, 89}, side, UiBuild::Key("lobby.pet"), Color::Bytes(240, 120, 150), GameIcon::PetPaw));
  // The gift: a video for coins, beside the level ribbon.
  lobby->btnGift = Ref<engine::ui::Button>(UiBuild::IconButton(e, root, {kEdge, 640}, {170, 170}, UiBuild::Key("lobby.gift"), Color::Bytes(240, 90, 90), GameIcon::Gift));
  // Placed from the button's centre: 62 + 32 = 94 against the button's half size of 85, so the
  // icon hangs 9 units over the top right corner.
  UiBuild::Icon(e, lobby->btnGift->transform(), {62, 62}, {64, 64}, GameIcon::Video, "Video");
  // Other games, opposite the gift.
  engine::ui::Button* games = UiBuild::IconButton(e, root, {-kEdge, 640}, {170, 170}, UiBuild::Key("lobby.games"), Color::Bytes(90, 120, 220), GameIcon::MonsterFace);
  // The listener keeps a Ref to the controller, not a pointer, so a click after the controller is
  // gone does nothing. The engine is captured by reference and has to outlive the button.
  games->onClick.AddListener([&e, ref = Ref<UiController>(&ui)] {
    if (SoundManager* s = SoundManager::Instance(e)) s->PlaySoundButton();
    if (UiController* c = ref.Get()) c->OpenMoreGamePanel();
  });
  // Shown only when there can be games in it: a promotion server, or what one said before.
  const ServiceSettings* services = e.Service<ServiceSettings>();
  // Either service may be absent from the engine. Each pointer is tested before use below, and a
  // missing one simply counts as having no games to offer.
  const engine::SettingsStore* saved = e.Service<engine::SettingsStore>();
  // This test runs once, while the scene is built. The saved promotion text counts even with no
  // server set, so a player who received games earlier still gets the button.
  games->gameObject()->SetActive((services && !services->promotionServer.empty()) ||
                                 (saved && !saved->GetString(MoreGamePanel::TolvarPromoJsonCacheKey, "").empty()));
  // The badges are children of their buttons and so hide and move with them. They are handed over
  // as objects, which lets the lobby switch a badge without touching its button.
  lobby->objNotiDaily = Ref<engine::GameObject>(UiBuild::Badge(e, lobby->btnDaily->transform(), {-70, 70}, 60, "Badge")->gameObject());
  lobby->objNotiMission = Ref<engine::GameObject>(UiBuild::Badge(e, lobby->btnMission->transform(), {-70, 70}, 60, "Badge")->gameObject());
  const Color orange = Color::Bytes(255, 176, 40);
  upgrade->btnPower = Ref<engine::ui::Button>(UiBuild::Button(e, root, {-250, -612}, {350, 150}, UiBuild::Key("upgrade.power"), orange));
  upgrade->btnCount = Ref<engine::ui::Button>(UiBuild::Button(e, root, {250, -612}, {350, 150}, UiBuild::Key("upgrade.crowd"), orange));
  // Child 0 of a button made by UiBuild::Button is its caption, and this pass and several builders
  // below rely on that. Children added later come after it, so the index still holds once level,
  // price and icons are in.
  for (engine::ui::Button* b : {upgrade->btnPower.Get(), upgrade->btnCount.Get()}) {
    // The caption moves to the top row; level and price go below it.
    auto* caption = b->transform()->GetChild(0)->gameObject()->GetComponent<engine::ui::Text>();
    caption->fontSize = 44;
    caption->rectTransform()->SetAnchoredPosition({0, 46});
  }
  // The lower row sits at y -18 inside a button 350 wide: the level's box spans -155 to -5, the
  // price's 25 to 155, and the icon is centred at 10 between them. Power and crowd use the same
  // offsets, so change both sets together.
  upgrade->txtPower = Ref<engine::ui::Text>(UiBuild::Label(e, upgrade->btnPower->transform(), {-80, -18}, {150, 50}, UiBuild::Key("upgrade.level", {{"n", 1}}), 34));
  upgrade->txtMoneyPower = Ref<engine::ui::Text>(UiBuild::Label(e, upgrade->btnPower->transform(), {90, -18}, {130, 50}, "100", 36));
  upgrade->txtCount = Ref<engine::ui::Text>(UiBuild::Label(e, upgrade->btnCount->transform(), {-80, -18}, {150, 50}, UiBuild::Key("upgrade.level", {{"n", 1}}), 34));
  upgrade->txtMoneyCount = Ref<engine::ui::Text>(UiBuild::Label(e, upgrade->btnCount->transform(), {90, -18}, {130, 50}, "250", 36));
  // The coin and the video icon of a button lie on the same spot and are handed over as separate
  // objects, so that UIUpgrade can switch one without the other.
  upgrade->icon_coin_arr = Ref<engine::GameObject>(UiBuild::Icon(e, upgrade->btnPower->transform(), {10, -18}, {50, 50}, GameIcon::Coin, "Coin")->gameObject());
  upgrade->icon_ads_arr = Ref<engine::GameObject>(UiBuild::Icon(e, upgrade->btnPower->transform(), {10, -18}, {50, 50}, GameIcon::Video, "Video")->gameObject());
  upgrade->icon_coin_inc = Ref<engine::GameObject>(UiBuild::Icon(e, upgrade->btnCount->transform(), {10, -18}, {50, 50}, GameIcon::Coin, "Coin")->gameObject());
  upgrade->icon_ads_inc = Ref<engine::GameObject>(UiBuild::Icon(e, upgrade->btnCount->transform(), {10, -18}, {50, 50}, GameIcon::Video, "Video")->gameObject());
  // Left switched off, like the other screens built here except the top bar. It has to be shown
  // through the reference stored in the controller.
  lobby->gameObject()->SetActive(false);
  ui.UiMainLobby = Ref<UiMainLobby>(lobby);
}

// Lays out the win screen: title, coins won, multiplier bar, the two ways to collect, and the
// track towards the next reward. The text fields start at neutral values such as "+0" and "0%".
void BuildWin(engine::Engine& e, engine::Transform* canvas, UiController& ui) {
  auto* win = Screen<UiWin>(e, canvas, "UiWin", Color(0, 0, 0, 0.7f));
  engine::Transform* root = win->transform();
  UiBuild::Label(e, root, {0, 640}, {900, 160}, UiBuild::Key("win.title"), 90);
  win->txtCoinBonus = Ref<engine::ui::Text>(UiBuild::Label(e, root, {0, 100}, {600, 120}, "+0", 80));
  // The multiplier bar over the video button: five segments and a needle sweeping over them.
  engine::ui::RectTransform* bar = UiBuild::Rect(e, root, {0, -20}, {600, 90}, "ForceBar");
  auto* force = bar->gameObject()->AddComponent<ForceBar>();
  // The colours mirror around the gold middle segment, so the two halves of the sweep look alike.
  const Color segment[] = {Color::Bytes(70, 150, 230), Color::Bytes(90, 200, 90), Color::Bytes(250, 190, 40), Color::Bytes(90, 200, 90),
                           Color::Bytes(70, 150, 230)};
  // The captions are read from the ForceBar's own values, so the multipliers shown can't drift
  // from those the component holds. It needs at least five values there.
  for (int k = 0; k < 5; ++k) {
    // Segment centres run from -240 to 240 in steps of 120. Each is 116 wide, which leaves a gap
    // of 4 between neighbours.
    engine::ui::Image* seg = UiBuild::Image(e, bar->transform(), {-240.0f + 120.0f * static_cast<float>(k), 0}, {116, 80}, segment[k], "Segment");
    UiBuild::Label(e, seg->transform(), {0, 0}, {116, 80}, fmt::format("x{}", force->values[static_cast<size_t>(k)]), 46);
  }
  // Made after the segments so that it draws over them, and taller than they are (120 against 80)
  // so it stands out at both ends. It starts at the left end of its travel.
  engine::ui::Image* needle = UiBuild::Image(e, bar->transform(), {-300, 0}, {14, 120}, Color::White(), "Needle");
  force->handle = Ref<engine::ui::RectTransform>(needle->rectTransform());
  // The travel is the full bar, half of 600 to each side, so each segment takes 120 units of it. A
  // needle at x = 0 is (0 + 300) / 120 = 2.5 segments in, the middle of the third. Change the
  // limits together with the bar's width and the segment step.
  force->MinPosition = -300.0f;
  force->MaxPosition = 300.0f;
  win->forceBar = Ref<ForceBar>(force);
  win->btnX3Coin = Ref<engine::ui::Button>(UiBuild::Button(e, root, {0, -200}, {560, 160}, UiBuild::Key("win.watch_video"), Color::Bytes(90, 200, 90)));
  win->btnCollectGold = Ref<engine::ui::Button>(UiBuild::Button(e, root, {0, -420}, {560, 130}, UiBuild::Key("win.collect"), Color::Bytes(120, 120, 140)));
  // The collect button's own caption serves as the coin text, so whatever is written to txtCoin
  // replaces the word on the button.
  win->txtCoin = Ref<engine::ui::Text>(win->btnCollectGold->transform()->GetChild(0)->gameObject()->GetComponent<engine::ui::Text>());
  // The celebration: a big gold star that comes in half a second after the screen.
  win->objFx = Ref<engine::GameObject>(UiBuild::Icon(e, root, {0, 440}, {240, 240}, GameIcon::Star, "Fx")->gameObject());
  // The end-of-level track: the next item's icon fills from its shadow as the bar does.
  UiBuild::SolidPanel(e, root, {0, 250}, {760, 170}, "Track");
  // The shadow and the icon share one rect and both keep their aspect, so the same sprite lines up
  // exactly in the two. The shadow is made first and stays visible where the icon isn't filled
  // yet.
  auto* shadow = UiBuild::Image(e, root, {-270, 250}, {140, 140}, Color(1, 1, 1, 0.3f), "TrackIconBg");
  shadow->preserveAspect = true;
  shadow->raycastTarget = false;
  auto* icon = UiBuild::Image(e, root, {-270, 250}, {140, 140}, Color::White(), "TrackIcon");
  icon->preserveAspect = true;
  icon->raycastTarget = false;
  icon->type = engine::ui::Image::Type::Filled;
  icon->fillMethod = engine::ui::Image::FillMethod::Vertical;
  win->iconRewardBg = Ref<engine::ui::Image>(shadow);
  win->iconReward = Ref<engine::ui::Image>(icon);
  win->txtCoinReward = Ref<engine::ui::Text>(UiBuild::Label(e, root, {-270, 190}, {200, 60}, "", 40));
  UiBuild::Label(e, root, {70, 290}, {480, 60}, UiBuild::Key("win.next_reward"), 40);
  // The dark trough and the filled bar have the same rect, and the trough comes first so that it
  // shows through the unfilled part. Neither takes touches.
  UiBuild::Image(e, root, {40, 225}, {420, 44}, Color(0.1f, 0.1f, 0.18f, 0.8f), "TrackBarBg")->raycastTarget = false;
  auto* fill = UiBuild::Image(e, root, {40, 225}, {420, 44}, Color::Bytes(250, 190, 40), "TrackBar");
  fill->type = engine::ui::Image::Type::Filled;
  fill->fillMethod = engine::ui::Image::FillMethod::Horizontal;
  fill->raycastTarget = false;
  win->imgProcessReward = Ref<engine::ui::Image>(fill);
  // This box spans 230 to 380, ending exactly at the right edge of the 760 wide track panel, so it
  // has no room to grow on that side.
  win->txtProcessReward = Ref<engine::ui::Text>(UiBuild::Label(e, root, {305, 225}, {150, 60}, "0%", 40));
  win->txtProcessReward->wrap = false;  // "100%" on one line
  win->gameObject()->SetActive(false);
  ui.UiWin = Ref<UiWin>(win);
}

// The boost choice before a level: two video boosts side by side, and no thanks below.
void BuildBoostChoice(engine::Engine& e, engine::Transform* canvas, UiController& ui) {
  // The dim backdrop comes from Screen, as this is not a Popup and has no scrim. The screen covers
  // the canvas with three buttons: one for each boost and one to decline.
  auto* choose = Screen<UIChooseEnterIngame>(e, canvas, "UIChooseEnterIngame", Color(0, 0, 0, 0.55f));
  engine::Transform* root = choose->transform();
  UiBuild::Label(e, root, {0, 420}, {900, 140}, UiBuild::Key("boost.title"), 72);
  // Makes one boost card as a single large button. Its own caption stays empty and the icon, title
  // and line are children, so they follow the button when it moves. The title and line arguments
  // are string keys, not text to show.
  auto boost = [&](float x, const char* title, const char* line, GameIcon icon, Color c) {
    engine::ui::Button* b = UiBuild::Button(e, root, {x, 80}, {420, 420}, "", c);
    UiBuild::Icon(e, b->transform(), {0, 60}, {180, 180}, icon, "Icon");
    UiBuild::Label(e, b->transform(), {0, -80}, {400, 80}, UiBuild::Key(title), 52);
    UiBuild::Label(e, b->transform(), {0, -150}, {400, 60}, UiBuild::Key(line), 36);
    UiBuild::Icon(e, b->transform(), {160, 160}, {80, 80}, GameIcon::Video, "Video");
    return Ref<engine::ui::Button>(b);
  };
  // The cards are 420 wide with centres at -230 and 230, so their inner edges are at -20 and 20
  // and leave a gap of 40.
  choose->btnFireRate = boost(-230, "boost.fire_rate", "boost.fire_rate_line", GameIcon::Lightning, Color::Bytes(250, 170, 40));
  choose->btnDamage = boost(230, "boost.damage", "boost.damage_line", GameIcon::Star, Color::Bytes(230, 80, 70));
  choose->btnClose = Ref<engine::ui::Button>(UiBuild::Button(e, root, {0, -330}, {460, 120}, UiBuild::Key("common.no_thanks"), Color::Bytes(120, 120, 140)));
  choose->gameObject()->SetActive(false);
  ui.UIChooseEnterIngame = Ref<UICanvas>(choose);
}

// Lays out the lose screen: the title, a cause line that stays empty until something fills it, and
// the skip and retry buttons.
void BuildLose(engine::Engine& e, engine::Transform* canvas, UiController& ui) {
  auto* lose = Screen<UiLose>(e, canvas, "UiLose", Color(0.2f, 0, 0, 0.7f));
  engine::Transform* root = lose->transform();
  UiBuild::Label(e, root, {0, 600}, {900, 160}, UiBuild::Key("lose.title"), 90);
  lose->txtCause = Ref<engine::ui::Text>(UiBuild::Label(e, root, {0, 470}, {960, 90}, "", 44));
  lose->btnSkipLevel = Ref<engine::ui::Button>(UiBuild::Button(e, root, {0, -150}, {560, 160}, UiBuild::Key("lose.skip"), Color::Bytes(90, 200, 90)));
  // The timer strip is a child of the skip button and hides with it. The button reaches 80 below
  // its centre and the strip spans 85 to 105 below, so it hangs just under the edge.
  engine::ui::Image* fill = UiBuild::Image(e, lose->btnSkipLevel->transform(), {0, -95}, {560, 20}, Color::White(), "Timer");
  // A Filled image is cut by its fill amount and not resized, so the strip can shorten without a
  // change to its rect.
  fill->type = engine::ui::Image::Type::Filled;
  fill->fillMethod = engine::ui::Image::FillMethod::Horizontal;
  lose->imgSkipLevelBg = Ref<engine::ui::Image>(fill);
  lose->btnRetry = Ref<engine::ui::Button>(UiBuild::Button(e, root, {0, -420}, {560, 130}, UiBuild::Key("lose.retry"), Color::Bytes(120, 120, 140)));
  lose->gameObject()->SetActive(false);
  ui.UiLose = Ref<UiLose>(lose);
}

// The daily gift: seven days (four over three), today's coins free or doubled by a video.
void BuildDaily(engine::Engine& e, engine::Transform* canvas, UiController& ui) {
  // Builds the seven day cells and the claim buttons. The coins for each day come from the table
  // and are copied into the cells, so later changes to the table don't reach them.
  auto* daily = Popup<UIDailyReward>(e, canvas, "UIDailyReward");
  engine::Transform* root = daily->transform();
  UiBuild::SolidPanel(e, root, {0, 60}, {980, 1160}, "Panel");
  UiBuild::Label(e, root, {0, 540}, {800, 120}, UiBuild::Key("daily.title"), 76);
  std::vector<std::string> errors;
  const GameAssets* assets = e.Service<GameAssets>();
  // Without GameAssets the built-in week is used. Load puts its complaints into errors, which are
  // logged on the next line, and building goes on with whatever it returned. The result is indexed
  // from 0 to 6 below, so it must hold seven entries.
  const auto coins = assets ? DailyRewardTable::Load(assets->Data("daily.json"), errors) : DailyRewardTable::kBuiltIn;
  for (const std::string& m : errors) engine::Log::Error(m);
  // Both sprites are made once and shared by the seven cells.
  const engine::ui::SpriteRef today = engine::ui::SpriteFactory::PanelSprite(64, 64, 18, Color::Bytes(240, 160, 30), Color::Bytes(255, 210, 80), Color::Bytes(170, 100, 20));
  const engine::ui::SpriteRef other = engine::ui::SpriteFactory::PanelSprite(64, 64, 18, Color::Bytes(60, 90, 170), Color::Bytes(90, 130, 220), Color::Bytes(30, 50, 110));
  for (int d = 1; d <= 7; ++d) {
    // Days 1 to 4 fill the upper row and 5 to 7 the lower. Day 4 gives row 0, column 3; day 5
    // gives row 1, column 0.
    const int row = d <= 4 ? 0 : 1, col = d <= 4 ? d - 1 : d - 5;
    // Columns are 220 apart and each row is centred on its own: four cells run from -330 to 330,
    // three from -220 to 220. Day 6 is column 1 of the lower row and lands on x = 0.
    const float x = row == 0 ? -330.0f + 220.0f * static_cast<float>(col) : -220.0f + 220.0f * static_cast<float>(col);
    const float y = row == 0 ? 300.0f : 0.0f;
    engine::ui::Image* bg = UiBuild::Image(e, root, {x, y}, {200, 260}, Color::White(), "Day");
    bg->sprite = other;
    // Sliced drawing keeps the borders of the 64 x 64 sprite at their size while the middle
    // stretches, so the corners aren't distorted in a 200 x 260 cell.
    bg->type = engine::ui::Image::Type::Sliced;
    bg->raycastTarget = false;
    auto* cell = bg->gameObject()->AddComponent<UIDailyRewardItem>();
    cell->imageBackground = Ref<engine::ui::Image>(bg);
    // The order counts: index 0 is the look of today's cell, index 1 the look of the others. Each
    // cell starts with the second one.
    cell->spriteBackgrounds[0] = today;
    cell->spriteBackgrounds[1] = other;
    cell->coinValue = coins[static_cast<size_t>(d - 1)];
    cell->textDay = Ref<engine::ui::Text>(UiBuild::Label(e, bg->transform(), {0, 95}, {190, 60}, UiBuild::Key("daily.day", {{"n", d}}), 40));
    cell->iconMoney = Ref<engine::ui::Image>(UiBuild::Icon(e, bg->transform(), {0, 5}, {110, 110}, GameIcon::Coin, "Coin"));
    cell->textCoin = Ref<engine::ui::Text>(UiBuild::Label(e, bg->transform(), {0, -85}, {190, 60}, "0", 44));
    // The tick is made last in the cell, so it lies over the coin and the amount when it is shown.
    engine::ui::Text* tick = UiBuild::Label(e, bg->transform(), {0, 0}, {190, 190}, "\u2714", 120);
    tick->color = Color::Bytes(120, 230, 120);
    cell->coatingObject = Ref<engine::GameObject>(tick->gameObject());
    // Days count from 1 but the list from 0, hence d - 1 here and for the coin value.
    daily->listDailyRewardItems[static_cast<size_t>(d - 1)] = Ref<UIDailyRewardItem>(cell);
  }
  daily->buttonFree = Ref<engine::ui::Button>(UiBuild::Button(e, root, {-210, -330}, {380, 150}, UiBuild::Key("common.claim"), Color::Bytes(120, 120, 140)));
  daily->buttonX2 = Ref<engine::ui::Button>(UiBuild::Button(e, root, {210, -330}, {380, 150}, UiBuild::Key("daily.claim_x2"), Color::Bytes(90, 200, 90)));
  UiBuild::Icon(e, daily->buttonX2->transform(), {160, 55}, {70, 70}, GameIcon::Video, "Video");
  daily->buttonClose = Ref<engine::ui::Button>(UiBuild::Button(e, root, {420, 560}, {110, 110}, "\u2715", Color::Bytes(200, 70, 70)));
  daily->gameObject()->SetActive(false);
  ui.UIDailyReward = Ref<UICanvas>(daily);
}

// The reward popup: the item, its coins when owned, and the video, no-thanks or claim buttons.
void BuildRewardPopup(engine::Engine& e, engine::Transform* canvas, UiController& ui) {
  // Lays out one popup that serves for any reward: the icon, name and coin text start blank and
  // are handed to the component to fill in for the reward at hand.
  auto* popup = Popup<PopupRewardEndGame>(e, canvas, "PopupRewardEndGame");
  engine::Transform* root = popup->transform();
  UiBuild::SolidPanel(e, root, {0, 40}, {860, 1000}, "Panel");
  UiBuild::Label(e, root, {0, 455}, {760, 120}, UiBuild::Key("reward.title"), 80);
  // Made before the icon so that it stays behind it. At 400 against 330 it shows as a ring of 35
  // around the picture.
  UiBuild::Icon(e, root, {0, 120}, {400, 400}, GameIcon::Circle, "Glow")->color = Color(1, 0.85f, 0.3f, 0.35f);
  auto* icon = UiBuild::Image(e, root, {0, 120}, {330, 330}, Color::White(), "Icon");
  icon->preserveAspect = true;
  icon->raycastTarget = false;
  popup->imgIcon = Ref<engine::ui::Image>(icon);
  popup->txtRewardName = Ref<engine::ui::Text>(UiBuild::Label(e, root, {0, 365}, {760, 80}, "", 56));
  popup->txtRewardName->color = Color::Bytes(255, 236, 120);
  popup->txtCoinReplace = Ref<engine::ui::Text>(UiBuild::Label(e, root, {0, -105}, {500, 80}, "", 60));
  popup->btnVideo = Ref<engine::ui::Button>(UiBuild::Button(e, root, {0, -230}, {520, 150}, UiBuild::Key("common.get_it"), Color::Bytes(90, 200, 90)));
  UiBuild::Icon(e, popup->btnVideo->transform(), {210, 55}, {70, 70}, GameIcon::Video, "Video");
  popup->btnClose = Ref<engine::ui::Button>(UiBuild::Button(e, root, {0, -390}, {400, 110}, UiBuild::Key("common.no_thanks"), Color::Bytes(120, 120, 140)));
  // Claim spans y -375 to -225 and overlaps both the video button (-305 to -155) and no thanks
  // (-445 to -335). It is therefore an alternative to that pair: showing the three together would
  // put them on top of each other.
  popup->btnClaim = Ref<engine::ui::Button>(UiBuild::Button(e, root, {0, -300}, {520, 150}, UiBuild::Key("common.claim"), Color::Bytes(255, 176, 40)));
  popup->gameObject()->SetActive(false);
  ui.PopupRewardEndGame = Ref<UICanvas>(popup);
}

// The chest room: three keys over nine chests, the big prize shown, and the three buttons.
void BuildChest(engine::Engine& e, engine::Transform* canvas, UiController& ui) {
  // Builds the key row, the prize picture and a grid of nine chests. The component gets the keys
  // and chests as lists, in the order they are made here.
  auto* room = Popup<PopupChestKey>(e, canvas, "PopupChestKey");
  engine::Transform* root = room->transform();
  UiBuild::SolidPanel(e, root, {0, -50}, {1020, 1720}, "Panel");
  UiBuild::Label(e, root, {0, 700}, {800, 110}, UiBuild::Key("chest.title"), 72);
  UiBuild::Label(e, root, {-230, 560}, {360, 60}, UiBuild::Key("chest.big_prize"), 40);
  auto* prize = UiBuild::Image(e, root, {-230, 460}, {150, 150}, Color::White(), "Prize");
  prize->preserveAspect = true;
  prize->raycastTarget = false;
  room->imgIconReward = Ref<engine::ui::Image>(prize);
  // Three key icons at x 130, 240 and 350, to the right of the prize. Each is handed over as an
  // object, so keys can be switched off one by one.
  for (int k = 0; k < 3; ++k)
    room->listObjKeys.push_back(Ref<engine::GameObject>(UiBuild::Icon(e, root, {130.0f + 110.0f * static_cast<float>(k), 480}, {100, 100}, GameIcon::Key, "Key")->gameObject()));
  for (int i = 0; i < 9; ++i) {
    // Chests fill the grid row by row: i % 3 gives the column and i / 3 the row. Chest 5 is column
    // 2, row 1, which puts it at x = 300, y = -60.
    const float x = -300.0f + 300.0f * static_cast<float>(i % 3), y = 220.0f - 280.0f * static_cast<float>(i / 3);
    // ItemChest sits on the slot and not on the button, so the closed chest can be hidden while
    // the coin, amount and prize under the same slot stay visible.
    engine::Transform* slot = UiBuild::Rect(e, root, {x, y}, {250, 250}, "Chest")->transform();
    auto* chest = slot->gameObject()->AddComponent<ItemChest>();
    engine::ui::Button* b = UiBuild::Button(e, slot, {0, 0}, {240, 240}, "", Color::Bytes(170, 110, 50));
    // The lid is a child of the button, so hiding the button takes the whole closed look away at
    // once.
    UiBuild::Icon(e, b->transform(), {0, 0}, {160, 160}, GameIcon::Gift, "Lid");
    chest->btnChest = Ref<engine::ui::Button>(b);
    engine::GameObject* coin = UiBuild::Icon(e, slot, {0, 30}, {120, 120}, GameIcon::Coin, "Coin")->gameObject();
    chest->objRewardCoin = Ref<engine::GameObject>(coin);
    chest->txtAmountCoin = Ref<engine::ui::Text>(UiBuild::Label(e, slot, {0, -70}, {240, 70}, "", 52));
    // The item picture and the coin with its amount share the slot and overlap. They are separate
    // references, so a chest can show coins or an item.
    auto* item = UiBuild::Image(e, slot, {0, 0}, {200, 200}, Color::White(), "Item");
    item->preserveAspect = true;
    item->raycastTarget = false;
    chest->imgIconReward = Ref<engine::ui::Image>(item);
    room->listChest.push_back(Ref<ItemChest>(chest));
  }
  room->btnVideo = Ref<engine::ui::Button>(UiBuild::Button(e, root, {0, -650}, {520, 150}, UiBuild::Key("chest.more_keys", {{"n", 3}}), Color::Bytes(90, 200, 90)));
  UiBuild::Icon(e, room->btnVideo->transform(), {210, 55}, {70, 70}, GameIcon::Video, "Video");
  // Done has exactly the same place and size as the video button, so the two are alternatives. The
  // one made later draws on top if both are on.
  room->btnDone = Ref<engine::ui::Button>(UiBuild::Button(e, root, {0, -650}, {520, 150}, UiBuild::Key("chest.done"), Color::Bytes(255, 176, 40)));
  room->btnClose = Ref<engine::ui::Button>(UiBuild::Button(e, root, {0, -820}, {400, 110}, UiBuild::Key("common.no_thanks"), Color::Bytes(120, 120, 140)));
  room->gameObject()->SetActive(false);
  ui.PopupChestKey = Ref<UICanvas>(room);
}

// The gachapon, a panel of the shop: its entry button, the capsule machine and the prize.
void BuildGachapon(engine::Engine& e, engine::Transform* root, engine::Transform* shopBody, const DataTexture* icons) {
  // The gachapon hangs on the shop's root beside the shop body, not inside it, so the body can be
  // hidden while the machine is open. It reads icons only while building; a null icon source
  // leaves null sprites for the prizes that need it.
  engine::GameObject* holder = e.CreateGameObject("UiGachapon", root);
  holder->AddComponent<engine::ui::RectTransform>();
  auto* gacha = holder->AddComponent<UiGachapon>();
  gacha->objShop = Ref<engine::GameObject>(shopBody->gameObject());
  // Both entry buttons belong to the shop body and so disappear with it when the machine replaces
  // the shop.
  gacha->btnGachaShop = Ref<engine::ui::Button>(UiBuild::Button(e, shopBody, {-380, 690}, {200, 100}, UiBuild::Key("gacha.button"), Color::Bytes(200, 100, 230)));
  // The second way in: the capsule machine's own button on the shop's picture.
  gacha->btnGacha = Ref<engine::ui::Button>(
      UiBuild::IconButton(e, shopBody, {395, 380}, {160, 160}, "2500", Color::Bytes(200, 100, 230), GameIcon::Gift));
  std::vector<std::string> errors;
  const GameAssets* assets = e.Service<GameAssets>();
  // One number for the table loader and for the grid below. The grid has five columns, so 20
  // capsules make four full rows.
  constexpr int kCapsules = 20;
  // Without GameAssets the data keeps its default content, and the loop below makes icons for
  // whatever prizes that holds.
  if (assets) gacha->dataGachapon = GachaData::Load(assets->Data("gachapon.json"), kCapsules, errors);
  for (const std::string& m : errors) engine::Log::Error(m);
  // Icons by prize, shells and packs drawn in code.
  for (const GachaponReward& r : gacha->dataGachapon.listGachaponRewards)
    gacha->listIcon.push_back(r.typeEquipment == TypeEquipment::SKILL ? GameIcons::Sprite(GameIcon::Lightning, 96)
                              : icons                                 ? icons->GetIcon(r.typeEquipment, r.id)
                                                                      : nullptr);
  // The order is fixed: entry 0 is the shell the capsules start with, and the larger gift and star
  // pictures are the last two. The prize icons gathered just above get one entry per prize, even a
  // null one, so their indexes stay in step with the prize list.
  gacha->listIconHolder = {GameIcons::Sprite(GameIcon::Circle, 96, Color::Bytes(120, 200, 255)), GameIcons::Sprite(GameIcon::Circle, 96, Color::Bytes(255, 200, 60)),
                           GameIcons::Sprite(GameIcon::Gift, 160, Color::White()), GameIcons::Sprite(GameIcon::Star, 160, Color::Bytes(255, 200, 60))};
  engine::ui::Image* panel = UiBuild::SolidPanel(e, holder->transform(), {0, 0}, {1020, 1500}, "PanelGacha");
  gacha->panelGacha = Ref<engine::GameObject>(panel->gameObject());
  engine::Transform* p = panel->transform();
  UiBuild::Label(e, p, {0, 580}, {800, 110}, UiBuild::Key("gacha.title"), 80);
  gacha->btnClose = Ref<engine::ui::Button>(UiBuild::Button(e, p, {440, 690}, {110, 110}, "\u2190", Color::Bytes(120, 120, 140)));
  UiBuild::Icon(e, p, {0, 170}, {520, 520}, GameIcon::Circle, "Machine")->color = Color::Bytes(90, 60, 140);
  UiBuild::Label(e, p, {0, 170}, {500, 200}, "?", 200);
  // The price shown here is plain text, as on the entry button above. The two are separate
  // strings, so a new price has to be written in both places.
  gacha->btnGachaByGold = Ref<engine::ui::Button>(UiBuild::Button(e, p, {-220, -330}, {400, 160}, "2500", Color::Bytes(255, 176, 40)));
  UiBuild::Icon(e, gacha->btnGachaByGold->transform(), {-140, 0}, {70, 70}, GameIcon::Coin, "Coin");
  gacha->btnGachaByVid = Ref<engine::ui::Button>(UiBuild::Button(e, p, {220, -330}, {400, 160}, UiBuild::Key("common.free"), Color::Bytes(90, 200, 90)));
  UiBuild::Icon(e, gacha->btnGachaByVid->transform(), {160, 55}, {70, 70}, GameIcon::Video, "Video");
  // The notice is a child of the machine's panel and starts hidden, ready to be switched on when a
  // purchase fails for lack of coins.
  engine::ui::Image* notice = UiBuild::Image(e, p, {0, -480}, {600, 90}, Color::Bytes(200, 60, 60), "NotEnoughCoins");
  UiBuild::Label(e, notice->transform(), {0, 0}, {580, 80}, UiBuild::Key("common.not_enough_coins"), 44);
  gacha->objDontEnoughCoin = Ref<engine::GameObject>(notice->gameObject());
  notice->gameObject()->SetActive(false);
  // The roll: twenty capsules, one of them the prize's place.
  engine::ui::Image* roll = UiBuild::Image(e, p, {0, 0}, {1020, 1500}, Color(0.05f, 0.05f, 0.1f, 0.92f), "Roll");
  gacha->panelGachaRoll = Ref<engine::GameObject>(roll->gameObject());
  for (int i = 0; i < kCapsules; ++i) {
    // i % 5 gives the column and i / 5 the row, from the top left. Capsule 7 is column 2, row 1,
    // at x = 0, y = 220.
    const float x = -360.0f + 180.0f * static_cast<float>(i % 5), y = 420.0f - 200.0f * static_cast<float>(i / 5);
    auto* shell = UiBuild::Image(e, roll->transform(), {x, y}, {160, 160}, Color::White(), "Shell");
    // The holder sprites must already be filled in when this loop runs, as entry 0 is read here.
    shell->sprite = gacha->listIconHolder[0];
    shell->raycastTarget = false;
    // The shell and its picture are pushed in the same pass, so index i means the same capsule in
    // listHolder and in listImage. Keep the two pushes paired.
    gacha->listHolder.push_back(Ref<engine::ui::Image>(shell));
    auto* icon = UiBuild::Image(e, shell->transform(), {0, 0}, {110, 110}, Color::White(), "Prize");
    icon->preserveAspect = true;
    icon->raycastTarget = false;
    gacha->listImage.push_back(Ref<engine::ui::Image>(icon));
  }
  // The reward view is a child of the roll and made after the capsules, so it covers them, and it
  // can be seen only while the roll itself is on.
  engine::ui::Image* reward = UiBuild::Image(e, roll->transform(), {0, 0}, {1020, 1500}, Color(0, 0, 0, 0.75f), "Reward");
  // The pack and the prize icon share a centre. The pack is made first, so the smaller icon lies
  // over it.
  auto* pack = UiBuild::Image(e, reward->transform(), {0, 150}, {460, 460}, Color::White(), "Pack");
  pack->raycastTarget = false;
  gacha->packReward = Ref<engine::ui::Image>(pack);
  auto* prize = UiBuild::Image(e, reward->transform(), {0, 150}, {300, 300}, Color::White(), "Icon");
  prize->preserveAspect = true;
  prize->raycastTarget = false;
  gacha->iconReward = Ref<engine::ui::Image>(prize);
  UiBuild::Label(e, reward->transform(), {0, 520}, {800, 100}, UiBuild::Key("gacha.you_got"), 72);
  gacha->txtRewardName = Ref<engine::ui::Text>(UiBuild::Label(e, reward->transform(), {0, -110}, {800, 90}, "", 64));
  gacha->txtRewardName->color = Color::Bytes(255, 236, 120);
  gacha->btnClaim = Ref<engine::ui::Button>(UiBuild::Button(e, reward->transform(), {0, -250}, {460, 150}, UiBuild::Key("common.claim"), Color::Bytes(255, 176, 40)));
  gacha->panelReward = Ref<engine::GameObject>(reward->gameObject());
  // The three layers are switched off one by one, from the inside out. Opening the panel therefore
  // shows neither the roll nor the reward until each is switched on in turn. The holder with the
  // component stays on.
  reward->gameObject()->SetActive(false);
  roll->gameObject()->SetActive(false);
  panel->gameObject()->SetActive(false);
}

// The shop's picture: a stage far below the road with the preview enemy, monster and pet,
// drawn by a camera of its own into the picture above the cells. It sleeps while the shop is
// closed, so its models are made as models only.
void BuildShopPreview(engine::Engine& e, ShopCharacter& shop, engine::Transform* body) {
  engine::GameObject* stage = e.CreateGameObject("ShopPreviewStage");
  // Switched off before anything is put under it, so the models are created inside an object that
  // is already inactive. Moving this line to the end would let them wake first.
  stage->SetActive(false);
  stage->transform()->SetPosition({0, -300, 0});
  engine::GameObject* camGo = e.CreateGameObject("PreviewCamera", stage->transform());
  // The camera stands 7.5 in front of the row and tilts down by 8 degrees, so its line of sight
  // meets the models' plane at a height of about 1.6 - 7.5 x tan 8 = 0.55.
  camGo->transform()->SetLocalPosition({0, 1.6f, -7.5f});
  camGo->transform()->SetEulerAngles({8, 0, 0});
  auto* cam = camGo->AddComponent<engine::Camera>();
  cam->clearFlags = engine::CameraClearFlags::SolidColor;
  // Zero alpha, so the shop's panel shows through the picture around the models.
  cam->backgroundColor = Color(0, 0, 0, 0);
  cam->fieldOfView = 24;
  cam->nearClipPlane = 0.1f;
  cam->farClipPlane = 40;
  // 640 x 196 has nearly the same proportions as the 980 x 300 picture it is shown in (about 3.27
  // to 1), so the models aren't stretched. Change one size together with the other.
  cam->targetTexture = std::make_shared<engine::RenderTarget>(640, 196);
  cam->cullingRoot = Ref<engine::Transform>(stage->transform());
  // Puts a model on the row at x, turns it and fits it to a common size. A null object is
  // accepted, so a model that couldn't be made leaves a gap and not a crash.
  auto place = [&](engine::GameObject* go, float x) {
    if (!go) return;
    go->transform()->SetLocalPosition({x, 0, 0});
    go->transform()->SetLocalEulerAngles({0, 180, 0});  // facing the camera
    ShopPreview::Fit(go, 2.0f);
  };
  engine::GameObject* enemy = ShopPreview::Still(e, e.resources().Load(EnemyModels::EnemyPath(TypeEnemy::NORMAL)), stage->transform());
  place(enemy, -2.4f);
  // The skin reference is set only when the model exists; otherwise it stays empty, and the shop
  // has to allow for that.
  if (enemy) shop.skinEnemy = Ref<SkinManager>(enemy->GetComponent<SkinManager>());
  engine::GameObject* monster = ShopPreview::Still(e, e.resources().Load(MonsterModels::PeoplePath(0)), stage->transform());
  place(monster, 0);
  if (monster) shop.skinMonster = Ref<SkinManager>(monster->GetComponent<SkinManager>());
  // An empty holder with the same turn as the other models. No pet is made here; the shop gets the
  // transform to put one under.
  engine::GameObject* pets = e.CreateGameObject("Pets", stage->transform());
  pets->transform()->SetLocalPosition({2.4f, 0, 0});
  pets->transform()->SetLocalEulerAngles({0, 180, 0});
  shop.transPets = Ref<engine::Transform>(pets->transform());
  shop.previewStage = Ref<engine::GameObject>(stage);
  auto* picture = UiBuild::Rect(e, body, {0, 330}, {980, 300}, "Preview")->gameObject()->AddComponent<engine::ui::RawImage>();
  // The render target has to exist before this line, as the picture takes its texture directly. No
  // copy is made, so what the camera draws is what the shop shows.
  picture->texture = cam->targetTexture->texture();
  picture->raycastTarget = false;
}

// The character shop: four tabs of item cells; each cell shows the buttons its state allows.
void BuildShop(engine::Engine& e, engine::Transform* canvas, UiController& ui, const PlayerDataManager& data) {
  // Builds the tabs, pages and cells from the catalogue, then the preview and the gachapon. The
  // catalogue is loaded before the tabs because its row counts decide how many pages each gets;
  // cells are created once here and not as the player scrolls.
  auto* shop = Popup<ShopCharacter>(e, canvas, "ShopCharacter");
  engine::Transform* root = shop->transform();
  UiBuild::SolidPanel(e, root, {0, 0}, {1020, 1500}, "Panel");
  UiBuild::Label(e, root, {0, 680}, {800, 110}, UiBuild::Key("shop.title"), 84);
  std::vector<std::string> errors;
  const GameAssets* assets = e.Service<GameAssets>();
  if (assets) shop->dataShopSkin = ShopCatalogueTable::Load(assets->Data("shop.json"), errors);
  for (const std::string& m : errors) engine::Log::Error(m);
  // Tabs, cells, dots and preview go under this one object, so that the gachapon can hide the
  // shop's content in a single step.
  engine::Transform* body = UiBuild::Rect(e, root, {0, 0}, {1020, 1500}, "ShopBody")->transform();
  // These are object names, not captions. The three arrays run in parallel, and their order must
  // follow TypeEquipment, since the index t is cast to it for each cell and also selects the
  // catalogue rows.
  const char* names[4] = {"PETS", "SKINS", "ITEMS", "SKILLS"};
  const char* tabKeys[4] = {"shop.pets", "shop.skins", "shop.items", "shop.skills"};
  const Color tabColour[4] = {Color::Bytes(240, 120, 150), Color::Bytes(80, 150, 255), Color::Bytes(255, 176, 40), Color::Bytes(50, 200, 190)};
  for (int t = 0; t < 4; ++t) {
    ShopTab& tab = shop->tabs[static_cast<size_t>(t)];
    engine::ui::Button* b = UiBuild::Button(e, body, {-360.0f + 240.0f * static_cast<float>(t), 560}, {220, 100}, UiBuild::Key(tabKeys[t]), tabColour[t]);
    tab.btnTab = Ref<engine::ui::Button>(b);
    tab.imgButton = Ref<engine::ui::Image>(b->gameObject()->GetComponent<engine::ui::Image>());
    // The tab is a masked viewport over a strip of pages, as many as its catalogue rows fill.
    engine::ui::RectTransform* viewport = UiBuild::Rect(e, body, {0, -230}, {980, 760}, names[t]);
    engine::GameObject* vgo = viewport->gameObject();
    tab.content = Ref<engine::GameObject>(vgo);
    vgo->AddComponent<engine::ui::RectMask2D>();
    auto* hit = vgo->AddComponent<engine::ui::Image>();  // drags between cells reach the view
    hit->color = Color(0, 0, 0, 0);
    engine::ui::RectTransform* strip = UiBuild::Rect(e, viewport->transform(), {0, 0}, {980, 760}, "Pages");
    auto* scroll = vgo->AddComponent<engine::ui::PagedScrollView>();
    scroll->content = Ref<engine::ui::RectTransform>(strip);
    // The page width must match both the viewport's width and the step between pages below, all
    // 980; otherwise a page would come to rest off centre.
    scroll->pageWidth = 980;
    tab.scrollViewController = Ref<engine::ui::PagedScrollView>(scroll);
    const size_t rows = shop->dataShopSkin.GetDataShop(t).size();
    // Rounds up, with one page as the minimum so that an empty tab still has something to show. If
    // a page held 8 cells, 9 rows would give (9 + 7) / 8 = 2 pages.
    const int pages = std::max(1, static_cast<int>((rows + ShopCharacter::kCellsPerPage - 1) / ShopCharacter::kCellsPerPage));
    for (int p = 0; p < pages; ++p)
      tab.listPageItems.push_back(Ref<engine::GameObject>(UiBuild::Rect(e, strip->transform(), {980.0f * static_cast<float>(p), 0}, {980, 760}, "Page")->gameObject()));
    // Cells are made for full pages, so there can be more cells than catalogue rows. The spare
    // ones at the end have no row of their own.
    for (int i = 0; i < pages * ShopCharacter::kCellsPerPage; ++i) {
      engine::Transform* page = tab.listPageItems[static_cast<size_t>(i / ShopCharacter::kCellsPerPage)]->transform();
      // k is the place within the page, four to a row. Place 5 is column 1, row 1, at x = -120, y
      // = -190.
      const int k = i % ShopCharacter::kCellsPerPage;
      const float x = -360.0f + 240.0f * static_cast<float>(k % 4), y = 190.0f - 380.0f * static_cast<float>(k / 4);
      // Inside this loop, body is the cell's own button and hides the shop body of the same name.
      // The whole cell is the view button, and the smaller action buttons lie on top of it.
      engine::ui::Button* body = UiBuild::Button(e, page, {x, y}, {225, 300}, "", Color::Bytes(70, 80, 120));
      auto* cell = body->gameObject()->AddComponent<ItemSkinShop>();
      cell->kind = static_cast<TypeEquipment>(t);
      cell->btnView = Ref<engine::ui::Button>(body);
      auto* bg = UiBuild::Image(e, body->transform(), {0, 35}, {150, 150}, Color::White(), "Bg");
      bg->raycastTarget = false;
      cell->imgBg = Ref<engine::ui::Image>(bg);
      auto* icon = UiBuild::Image(e, body->transform(), {0, 35}, {130, 130}, Color::White(), "Icon");
      icon->preserveAspect = true;
      icon->raycastTarget = false;
      cell->icon = Ref<engine::ui::Image>(icon);
      // Only the fourth tab, the skills, gets a name line. In the other tabs txtName stays empty
      // and must be tested before use.
      if (t == 3) {
        engine::ui::Text* name = UiBuild::Label(e, body->transform(), {0, 125}, {215, 40}, "", 28);
        name->raycastTarget = false;
        cell->txtName = Ref<engine::ui::Text>(name);
      }
      // Makes one action button at the foot of the cell, with a caption small enough for its 64
      // units of height.
      auto small = [&](float bx, float w, const UiCaption& text, Color c) {
        engine::ui::Button* sb = UiBuild::Button(e, body->transform(), {bx, -90}, {w, 64}, text, c);
        sb->transform()->GetChild(0)->gameObject()->GetComponent<engine::ui::Text>()->fontSize = 30;
        return Ref<engine::ui::Button>(sb);
      };
      // The index in listBtnBehavior is the meaning: 0 spin, 1 coins, 2 video, 3 worn, 4 wear.
      // Buttons 0, 3 and 4 take the full width on the same spot, while 1 and 2 stand side by side
      // from -102 to -2 and from 2 to 102. So a cell shows one wide button or the narrow ones.
      cell->listBtnBehavior[0] = small(0, 200, UiBuild::Key("shop.spin"), Color::Bytes(255, 140, 60));
      cell->listBtnBehavior[1] = small(-52, 100, "", Color::Bytes(255, 176, 40));
      // The coin button's caption is the price text, so it starts empty. The video button's
      // caption is used the same way below.
      cell->txtCoin = Ref<engine::ui::Text>(cell->listBtnBehavior[1]->transform()->GetChild(0)->gameObject()->GetComponent<engine::ui::Text>());
      cell->listBtnBehavior[2] = small(52, 100, "", Color::Bytes(90, 170, 230));
      cell->txtVideo = Ref<engine::ui::Text>(cell->listBtnBehavior[2]->transform()->GetChild(0)->gameObject()->GetComponent<engine::ui::Text>());
      cell->listBtnBehavior[3] = small(0, 200, UiBuild::Key("shop.worn"), Color::Bytes(120, 120, 140));
      cell->listBtnBehavior[4] = small(0, 200, UiBuild::Key("shop.wear"), Color::Bytes(90, 200, 90));
      cell->shopCharacter = Ref<ShopCharacter>(shop);
      tab.cells.push_back(Ref<ItemSkinShop>(cell));
    }
  }
  // One dot per page of the shown tab.
  const engine::ui::SpriteRef on = GameIcons::Sprite(GameIcon::Circle, 32, Color::White());
  // The lit and unlit dot sprites are made once and shared by the dots.
  const engine::ui::SpriteRef off = GameIcons::Sprite(GameIcon::Circle, 32, Color(0.45f, 0.45f, 0.5f));
  // Five dots are made for the shop as a whole, not per tab, so pages past the fifth have no dot
  // of their own. They are centred: x runs from -80 to 80.
  for (int d = 0; d < 5; ++d) {
    auto* img = UiBuild::Image(e, body, {-80.0f + 40.0f * static_cast<float>(d), -690}, {28, 28}, Color::White(), "PageDot");
    img->raycastTarget = false;
    auto* dot = img->gameObject()->AddComponent<ElementTabBottom>();
    dot->imgIcon = Ref<engine::ui::Image>(img);
    // Lit first, unlit second; ElementTabBottom receives them in that order.
    dot->listSprTab = {on, off};
    shop->listObjTabBottom.push_back(Ref<ElementTabBottom>(dot));
  }
  // The note belongs to the root and is made after the body, so it lies over the cells. It is as
  // wide as one cell (225).
  engine::ui::Image* note = UiBuild::Image(e, root, {0, 0}, {225, 90}, Color::Bytes(200, 60, 60), "NotEnoughCoins");
  UiBuild::Label(e, note->transform(), {0, 0}, {215, 80}, UiBuild::Key("common.not_enough_coins"), 30);
  shop->objNotEnoughtGold = Ref<engine::GameObject>(note->gameObject());
  shop->btnClose = Ref<engine::ui::Button>(UiBuild::Button(e, root, {440, 690}, {110, 110}, "\u2715", Color::Bytes(200, 70, 70)));
  // The preview picture goes into the body and hides with it. The stage it films is a separate
  // object in the world, so it has to be switched through shop.previewStage.
  BuildShopPreview(e, *shop, body);
  // Added after the shop's own content so that the machine draws over it. The icon pointer is only
  // lent for the duration of the call; the player data keeps the object.
  BuildGachapon(e, root, body, data.DataTexture.get());
  shop->gameObject()->SetActive(false);
  ui.ShopCharater = Ref<UICanvas>(shop);
}

// The more-games panel: three cards of other games, each a picture, a name, a line and a
// button that opens the game's store page.
void BuildMoreGames(engine::Engine& e, engine::Transform* canvas, UiController& ui) {
  // Makes three empty cards. Names, lines and pictures are left blank for AppInfoItem to fill, and
  // the panel keeps the cards in a list from top to bottom.
  auto* panel = Popup<MoreGamePanel>(e, canvas, "MoreGamePanel");
  engine::Transform* root = panel->transform();
  UiBuild::SolidPanel(e, root, {0, 0}, {1000, 1500}, "Panel");
  UiBuild::Label(e, root, {0, 650}, {800, 110}, UiBuild::Key("games.title"), 84);
  for (int i = 0; i < 3; ++i) {
    // Cards stand at y 380, -20 and -420. With a height of 360 and a step of 400 there are 40
    // units between them.
    engine::Transform* card = UiBuild::Panel(e, root, {0, 380.0f - 400.0f * static_cast<float>(i)}, {920, 360}, "Card")->transform();
    auto* item = card->gameObject()->AddComponent<AppInfoItem>();
    auto* icon = UiBuild::Rect(e, card, {-270, 0}, {320, 320}, "Picture")->gameObject()->AddComponent<engine::ui::RawImage>();
    icon->color = Color::White();
    item->Icon = Ref<engine::ui::RawImage>(icon);
    item->Name = Ref<engine::ui::Text>(UiBuild::Label(e, card, {170, 100}, {520, 90}, "", 52));
    engine::ui::Text* des = UiBuild::Label(e, card, {170, 10}, {520, 100}, "", 32);
    item->Des = Ref<engine::ui::Text>(des);
    engine::ui::Button* open = UiBuild::Button(e, card, {170, -110}, {300, 100}, UiBuild::Key("games.play"), Color::Bytes(96, 214, 78));
    // Holds the card through a Ref, so a press after the card is gone is ignored.
    open->onClick.AddListener([ref = Ref<AppInfoItem>(item)] {
      if (AppInfoItem* c = ref.Get()) c->OnOpenButtonClick();
    });
    // gAds is the whole card, so switching it off hides the picture, texts and button together.
    item->gAds = Ref<engine::GameObject>(card->gameObject());
    item->videoPlayer = Ref<engine::VideoPlayer>(card->gameObject()->AddComponent<engine::VideoPlayer>());
    panel->listGames.push_back(Ref<AppInfoItem>(item));
  }
  panel->btnClose = Ref<engine::ui::Button>(UiBuild::Button(e, root, {420, 650}, {110, 110}, "\u2715", Color::Bytes(200, 70, 70)));
  panel->gameObject()->SetActive(false);
  ui.MoreGamePanel = Ref<UICanvas>(panel);
}

// The time-travel offer: the next monster model and the hours it starts at.
void BuildTimeTravel(engine::Engine& e, engine::Transform* canvas, UiController& ui) {
  // Lays out the offer as a comparison: the hours now on the left, an arrow, and the hours after
  // on the right in a larger yellow text. The numbers are placeholders until the component writes
  // them.
  auto* travel = Popup<UITimeTravel>(e, canvas, "UITimeTravel");
  engine::Transform* root = travel->transform();
  UiBuild::SolidPanel(e, root, {0, 40}, {880, 1100}, "Panel");
  UiBuild::Label(e, root, {0, 500}, {800, 110}, UiBuild::Key("travel.title"), 80);
  UiBuild::Label(e, root, {0, 400}, {800, 70}, UiBuild::Key("travel.line"), 42);
  auto* icon = UiBuild::Image(e, root, {0, 140}, {380, 380}, Color::White(), "Monster");
  icon->preserveAspect = true;
  icon->raycastTarget = false;
  travel->imgIconMonster = Ref<engine::ui::Image>(icon);
  travel->txtPowerNow = Ref<engine::ui::Text>(UiBuild::Label(e, root, {-200, -120}, {360, 80}, UiBuild::Key("travel.hours", {{"n", 0}}), 48));
  UiBuild::Label(e, root, {0, -120}, {80, 80}, "\u25B6", 56);
  travel->txtPowerAfter = Ref<engine::ui::Text>(UiBuild::Label(e, root, {200, -120}, {360, 80}, "0", 64));
  travel->txtPowerAfter->color = Color::Bytes(255, 236, 120);
  travel->btnGetMonster = Ref<engine::ui::Button>(UiBuild::Button(e, root, {0, -290}, {540, 150}, UiBuild::Key("common.get_it"), Color::Bytes(90, 200, 90)));
  UiBuild::Icon(e, travel->btnGetMonster->transform(), {220, 55}, {70, 70}, GameIcon::Video, "Video");
  travel->btnBack = Ref<engine::ui::Button>(UiBuild::Button(e, root, {0, -440}, {400, 110}, UiBuild::Key("common.no_thanks"), Color::Bytes(120, 120, 140)));
  travel->gameObject()->SetActive(false);
  ui.UITimeTravel = Ref<UICanvas>(travel);
}

// The wheel's face: eight wedges, segment i centred a clockwise 45 x i degrees from the top.
engine::ui::Pixmap WheelFace(int size) {
  // Draws from the outside in, each shape painting over the last: the gold disc, the wedges, then
  // the hub. At size 512 the disc has a radius of 254 and the wedges 242, so a gold rim of 12
  // stays visible.
  engine::ui::Pixmap p(size, size);
  const engine::Vector2 c(size * 0.5f, size * 0.5f);
  const float r = size * 0.5f - 6.0f;
  p.FillCircle(c, r + 4.0f, Color::Bytes(250, 210, 90));
  const Color wedge[2] = {Color::Bytes(230, 80, 90), Color::Bytes(70, 120, 220)};
  for (int i = 0; i < 8; ++i) {
    // Each wedge is a polygon that starts at the centre and then follows the rim.
    std::vector<engine::Vector2> pts{c};
    // Thirteen points make twelve steps of 45 / 12 = 3.75 degrees, fine enough for the straight
    // edges to look round.
    for (int k = 0; k <= 12; ++k) {
      // Wedge i reaches 22.5 degrees to each side of its centre. Wedge 2 runs from 67.5 to 112.5
      // degrees and so points right. Sine is used for x and cosine for y, which puts angle 0 on
      // the vertical axis and not on the horizontal one.
      const float a = glm::radians(45.0f * static_cast<float>(i) - 22.5f + 45.0f * static_cast<float>(k) / 12.0f);
      pts.push_back(c + engine::Vector2(std::sin(a), std::cos(a)) * (r - 8.0f));
    }
    // Two colours alternate. As eight is even, the last wedge and the first differ as well.
    p.FillPolygon(pts, wedge[i % 2]);
  }
  p.FillCircle(c, 46.0f, Color::Bytes(250, 210, 90));
  return p;
}

// Painted when first shown (never in a headless run).
engine::ui::SpriteRef WheelSprite() {
  // A compile-time constant, which is why the drawing lambda can use it without capturing anything
  // and still run after this function has returned.
  constexpr int kSize = 512;
  return engine::ui::SpriteFactory::FromDrawing(kSize, kSize, [] { return WheelFace(kSize); }, "LuckyWheel");
}

// The lucky wheel: the face with its eight prizes, the pointer at the top, the two spins.
void BuildWheel(engine::Engine& e, engine::Transform* canvas, UiController& ui, PlayerDataManager& data) {
  // Builds the wheel and also loads its prizes. It writes them straight into the player data,
  // which is why that parameter isn't const here, unlike in the shop.
  auto* screen = Popup<LuckyWheel>(e, canvas, "LuckyWheel");
  engine::Transform* root = screen->transform();
  UiBuild::SolidPanel(e, root, {0, 40}, {1020, 1460}, "Panel");
  UiBuild::Label(e, root, {0, 640}, {800, 120}, UiBuild::Key("wheel.title"), 84);
  std::vector<std::string> errors;
  const GameAssets* assets = e.Service<GameAssets>();
  if (assets) {
    // The file is read once and parsed twice, for the segments and for the milestones. If the read
    // gives no text, both lists keep what the player data already held.
    const std::string text = LuckyWheelTable::Read(assets->Data("wheel.json"), errors);
    if (!text.empty()) {
      data.DataLuckyWheel.ListDataRewrds = LuckyWheelTable::Parse(text, assets->Data("wheel.json").string(), errors);
      data.DataLuckyWheel.ListDataReceiveFrees = LuckyWheelTable::ParseMilestones(text, assets->Data("wheel.json").string(), errors);
    }
  }
  for (const std::string& m : errors) engine::Log::Error(m);
  engine::ui::Image* face = UiBuild::Image(e, root, {0, 120}, {820, 820}, Color::White(), "Wheel");
  face->sprite = WheelSprite();
  face->raycastTarget = false;
  // The face is what turns. The prize slots below are its children, so they turn along with it.
  screen->wheel = Ref<engine::Transform>(face->transform());
  for (int i = 0; i < DataLuckyWheel::kSegments; ++i) {
    const float a = glm::radians(45.0f * static_cast<float>(i));
    // Slot i is centred on wedge i, 270 from the middle: slot 1 lies at about (191, 191). The
    // angles must match those in WheelFace, or the icons would sit on the wrong wedges.
    engine::Transform* slot = UiBuild::Rect(e, face->transform(), {std::sin(a) * 270.0f, std::cos(a) * 270.0f}, {150, 150}, "Segment")->transform();
    auto* cell = slot->gameObject()->AddComponent<RewardLuckyWheel>();
    engine::ui::Image* icon = UiBuild::Image(e, slot, {0, 15}, {110, 110}, Color::White(), "Icon");
    icon->preserveAspect = true;
    icon->raycastTarget = false;
    cell->iconReward = Ref<engine::ui::Image>(icon);
    cell->txtNumberCoin = Ref<engine::ui::Text>(UiBuild::Label(e, slot, {0, -55}, {150, 56}, "0", 42));
    screen->listItemRewards.push_back(Ref<RewardLuckyWheel>(cell));
  }
  // The pointer hangs on the root and not on the face, so it stays still while the wheel turns.
  // Its centre is just above the wheel's top edge, at 120 + 410 = 530.
  engine::ui::Text* pointer = UiBuild::Label(e, root, {0, 540}, {120, 120}, "\u25BC", 110);
  pointer->color = Color::Bytes(255, 236, 120);
  screen->btnFreeSpin = Ref<engine::ui::Button>(UiBuild::Button(e, root, {-220, -560}, {400, 160}, UiBuild::Key("wheel.free_spin"), Color::Bytes(255, 176, 40)));
  // The clock covers the free spin button completely and hides its caption while it is on. It
  // takes no touches itself, so a press still lands on the button beneath.
  engine::ui::Image* clock = UiBuild::Image(e, screen->btnFreeSpin->transform(), {0, 0}, {400, 160}, Color::Bytes(120, 120, 140), "Clock");
  clock->raycastTarget = false;
  screen->txtClockFreeSpin = Ref<engine::ui::Text>(UiBuild::Label(e, clock->transform(), {0, 0}, {380, 140}, "15:00", 64));
  screen->objClockFreeSpin = Ref<engine::GameObject>(clock->gameObject());
  screen->btnVideoSpin = Ref<engine::ui::Button>(UiBuild::Button(e, root, {220, -560}, {400, 160}, UiBuild::Key("wheel.spin"), Color::Bytes(90, 200, 90)));
  UiBuild::Icon(e, screen->btnVideoSpin->transform(), {160, 55}, {70, 70}, GameIcon::Video, "Video");
  screen->btnClose = Ref<engine::ui::Button>(UiBuild::Button(e, root, {420, 650}, {110, 110}, "\u2715", Color::Bytes(200, 70, 70)));
  screen->parentCoin = Ref<engine::Transform>(face->transform());
  // The free rewards: markers on a bar of 20 spins under the wheel.
  UiBuild::Image(e, root, {0, -360}, {ItemFreeReward::WidthBar, 20}, Color(1, 1, 1, 0.3f), "SpinBar")->raycastTarget = false;
  // The origin for the markers is the bar's left end, so a marker's x can be measured directly
  // along the bar. The four are made at 0 and still need moving to their places.
  engine::Transform* bar = UiBuild::Rect(e, root, {-ItemFreeReward::WidthBar * 0.5f, -370}, {10, 10}, "Milestones")->transform();
  const engine::ui::SpriteRef earned = GameIcons::Sprite(GameIcon::Circle, 64, Color::Bytes(90, 200, 90));
  const engine::ui::SpriteRef toEarn = GameIcons::Sprite(GameIcon::Circle, 64, Color::Bytes(70, 80, 120));
  for (int m = 0; m < 4; ++m) {
    engine::ui::RectTransform* slot = UiBuild::Rect(e, bar, {0, 0}, {100, 100}, "Milestone");
    auto* marker = slot->gameObject()->AddComponent<ItemFreeReward>();
    auto* bg = UiBuild::Image(e, slot->transform(), {0, 0}, {96, 96}, Color::White(), "Bg");
    bg->raycastTarget = false;
    marker->imgBg = Ref<engine::ui::Image>(bg);
    // Earned comes first and still to earn second; the marker gets both and can swap its
    // background.
    marker->listSprBg = {earned, toEarn};
    auto* mi = UiBuild::Image(e, slot->transform(), {0, 0}, {70, 70}, Color::White(), "Icon");
    mi->preserveAspect = true;
    mi->raycastTarget = false;
    marker->icon = Ref<engine::ui::Image>(mi);
    marker->txtNumberSpin = Ref<engine::ui::Text>(UiBuild::Label(e, slot->transform(), {0, -65}, {100, 40}, "0", 32));
    screen->listFreeRewards.push_back(Ref<ItemFreeReward>(marker));
  }
  screen->gameObject()->SetActive(false);
  ui.LuckeyWheel = Ref<UICanvas>(screen);
}

// The daily missions: five rows of a title, a bar with its count, and the coins or the claim.
void BuildMission(engine::Engine& e, engine::Transform* canvas, UiController& ui) {
  // Builds five task rows from the table and copies each row's target, coins and video flag into
  // its ItemMission.
  auto* screen = Popup<UIMission>(e, canvas, "UIMission");
  engine::Transform* root = screen->transform();
  UiBuild::SolidPanel(e, root, {0, 120}, {980, 1230}, "Panel");
  UiBuild::Label(e, root, {0, 640}, {800, 110}, UiBuild::Key("tasks.title"), 76);
  screen->txtNumMissonDone = Ref<engine::ui::Text>(UiBuild::Label(e, root, {-200, 540}, {500, 70}, UiBuild::Key("tasks.completed", {{"done", 0}, {"all", 5}}), 42));
  screen->txtTime = Ref<engine::ui::Text>(UiBuild::Label(e, root, {260, 540}, {360, 70}, "00:00:00", 42));
  // Rows are placed relative to this holder, which is itself 225 below the centre. The first row's
  // 660 is therefore 435 on the screen, and the fifth's -140 is -365.
  engine::Transform* rows = UiBuild::Rect(e, root, {0, -225}, {940, 1100}, "Rows")->transform();
  screen->tranRect = Ref<engine::Transform>(rows);
  std::vector<std::string> errors;
  const GameAssets* assets = e.Service<GameAssets>();
  // The built-in rows stand in when there are no assets. Five rows are read below, so the table
  // must have at least that many.
  const MissionTable::Rows table = assets ? MissionTable::Load(assets->Data("missions.json"), errors) : MissionTable::BuiltIn();
  for (const std::string& m : errors) engine::Log::Error(m);
  for (int n = 0; n < 5; ++n) {
    const MissionRow& row = table[static_cast<size_t>(n)];
    const float y = 660.0f - 200.0f * static_cast<float>(n);
    engine::ui::Image* cell = UiBuild::Panel(e, rows, {0, y}, {920, 180}, "Mission");
    auto* item = cell->gameObject()->AddComponent<ItemMission>();
    item->numNeed = row.numNeed;
    item->numMoney = row.numMoney;
    item->isBtnVideo = row.isBtnVideo;
    UiBuild::Label(e, cell->transform(), {-120, 40}, {620, 70}, MissionTitle(e, row.title), 44)->alignment = engine::TextAnchor::MiddleLeft;
    UiBuild::Image(e, cell->transform(), {-120, -35}, {620, 40}, Color(0.1f, 0.1f, 0.18f, 0.8f), "BarBg")->raycastTarget = false;
    engine::ui::Image* bar = UiBuild::Image(e, cell->transform(), {-120, -35}, {620, 40}, Color::Bytes(90, 200, 90), "Bar");
    bar->type = engine::ui::Image::Type::Filled;
    bar->fillMethod = engine::ui::Image::FillMethod::Horizontal;
    bar->raycastTarget = false;
    item->imgNum = Ref<engine::ui::Image>(bar);
    item->txtNumDone = Ref<engine::ui::Text>(UiBuild::Label(e, cell->transform(), {-120, -35}, {300, 40}, "0 / 1", 34));
    // The button starts without a caption. Its content is one of two looks made below, the reward
    // or the claim, and its colour tells a video task from a coin task.
    engine::ui::Button* b = UiBuild::Button(e, cell->transform(), {320, 0}, {230, 130}, "", row.isBtnVideo ? Color::Bytes(90, 170, 230) : Color::Bytes(120, 120, 140));
    item->btnMission = Ref<engine::ui::Button>(b);
    // Groups the icon and the amount so that both can be switched off as one when the claim look
    // takes over.
    engine::GameObject* money = UiBuild::Rect(e, b->transform(), {0, 0}, {220, 120}, "Money")->gameObject();
    UiBuild::Icon(e, money->transform(), {-60, 0}, {70, 70}, row.isBtnVideo ? GameIcon::Video : GameIcon::Coin, "Icon");
    UiBuild::Label(e, money->transform(), {30, 0}, {130, 80}, std::to_string(row.numMoney), 44);
    item->objMoney = Ref<engine::GameObject>(money);
    // As large as the button, so it covers the reward look fully. It takes no touches, which
    // leaves the press to the button underneath.
    engine::ui::Image* claim = UiBuild::Image(e, b->transform(), {0, 0}, {230, 130}, Color::Bytes(90, 200, 90), "Claim");
    claim->raycastTarget = false;
    UiBuild::Label(e, claim->transform(), {0, 0}, {220, 100}, UiBuild::Key("common.claim"), 48);
    item->objClaim = Ref<engine::GameObject>(claim->gameObject());
    // The tick belongs to the row and not to the button, so it can stay on when the button is
    // switched off.
    engine::ui::Text* tick = UiBuild::Label(e, cell->transform(), {320, 0}, {230, 130}, "\u2714", 96);
    tick->color = Color::Bytes(120, 230, 120);
    item->objTick = Ref<engine::GameObject>(tick->gameObject());
    screen->itemMisson[static_cast<size_t>(n)] = Ref<ItemMission>(item);
  }
  screen->btnClose = Ref<engine::ui::Button>(UiBuild::Button(e, root, {420, 650}, {110, 110}, "\u2715", Color::Bytes(200, 70, 70)));
  screen->gameObject()->SetActive(false);
  ui.UIMission = Ref<UICanvas>(screen);
}

// Settings: the switches, each with its on and off look, the text size, the language and the
// rate button.
UISetting* BuildSetting(engine::Engine& e, engine::Transform* canvas) {
  // Returns the panel instead of storing it in the controller as the other builders do, because
  // the caller needs it three times: for the controller, for the pause panel and for the top bar's
  // button.
  auto* setting = Popup<UISetting>(e, canvas, "UISetting");
  engine::Transform* root = setting->transform();
  UiBuild::SolidPanel(e, root, {0, -70}, {860, 1380}, "Panel");
  UiBuild::Label(e, root, {0, 500}, {700, 120}, UiBuild::Key("settings.title"), 76);
  // Makes one labelled switch and fills its pair of looks: index 0 is the caption for on, index 1
  // for off. Both are created switched on, and the setting panel receives them to choose between.
  auto toggle = [&](float y, const char* name, std::array<Ref<engine::GameObject>, 2>& looks) {
    UiBuild::Label(e, root, {-170, y}, {420, 110}, UiBuild::Key(name), 56)->alignment = engine::TextAnchor::MiddleLeft;
    engine::ui::Button* b = UiBuild::Button(e, root, {230, y}, {260, 120}, "", Color::Bytes(90, 200, 90));
    looks[0] = Ref<engine::GameObject>(UiBuild::Label(e, b->transform(), {0, 0}, {240, 110}, UiBuild::Key("settings.on"), 54)->gameObject());
    // The off look is a grey image of the button's full size, so it hides the green button and the
    // on caption behind it. Touches pass through to the button.
    engine::ui::Image* off = UiBuild::Image(e, b->transform(), {0, 0}, {260, 120}, Color::Bytes(120, 120, 140), "Off");
    off->raycastTarget = false;
    UiBuild::Label(e, off->transform(), {0, 0}, {240, 110}, UiBuild::Key("settings.off"), 54);
    looks[1] = Ref<engine::GameObject>(off->gameObject());
    return Ref<engine::ui::Button>(b);
  };
  // Rows step down by 140, which leaves 20 between buttons 120 tall. The text size row at -360 and
  // the language row at -500 go on with the same step.
  setting->btnMusic = toggle(340, "settings.music", setting->imgMusic);
  setting->btnSound = toggle(200, "settings.sound", setting->imgSound);
  setting->btnVibration = toggle(60, "settings.vibration", setting->imgVibro);
  setting->btnColourSafe = toggle(-80, "settings.safe_colours", setting->imgColourSafe);
  setting->btnReduceMotion = toggle(-220, "settings.less_motion", setting->imgReduceMotion);
  UiBuild::Label(e, root, {-170, -360}, {420, 110}, UiBuild::Key("settings.text_size"), 56)->alignment = engine::TextAnchor::MiddleLeft;
  engine::ui::Button* size = UiBuild::Button(e, root, {230, -360}, {260, 120}, "100%", Color::Bytes(100, 110, 150));
  setting->btnTextSize = Ref<engine::ui::Button>(size);
  // The size shown is the button's own caption, so rewriting it changes the text on the button.
  setting->txtTextSize = Ref<engine::ui::Text>(size->transform()->GetChild(0)->gameObject()->GetComponent<engine::ui::Text>());
  // The language row is made when the panel first opens: objects made before a level would
  // shift the instance ids its effects seed from, and every screen drawn until then stays as
  // it was before the row existed.
  setting->buildLanguageRow = [&e](UISetting& s) {
    // This runs long after BuildSetting has returned, so it takes the panel from its argument and
    // captures only the engine, which must still be alive then. Each call adds a new row, so it
    // must be called just once.
    engine::Transform* panel = s.transform();
    UiBuild::Label(e, panel, {-170, -500}, {420, 110}, UiBuild::Key("settings.language"), 56)->alignment = engine::TextAnchor::MiddleLeft;
    engine::ui::Button* language = UiBuild::Button(e, panel, {230, -500}, {260, 120}, UiBuild::Key("settings.language_system"), Color::Bytes(100, 110, 150));
    s.btnLanguage = Ref<engine::ui::Button>(language);
    s.txtLanguage = Ref<engine::ui::Text>(language->transform()->GetChild(0)->gameObject()->GetComponent<engine::ui::Text>());
    // A language's own name may be long ("PORTUGUÊS"): it shrinks to fit the button.
    s.txtLanguage->resizeTextForBestFit = true;
    // The upper limit is the caption's present size, so fitting can only shrink the text, down to
    // 24, and short names look the same as other captions.
    s.txtLanguage->resizeTextMinSize = 24;
    s.txtLanguage->resizeTextMaxSize = s.txtLanguage->fontSize;
  };
  setting->btnRateUs = Ref<engine::ui::Button>(UiBuild::Button(e, root, {0, -640}, {460, 120}, UiBuild::Key("settings.rate_us"), Color::Bytes(255, 176, 40)));
  setting->btnClose = Ref<engine::ui::Button>(UiBuild::Button(e, root, {360, 550}, {110, 110}, "\u2715", Color::Bytes(200, 70, 70)));
  setting->gameObject()->SetActive(false);
  return setting;
}

// The pause panel over a run: resume, the settings over it, or back to the lobby.
void BuildPause(engine::Engine& e, engine::Transform* canvas, UiController& ui, UISetting* setting) {
  // Made with Screen and its own dark backdrop, not as a Popup. It keeps a reference to the
  // settings panel, so BuildSetting has to run first.
  auto* pause = Screen<UIPause>(e, canvas, "UIPause", Color(0, 0, 0, 0.7f));
  engine::Transform* root = pause->transform();
  UiBuild::SolidPanel(e, root, {0, 0}, {760, 860}, "Panel");
  UiBuild::Label(e, root, {0, 300}, {640, 120}, UiBuild::Key("pause.title"), 84);
  pause->btnResume = Ref<engine::ui::Button>(UiBuild::Button(e, root, {0, 110}, {540, 140}, UiBuild::Key("pause.resume"), Color::Bytes(90, 200, 90)));
  pause->btnSetting = Ref<engine::ui::Button>(UiBuild::Button(e, root, {0, -60}, {540, 140}, UiBuild::Key("pause.settings"), Color::Bytes(100, 110, 150)));
  pause->btnHome = Ref<engine::ui::Button>(UiBuild::Button(e, root, {0, -230}, {540, 140}, UiBuild::Key("pause.lobby"), Color::Bytes(200, 70, 70)));
  pause->setting = Ref<UISetting>(setting);
  pause->gameObject()->SetActive(false);
  ui.UIPause = Ref<UICanvas>(pause);
}

// Builds the strip at the top with the settings button and the counters. It is not a full screen,
// so it doesn't go through Screen, and unlike the screens it is left switched on.
void BuildTop(engine::Engine& e, engine::Transform* canvas, UiController& ui) {
  engine::ui::RectTransform* bar = UiBuild::Rect(e, canvas, {0, 880}, {1080, 140}, "UiTop");
  auto* top = bar->gameObject()->AddComponent<UiTop>();
  engine::Transform* t = bar->transform();
  top->btnSetting = Ref<engine::ui::Button>(UiBuild::Button(e, t, {-445, 0}, {120, 120}, "\u2261", Color::Bytes(100, 110, 150)));
  // The caption is a single symbol, so it is enlarged to fill the button better.
  top->btnSetting->transform()->GetChild(0)->gameObject()->GetComponent<engine::ui::Text>()->fontSize = 80;
  // Counters: a pill with its icon overlapping the left end.
  UiBuild::Pill(e, t, {370, 0}, {260, 84}, "CoinPill");
  // The text box starts at x = 305, just past the coin icon's right edge at 302, so long amounts
  // don't run under the icon.
  top->txtGold = Ref<engine::ui::Text>(UiBuild::Label(e, t, {400, 0}, {190, 80}, "0", 50));
  top->transCoin = Ref<engine::Transform>(UiBuild::Icon(e, t, {250, 0}, {104, 104}, GameIcon::Coin, "Coin")->transform());
  // The keys: beside the coins in the lobby, under them in a run (clear of the far gates).
  top->keysLobbyPosition = {70, 0};
  // Both positions are relative to the strip. The counter is created at the lobby one, and UiTop
  // holds the pair so that it can move the counter between them.
  top->keysRunPosition = {400, -92};
  engine::Transform* k = UiBuild::Rect(e, t, top->keysLobbyPosition, {200, 84}, "Keys")->transform();
  top->transKeys = Ref<engine::Transform>(k);
  UiBuild::Pill(e, k, {0, 0}, {200, 84}, "KeyPill");
  // The counter's component sits on the strip, not on the key group, so it stays active even if
  // the group is hidden.
  auto* keys = bar->gameObject()->AddComponent<KeyCounter>();
  keys->txtKey = Ref<engine::ui::Text>(UiBuild::Label(e, k, {30, 0}, {130, 80}, "0", 50));
  top->objKey = Ref<engine::GameObject>(UiBuild::Icon(e, k, {-90, 0}, {100, 100}, GameIcon::Key, "Key")->gameObject());
  ui.UiTop = Ref<UiTop>(top);
}
}  // namespace

// Creates everything in order of need and returns true in every case. A table that can't be loaded
// is logged and leaves defaults in use, so it does not fail the build.
bool MainScene::Build(engine::Engine& e) {
  // Comes first because the wheel writes its prizes into this component, the shop takes icons from
  // it, and the game manager is linked to it at the end.
  engine::GameObject* dataGo = e.CreateGameObject("PlayerDataManager");
  auto* data = dataGo->AddComponent<PlayerDataManager>();
  {
    std::vector<std::string> errors;
    const GameAssets* assets = e.Service<GameAssets>();
    data->DataRewardEndGame.Datas = assets ? RewardTrackTable::Load(assets->Data("reward_track.json"), errors) : RewardTrackTable::BuiltIn();
    for (const std::string& m : errors) engine::Log::Error(m);
  }

  // Has to be set before BuildShop, which lends the pointer to the gachapon for its prize icons.
  data->DataTexture = DataTexture::Create();
  engine::GameObject* adsGo = e.CreateGameObject("AdManager");
  // The manager exists even with no network, so callers find it in both cases; only the adapter
  // below is optional.
  auto* ads = adsGo->AddComponent<AdManager>();
  // With a network provided the facade has its adapter; without one nothing ever loads.
  if (auto network = e.SharedService<engine::LocalAdNetwork>()) {
    auto* max = adsGo->AddComponent<MaxMediationController>();
    max->adsManager = Ref<AdManager>(ads);
    // The adapter takes over this shared reference; network is empty from here on and must not be
    // used again in the block.
    max->sdk = std::move(network);
    if (const AdUnits* units = e.Service<AdUnits>()) max->units = *units;
    // Read from the adapter's own units, so it has to follow the copy above. With no AdUnits
    // service it takes the default the units were made with.
    max->TypeAdsUse = max->units.typeAdsUse;
    // The ad manager is held through a Ref because the callback can come later than its life. If
    // it is gone, the revenue is neither recorded nor sent; otherwise it is recorded first and
    // then reported.
    max->revenueSink = [ref = Ref<AdManager>(ads)](const ImpressionData& d, AdFormat kind) {
      AdManager* a = ref.Get();
      if (!a) return;
      a->RecordRevenue(d.Revenue);
      AnalyticsRevenueAds::SendEvent(a->engine(), d, kind);
    };
    max->attributionSink = [](const std::string& event) { Analytics::LogAttribution(event); };
    // Asked at the time of the call and not stored, so an analytics service added later is still
    // found. Without one the id is empty.
    max->attributionDeviceId = [&e] {
      const engine::LocalAnalytics* analytics = e.Service<engine::LocalAnalytics>();
      return analytics ? analytics->installId() : std::string();
    };
    // Allows the ad in the lobby, and also while there is no game manager or state machine yet.
    // The manager is created further down in this function, so it has to be looked up on each
    // call; capturing it here isn't possible.
    max->coldStartShowAllowed = [] {
      GameManager* gm = GameManager::Instance();
      GameFSM* fsm = gm ? gm->GameStateController() : nullptr;
      return !fsm || fsm->CurrentGameState == GameState::LOBBY;
    };
    ads->MaxMediation = Ref<MaxMediationController>(max);
  }

  // Shared looks; pooled objects park under it (without it every park searched the scene).
  auto* storage = e.CreateGameObject("PrefabStorage")->AddComponent<PrefabStorage>();
  // A plain white 2 x 2 texture, shared through the storage as the blank look.
  auto blank = std::make_shared<engine::Texture>(2, 2, engine::Color::White());
  blank->name = "TextureNull";
  storage->TextureNull = std::move(blank);
  EnemyModels::FillStorage(e, *storage);

  // The camera hangs under a rig, and the controller is given the rig as its Parent, so the rig
  // and the camera can be moved separately.
  engine::GameObject* rig = e.CreateGameObject("CameraRig");
  engine::GameObject* camGo = e.CreateGameObject("Main Camera", rig->transform());
  auto* cam = camGo->AddComponent<CameraController>();
  cam->Parent = Ref<engine::Transform>(rig->transform());
  MainSceneStage::Build(e, camGo);
  camGo->AddComponent<ScreenShake>();
  KillPopups::Build(e);

  engine::GameObject* canvasGo = e.CreateGameObject("Canvas");
  // The main canvas is at order 0 and the splash canvas below at 1000, which leaves room for other
  // canvases between them.
  canvasGo->AddComponent<engine::ui::Canvas>()->sortingOrder = 0;
  auto* ui = canvasGo->AddComponent<UiController>();
  engine::Transform* canvas = canvasGo->transform();
  // The builders make their screens as children of this canvas in the order of the calls. The
  // wheel and shop also take the player data, and the pause panel takes the result of
  // BuildSetting; the others need only the canvas and the controller.
  BuildLobby(e, canvas, *ui);
  BuildWin(e, canvas, *ui);
  BuildLose(e, canvas, *ui);
  BuildBoostChoice(e, canvas, *ui);
  BuildDaily(e, canvas, *ui);
  BuildMission(e, canvas, *ui);
  BuildWheel(e, canvas, *ui, *data);
  BuildRewardPopup(e, canvas, *ui);
  BuildChest(e, canvas, *ui);
  BuildTimeTravel(e, canvas, *ui);
  BuildShop(e, canvas, *ui, *data);
  BuildMoreGames(e, canvas, *ui);
  UISetting* setting = BuildSetting(e, canvas);
  ui->UISetting = Ref<UICanvas>(setting);
  BuildPause(e, canvas, *ui, setting);
  BuildTop(e, canvas, *ui);
  // The top bar's settings button opens the panel.
  if (ui->UiTop && ui->UiTop->btnSetting)
    ui->UiTop->btnSetting->onClick.AddListener([ref = Ref<UISetting>(setting)] {
      // The panel is reached through a Ref, so the press does nothing if it no longer exists.
      if (UISetting* s = ref.Get()) s->Open();
    });
  // The loading cover is stretched over the whole canvas and made after the screens, so it comes
  // later among the children. It starts hidden and is switched through the controller.
  engine::ui::Image* loading = UiBuild::Image(e, canvas, {0, 0}, {1080, 1920}, Color::Bytes(20, 22, 36), "Loading");
  loading->rectTransform()->StretchToParent();
  UiBuild::Label(e, loading->transform(), {0, 0}, {800, 120}, UiBuild::Key("loading"), 64);
  loading->gameObject()->SetActive(false);
  ui->Loading = Ref<engine::GameObject>(loading->gameObject());
  engine::ui::Text* tut = UiBuild::Label(e, canvas, {0, -300}, {800, 100}, UiBuild::Key("tutorial.swipe"), 56);
  tut->gameObject()->AddComponent<UITut>();
  tut->gameObject()->SetActive(false);
  ui->UITut = Ref<engine::GameObject>(tut->gameObject());
  // An area without any graphic, 1080 wide and 400 tall in the lower part of the screen, from y
  // -900 to -500. It starts off, like the tutorial text.
  engine::GameObject* stick = UiBuild::Rect(e, canvas, {0, -700}, {1080, 400}, "Movement")->gameObject();
  stick->SetActive(false);
  ui->ObjJoyStick = Ref<engine::GameObject>(stick);

  // The splash sits on a canvas of its own, over everything; its manager outlives it.
  engine::GameObject* splashCanvas = e.CreateGameObject("SplashCanvas");
  splashCanvas->AddComponent<engine::ui::Canvas>()->sortingOrder = 1000;
  engine::ui::Image* splash = UiBuild::Image(e, splashCanvas->transform(), {0, 0}, {1080, 1920}, Color::Bytes(30, 30, 60), "Splash");
  splash->rectTransform()->StretchToParent();
  // The group sits on the splash image that holds the title and the bar, so a single alpha fades
  // them all together.
  auto* group = splash->gameObject()->AddComponent<engine::ui::CanvasGroup>();
  UiBuild::Label(e, splash->transform(), {0, 300}, {900, 200}, UiBuild::Key("game.title"), 110);
  UiBuild::Image(e, splash->transform(), {0, -500}, {700, 40}, Color::Bytes(60, 60, 90), "BarBack");
  engine::ui::Image* bar = UiBuild::Image(e, splash->transform(), {0, -500}, {700, 40}, Color::Bytes(120, 220, 120), "Bar");
  bar->type = engine::ui::Image::Type::Filled;
  bar->fillMethod = engine::ui::Image::FillMethod::Horizontal;
  // Starts empty, so the first frame doesn't flash a full bar before the manager sets the
  // progress.
  bar->SetFillAmount(0.0f);
  auto* splashManager = e.CreateGameObject("LoadingStartManager")->AddComponent<LoadingStartManager>();
  splashManager->group = Ref<engine::ui::CanvasGroup>(group);
  splashManager->imgLoading = Ref<engine::ui::Image>(bar);

  // Created from its template, as it would be on first use, so that it is there from the start.
  if (const engine::Prefab* sound = e.resources().Load("SoundManager")) e.Instantiate(*sound);
  GameService::Instance(e);  // kept alive from its template; it starts the outside services
  {
    // The manager is created even if its texts can't be loaded; it then keeps its default data.
    auto* notifications = e.CreateGameObject("NotificationManager")->AddComponent<NotificationManager>();
    std::vector<std::string> errors;
    std::string text, why;
    if (const GameAssets* assets = e.Service<GameAssets>()) {
      // The file may be at most 64 x 1024 = 65536 bytes. A failed read leaves its reason in why,
      // which joins the parse errors and is logged with them.
      if (engine::JsonLimits::ReadFile(assets->Data("notifications.json"), 64 * 1024, text, why))
        notifications->data = DataNotification::Parse(text, assets->Data("notifications.json").string(), errors);
      else errors.push_back(why);
    }
    for (const std::string& m : errors) engine::Log::Error(m);
  }

  // Made after the screens, camera and player data, because it is given references to all three
  // right after it is created.
  engine::GameObject* gmGo = e.CreateGameObject("GameManager");
  auto* gm = gmGo->AddComponent<GameManager>();
  gmGo->AddComponent<GameKeys>();
  gm->uiController = Ref<UiController>(ui);
  gm->mainCamera = Ref<CameraController>(cam);
  gm->playerDataManager = Ref<PlayerDataManager>(data);
  gm->dataTextureSkin = DataTextureSkin::Create();
  if (ui->UiTop) gm->imgCoin = ui->UiTop->transCoin;
  // Flying coins start where a screen puts this holder, over every screen of the canvas.
  engine::Transform* coins = UiBuild::Rect(e, canvas, {0, 0}, {10, 10}, "CoinFly")->transform();
  // Already the last child when it is created; saying so keeps it on top even if the order of the
  // lines above changes. Anything added to the canvas later would still come after it.
  coins->SetAsLastSibling();
  gm->parentCoin = Ref<engine::Transform>(coins);
  // Only loads the template for a flying coin; no coin is created here.
  gm->coinUI = e.resources().Load("CoinUI");
  return true;
}
