/*
 * Registers the builders for the sound, service, popup and coin templates under the paths the game
 * loads, and passes the map, monster, enemy and pet models to their own registrars. The larger
 * builders share one pattern: create a root, add its script, build the child widgets, then store
 * engine::Ref handles in the script's public fields, so each script is wired before its root is
 * returned. Config reads the registered model paths back into the crowd's table, so Register must
 * run before it.
 */
#include "game/prefabs/GameTemplates.h"
#include "game/screens/MoveCoinUI.h"

#include "game/crowd/EnemyModels.h"
#include "game/crowd/MonsterModels.h"
#include "game/prefabs/MapPrefabs.h"
#include "game/prefabs/PetModels.h"

#include <fmt/format.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipSynth.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/art/GameIcons.h"
#include "game/art/UiBuild.h"
#include "game/audio/GameClips.h"
#include "game/audio/SoundData.h"
#include "game/audio/SoundManager.h"
#include "game/crowd/MonsterManager.h"
#include "game/screens/PopupDialogCanvas.h"
#include "game/screens/PopupRateGame.h"
#include "game/screens/WaitingCanvas.h"
#include "game/services/GameService.h"

namespace {

engine::GameObject* BuildGameService(engine::Engine& e) {
  engine::GameObject* go = e.CreateGameObject("GameService");
  go->AddComponent<GameService>();
  return go;
}

// Keeps the clip bank and the player on one object; the bank is filled before the manager receives
// its reference to it.
engine::GameObject* BuildSoundManager(engine::Engine& e) {
  engine::GameObject* go = e.CreateGameObject("SoundManager");
  auto* data = go->AddComponent<SoundData>();
  using engine::ClipSynth;
  data->AudioClickBtn = GameClips::Click();
  data->AudioReward = GameClips::Coin();
  data->AudioSpinWheel = GameClips::Spin();
  // Loops 0 to 2 go to the lobby and 3 and 4 to the runs, so the two never share a tune.
  data->AudioLobby = {ClipSynth::MusicLoop(0), ClipSynth::MusicLoop(1), ClipSynth::MusicLoop(2)};
  data->AudioWin = {GameClips::Fanfare(0), GameClips::Fanfare(1)};
  data->AudioLose = {GameClips::LoseJingle(0), GameClips::LoseJingle(1)};
  data->AudioInGame = {ClipSynth::MusicLoop(3), ClipSynth::MusicLoop(4)};
  data->AudioMineExplode = GameClips::Explosion();
  data->ListAudioCollects = {GameClips::Coin(), GameClips::Whoosh()};
  data->BreakableObjectSounds = {GameClips::Hit(0), GameClips::Hit(1), GameClips::Hit(2)};
  data->SoundFxUpgrade = GameClips::Upgrade();
  data->SoundDoorUp = GameClips::GateUp();
  data->SoundDoorDown = GameClips::GateDown();
  data->SoundKame = GameClips::Whoosh();
  // The same three variants serve breakable objects and hits, while the enemy hit below uses
  // variant 1 alone.
  data->SoundHit = {GameClips::Hit(0), GameClips::Hit(1), GameClips::Hit(2)};
  data->SoundHitEnemy = GameClips::Hit(1);
  data->SoundMoney = GameClips::Coin();
  auto* sm = go->AddComponent<SoundManager>();
  sm->soundData = engine::Ref<SoundData>(data);
  // Gives each channel its own child and AudioSource, so music and the two effects do not compete
  // for one source.
  auto channel = [&](const char* name) {
    auto* src = e.CreateGameObject(name, go->transform())->AddComponent<engine::AudioSource>();
    return engine::Ref<engine::AudioSource>(src);
  };
  sm->bgMusic = channel("Music");
  sm->bgMusic->loop = true;
  sm->fxSound = channel("Fx1");
  sm->fxSound2 = channel("Fx2");
  return go;
}

// Sorting order 100 puts this dialog above the rate prompt (95) and the waiting screen (90), so a
// message stays readable over either.
engine::GameObject* BuildDialog(engine::Engine& e) {
  engine::GameObject* go = e.CreateGameObject("PopupDialogCanvas");
  go->AddComponent<engine::ui::Canvas>()->sortingOrder = 100;
  auto* dlg = go->AddComponent<PopupDialogCanvas>();
  engine::ui::Image* dim = UiBuild::Image(e, go->transform(), {0, 0}, {1080, 1920}, engine::Color(0, 0, 0, 0.6f), "Dim");
  // The 1080 by 1920 size is only a start: stretching makes the dim follow the canvas when its
  // shape differs.
  dim->rectTransform()->StretchToParent();
  engine::ui::Image* panel = UiBuild::SolidPanel(e, go->transform(), {0, 0}, {800, 500}, "Panel");
  // The text group and the no-internet group occupy the same spot on the panel. Neither is hidden
  // here, so the script needs a handle to both in order to show one at a time.
  engine::GameObject* textGroup = UiBuild::Rect(e, panel->transform(), {0, 60}, {760, 200}, "Text")->gameObject();
  auto* text = UiBuild::Label(e, textGroup->transform(), {0, 0}, {760, 200}, "", 64);
  engine::GameObject* noNet = UiBuild::Rect(e, panel->transform(), {0, 60}, {760, 200}, "NoInternet")->gameObject();
  UiBuild::Icon(e, noNet->transform(), {-250, 0}, {150, 150}, GameIcon::NoNetwork, "Icon");
  UiBuild::Label(e, noNet->transform(), {80, 0}, {500, 200}, UiBuild::Key("dialog.no_internet"), 56);
  engine::ui::Button* close =
      UiBuild::Button(e, panel->transform(), {0, -160}, {360, 120}, UiBuild::Key("dialog.ok"), engine::Color::Bytes(80, 190, 90));
  dlg->text = engine::Ref<engine::ui::Text>(text);
  dlg->objText = engine::Ref<engine::GameObject>(textGroup);
  dlg->objNoInternet = engine::Ref<engine::GameObject>(noNet);
  dlg->btnClose = engine::Ref<engine::ui::Button>(close);
  return go;
}

engine::GameObject* BuildWaiting(engine::Engine& e) {
  engine::GameObject* go = e.CreateGameObject("WaitingCanvas");
  go->AddComponent<engine::ui::Canvas>()->sortingOrder = 90;
  auto* w = go->AddComponent<WaitingCanvas>();
  engine::ui::Image* dim = UiBuild::Image(e, go->transform(), {0, 0}, {1080, 1920}, engine::Color(0, 0, 0, 0.5f), "Dim");
  dim->rectTransform()->StretchToParent();
  UiBuild::Label(e, go->transform(), {0, 100}, {800, 120}, UiBuild::Key("waiting.loading"), 56);
  // Only this second, empty label is handed to the script; the loading line above it stays fixed.
  w->text = engine::Ref<engine::ui::Text>(UiBuild::Label(e, go->transform(), {0, -20}, {800, 100}, "", 40));
  return go;
}

// The rate prompt: a question, five stars, confirm and decline.
engine::GameObject* BuildRateGame(engine::Engine& e) {
  engine::GameObject* go = e.CreateGameObject("PopupRateGame");
  go->AddComponent<engine::ui::Canvas>()->sortingOrder = 95;
  auto* rate = go->AddComponent<PopupRateGame>();
  engine::ui::Image* dim = UiBuild::Image(e, go->transform(), {0, 0}, {1080, 1920}, engine::Color(0, 0, 0, 0.6f), "Dim");
  dim->rectTransform()->StretchToParent();
  engine::ui::Image* panel = UiBuild::SolidPanel(e, go->transform(), {0, 0}, {900, 760}, "Panel");
  UiBuild::Label(e, panel->transform(), {0, 250}, {860, 110}, UiBuild::Key("rate.title"), 56);
  UiBuild::Label(e, panel->transform(), {0, 150}, {820, 80}, UiBuild::Key("rate.line"), 40);
  // The order matters: entry 0 is the grey, unlit star and entry 1 the star in its default colour.
  // The loop below starts every star on entry 0.
  rate->listSprStar = {GameIcons::Sprite(GameIcon::Star, 128, engine::Color(0.35f, 0.35f, 0.42f)), GameIcons::Sprite(GameIcon::Star, 128)};
  for (int i = 0; i < 5; ++i) {
    // The centres run -320, -160, 0, 160, 320, a row centred on the panel with gaps of 10 between
    // the 150-wide buttons. The button itself is transparent and serves as the tap area; the star
    // is a child image.
    engine::ui::Button* b =
        UiBuild::Button(e, panel->transform(), {-320.0f + 160.0f * static_cast<float>(i), 10}, {150, 150}, "", engine::Color(0, 0, 0, 0));
    auto* img = UiBuild::Image(e, b->transform(), {0, 0}, {130, 130}, engine::Color::White(), "Star");
    // Without this the star image, lying over its button, could catch the tap meant for it.
    img->raycastTarget = false;
    img->sprite = rate->listSprStar[0];
    // Button and image share index i, so a tapped button leads straight to its star.
    rate->listBtnStar[static_cast<size_t>(i)] = engine::Ref<engine::ui::Button>(b);
    rate->listImgStar[static_cast<size_t>(i)] = engine::Ref<engine::ui::Image>(img);
  }
  engine::ui::Button* confirm =
      UiBuild::Button(e, panel->transform(), {0, -220}, {420, 130}, UiBuild::Key("rate.rate"), engine::Color::Bytes(80, 190, 90));
  // Confirm and decline have the same position and size. Confirm starts hidden, leaving decline as
  // the visible choice; with both active they would overlap.
  confirm->gameObject()->SetActive(false);
  rate->btnConfirm = engine::Ref<engine::ui::Button>(confirm);
  engine::ui::Button* no =
      UiBuild::Button(e, panel->transform(), {0, -220}, {420, 130}, UiBuild::Key("rate.no"), engine::Color::Bytes(120, 120, 140));
  // Captures a Ref instead of the raw pointer and tests it on each click, so a click that finds
  // the popup gone does nothing.
  no->onClick.AddListener([ref = engine::Ref<PopupRateGame>(rate)] {
    if (PopupRateGame* r = ref.Get()) r->HideNoThanks();
  });
  rate->btnNothanks = engine::Ref<engine::GameObject>(no->gameObject());
  return go;
}

// A coin of the flight to the counter.
engine::GameObject* BuildCoinUI(engine::Engine& e) {
  // Built without a parent, so whoever spawns the coin has to place it under a canvas.
  engine::ui::Image* coin = UiBuild::Icon(e, nullptr, {0, 0}, {90, 90}, GameIcon::Coin, "CoinUI");
  coin->gameObject()->AddComponent<MoveCoinUI>();
  return coin->gameObject();
}

}  // namespace

// These calls hand over functions, not finished objects. The path is given twice, as the lookup
// key and as the template's own name, and the two must match.
void GameTemplates::Register(engine::Engine& e) {
  auto& res = e.resources();
  res.Register("SoundManager", {"SoundManager", BuildSoundManager});
  res.Register("GameService", {"GameService", BuildGameService});
  MapPrefabs::Register(e);
  res.Register("Popup/PopupDialogCanvas", {"Popup/PopupDialogCanvas", BuildDialog});
  res.Register("Popup/WaitingCanvas", {"Popup/WaitingCanvas", BuildWaiting});
  res.Register("CoinUI", {"CoinUI", BuildCoinUI});
  res.Register("Popup/PopupRateGame", {"Popup/PopupRateGame", BuildRateGame});
  MonsterModels::Register(e);
  EnemyModels::Register(e);
  PetModels::Register(e);
}

CharacterConfig GameTemplates::Config(engine::Engine& e) {
  CharacterConfig c;
  MonsterModels::FillConfig(e, c);
  // Appends in order, so index k of petController is the template "Pet/k", here 0 to 5. Raising
  // kPets needs a registered template for each new number.
  for (int k = 0; k < kPets; ++k) c.petController.push_back(e.resources().Load(fmt::format("Pet/{}", k)));
  return c;
}
