/*
 * Assembles the main scene's objects in one pass and wires the references between them. The tables
 * are loaded first, then handed to the save object and to the screens that show them. The screens
 * share one canvas and, apart from the settings panel, their layouts receive its UiController.
 * Order matters where a step uses an earlier result: the shop takes the texture data, the pause
 * panel takes the settings panel, and GameManager at the end is given the save, camera, controller
 * and coin holder.
 */
#include "game/boot/MainScene.h"

#include <memory>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/art/DataTextureSkin.h"
#include "game/art/MainSceneStage.h"
#include "game/art/UiBuild.h"
#include "game/boot/AdFacadeSetup.h"
#include "game/boot/MainSceneTables.h"
#include "game/control/GameKeys.h"
#include "game/control/GameManager.h"
#include "game/control/SplashLayout.h"
#include "game/crowd/CameraController.h"
#include "game/crowd/EnemyModels.h"
#include "game/crowd/KillPopups.h"
#include "game/crowd/ScreenShake.h"
#include "game/data/PlayerDataManager.h"
#include "game/kit/PrefabStorage.h"
#include "game/promo/MoreGamesLayout.h"
#include "game/rewards/ChestRoomLayout.h"
#include "game/rewards/DailyRewardLayout.h"
#include "game/rewards/LuckyWheelLayout.h"
#include "game/rewards/MissionLayout.h"
#include "game/rewards/RewardPopupLayout.h"
#include "game/rewards/ShopLayout.h"
#include "game/rewards/TimeTravelLayout.h"
#include "game/screens/BoostChoiceLayout.h"
#include "game/screens/LoadingLayout.h"
#include "game/screens/LobbyLayout.h"
#include "game/screens/LoseLayout.h"
#include "game/screens/PauseLayout.h"
#include "game/screens/SettingLayout.h"
#include "game/screens/TopBarLayout.h"
#include "game/screens/TutLayout.h"
#include "game/screens/UISetting.h"
#include "game/screens/UiController.h"
#include "game/screens/UiTop.h"
#include "game/screens/WinLayout.h"
#include "game/services/GameService.h"
#include "game/services/NotificationManager.h"

using engine::Ref;

bool MainScene::Build(engine::Engine& e) {
  MainSceneTables tables = MainSceneTables::Load(e);

  // The save, and the tables the game reads through it.
  auto* data = e.CreateGameObject("PlayerDataManager")->AddComponent<PlayerDataManager>();
  // Most members of `tables` are moved out as this function goes on, so a moved one must not be
  // read again further down. dailyCoins and missions are passed without a move.
  data->DataRewardEndGame.Datas = std::move(tables.rewardTrack);
  data->DataLuckyWheel.ListDataRewrds = std::move(tables.wheelPrizes);
  data->DataLuckyWheel.ListDataReceiveFrees = std::move(tables.wheelMilestones);
  data->DataTexture = DataTexture::Create();
  AdFacadeSetup::Build(e);

  // Shared looks; pooled objects park under it (without it every park searched the scene).
  auto* storage = e.CreateGameObject("PrefabStorage")->AddComponent<PrefabStorage>();
  auto blank = std::make_shared<engine::Texture>(2, 2, engine::Color::White());
  blank->name = "TextureNull";
  storage->TextureNull = std::move(blank);
  EnemyModels::FillStorage(e, *storage);

  engine::GameObject* rig = e.CreateGameObject("CameraRig");
  engine::GameObject* camGo = e.CreateGameObject("Main Camera", rig->transform());
  auto* cam = camGo->AddComponent<CameraController>();
  cam->Parent = Ref<engine::Transform>(rig->transform());
  MainSceneStage::Build(e, camGo);
  camGo->AddComponent<ScreenShake>();
  KillPopups::Build(e);

  // The screens, on the canvas of the controller that opens them.
  engine::GameObject* canvasGo = e.CreateGameObject("Canvas");
  canvasGo->AddComponent<engine::ui::Canvas>()->sortingOrder = 0;
  auto* ui = canvasGo->AddComponent<UiController>();
  engine::Transform* canvas = canvasGo->transform();
  LobbyLayout::Build(e, canvas, *ui);
  WinLayout::Build(e, canvas, *ui);
  LoseLayout::Build(e, canvas, *ui);
  BoostChoiceLayout::Build(e, canvas, *ui);
  DailyRewardLayout::Build(e, canvas, *ui, tables.dailyCoins);
  MissionLayout::Build(e, canvas, *ui, tables.missions);
  LuckyWheelLayout::Build(e, canvas, *ui);
  RewardPopupLayout::Build(e, canvas, *ui);
  ChestRoomLayout::Build(e, canvas, *ui);
  TimeTravelLayout::Build(e, canvas, *ui);
  // The shop gets a bare pointer to the texture data, so DataTexture must be created before this
  // call, and PlayerDataManager must keep owning it.
  ShopLayout::Build(e, canvas, *ui, std::move(tables.shop), std::move(tables.gachapon), data->DataTexture.get());
  MoreGamesLayout::Build(e, canvas, *ui);
  UISetting* setting = SettingLayout::Build(e, canvas);
  // GameManager::TogglePause uses this link to hide the settings panel before it sends the back
  // press to the pause panel.
  ui->UISetting = Ref<UICanvas>(setting);
  PauseLayout::Build(e, canvas, *ui, setting);
  TopBarLayout::Build(e, canvas, *ui);
  // The top bar's settings button opens the panel.
  if (ui->UiTop && ui->UiTop->btnSetting)
    ui->UiTop->btnSetting->onClick.AddListener([ref = Ref<UISetting>(setting)] {
      // The panel is looked up through the Ref at each click, so a click does nothing once the
      // panel is gone.
      if (UISetting* s = ref.Get()) s->Open();
    });
  LoadingLayout::Build(e, canvas, *ui);
  TutLayout::Build(e, canvas, *ui);
  SplashLayout::Build(e);

  // Created from its template, as it would be on first use, so that it is there from the start.
  if (const engine::Prefab* sound = e.resources().Load("SoundManager")) e.Instantiate(*sound);
  GameService::Instance(e);  // kept alive from its template; it starts the outside services
  e.CreateGameObject("NotificationManager")->AddComponent<NotificationManager>()->data = std::move(tables.notifications);

  engine::GameObject* gmGo = e.CreateGameObject("GameManager");
  auto* gm = gmGo->AddComponent<GameManager>();
  gmGo->AddComponent<GameKeys>();
  // GameManager::Awake disables the component when playerDataManager is empty, and Start uses the
  // camera, so these links have to be set before either runs.
  gm->uiController = Ref<UiController>(ui);
  gm->mainCamera = Ref<CameraController>(cam);
  gm->playerDataManager = Ref<PlayerDataManager>(data);
  gm->dataTextureSkin = DataTextureSkin::Create();
  // CreateCoinUI hands imgCoin to each flying coin as its posDich.
  if (ui->UiTop) gm->imgCoin = ui->UiTop->transCoin;
  // Flying coins start where a screen puts this holder, over every screen of the canvas.
  engine::Transform* coins = UiBuild::Rect(e, canvas, {0, 0}, {10, 10}, "CoinFly")->transform();
  // A screen added to this canvas further down would follow the holder in sibling order, so new
  // layouts belong above this call.
  coins->SetAsLastSibling();
  gm->parentCoin = Ref<engine::Transform>(coins);
  // Load can give null; CreateCoinUI then returns without making coins.
  gm->coinUI = e.resources().Load("CoinUI");
  return true;
}
