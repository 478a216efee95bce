// Renders the look-at-it screenshots offscreen from real games:
//   hd_screenshots --out DIR [--only NAME] [--lang CODE]   CODE: every shot in that language
//   hd_screenshots --out DIR --film K     normal level K played by the bot, a shot every half second
// lobby_crowd20.png   the lobby with a saved crowd of 20; lobby_crowd49.png the biggest crowd, with
//                     the upgrade buttons up
// run_gate_pair.png   the crowd passing a gate pair (the bot steering)
// run_key.png         the level's key pick-up on the road ahead of the crowd
// theme_factory.png, theme_city.png, theme_halloween.png   a run on levels shown as 1, 2 and 3
// fight_road.png      enemies with health bars and traps ahead of the crowd
// arena.png, boss.png the final battle of a normal and of a boss level, two seconds in
// pet.png             the equipped pet running with the crowd
// enemies.png, pets.png   every enemy look, every pet, in a row before the lobby camera
// win.png             a real run's win screen as it comes up; coin_fly.png its collect, the coins in
//                     flight; rate_prompt.png the rate prompt over it; boss_fall.png the boss falling
//                     on a boss level, the celebration over the crowd
// lose.png            the lose screen's skip offer filling
// boost_choice.png    the boost choice before a level; lobby_upgrades.png the lobby with 600 coins
// ad_interstitial.png the interstitial after a collect; ad_rewarded.png the x5 video on screen;
// ad_banner.png       a run with the banner at the bottom; daily.png the daily gift on day 1
// settings.png        the settings panel over the lobby
// lobby_wide.png      the lobby in a 1280x720 window (letterboxed); pause.png the pause panel over a run
// run_gates_greyscale.png  the gate pair of run_gate_pair without colour: the bad gate's bars
// missions.png        the daily tasks with one to claim; wheel.png the lucky wheel;
// reward_track.png    the end-of-level track's item offered; chest.png the chest room, one opened;
// chest_room.png      the chest room as three keys open it;
// time_travel.png     the lobby of level 6, where the time-travel offer opens by itself;
// shop.png            the shop's skins with 2000 coins (shop_pets, shop_items, shop_skills: its
//                     other tabs); gachapon.png a prize out of the machine
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/FixedLocale.h"
#include "engine/platform/MemorySettingsStore.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/SpriteFactory.h"
#include "game/art/GameIcons.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/boot/GameBoot.h"
#include "game/control/GameFSM.h"
#include "game/control/GameManager.h"
#include "game/crowd/CameraController.h"
#include "game/crowd/CharacterEvent.h"
#include "game/crowd/CharacterManager.h"
#include "game/crowd/EnemyModels.h"
#include "game/crowd/PetController.h"
#include "game/crowd/PlayerController.h"
#include "game/crowd/SkinManager.h"
#include "game/crowd/ZombieManager.h"
#include "game/crowd/ZombieUI.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/Profile.h"
#include "game/level/LevelContent.h"
#include "game/prefabs/PetModels.h"
#include "game/promo/MoreGamePanel.h"
#include "game/rewards/ItemChest.h"
#include "game/rewards/PopupChestKey.h"
#include "game/rewards/ShopCharacter.h"
#include "game/rewards/UIDailyReward.h"
#include "game/rewards/UiGachapon.h"
#include "game/screens/PopupDialogCanvas.h"
#include "game/screens/PopupRateGame.h"
#include "game/screens/UISetting.h"
#include "game/screens/UiController.h"
#include "game/screens/UiMainLobby.h"
#include "game/screens/UiWin.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Shot {
  std::string name;
  int monsters = 1;
  int displayLevel = 1;          // 1 is the tutorial; more is normal level displayLevel
  bool run = false;              // false: the lobby; true: on the road
  float beforeRow = -1;          // run: stop this far before the first gate pair (< 0: at a third of the road)
  float enemyAhead = -1;         // run: stop when a road enemy stands this far ahead
  float arenaSeconds = -1;       // run: stop this long after the arena entry
  int hat = -1;                  // the pet equipped
  int row = 0;                   // lobby: 1 every enemy look, 2 every pet, in a row
  int screen = 0;                // lobby: 1 the win screen (a level worth 134 coins), 2 the lose screen, 3 the boost choice, 4 the daily gift
  float screenSeconds = 0.0f;    // how long it has been up
  int gold = 0;                  // coins in the wallet
  int ad = 0;                    // 1 the interstitial after a collect, 2 the x5 video, 3 the banner (with ads on)
  int windowW = 0, windowH = 0;  // a window of this size (the picture letterboxed in it); 0: the phone's
  bool pause = false;            // run: then P, and the pause panel with its focus shown
  bool greyscale = false;        // the picture without colour, as colour-blind checks see it
  int tab = 1;                   // the shop: the tab shown (0 pets, 1 skins, 2 items, 3 skills)
  // run: the bot plays until the level is won, then 1 the win screen as it comes up, 2 its
  // collect pressed (the coins in flight), 3 the rate prompt over it, 4 the win's celebration
  // (the boss falling on a boss level); the shot waits screenSeconds.
  int won = 0;
  bool key = false;         // run: the shot stops just before the level's first key
  std::string lang = "en";  // the language of the shot's texts
};

// Three promoted games as the panel finds them after an earlier visit: the document and the
// pictures in the cache of a data folder of their own, so the shot needs no server.
void SeedPromotions(engine::Engine& e, engine::SettingsStore& store, const std::filesystem::path& folder) {
  std::filesystem::remove_all(folder);
  auto files = std::make_shared<engine::Files>(folder);
  files->CreateDirectory("AppPromotion/Image");
  struct Game {
    const char* package;
    const char* name;
    const char* line;
    GameIcon icon;
    engine::Color colour;
  } games[] = {{"com.tolvar.pet.rescue", "Pet Rescue Run", "Save every puppy on the road", GameIcon::PetPaw, engine::Color::Bytes(240, 120, 150)},
               {"com.tolvar.hat.stack", "Hat Stack 3D", "How tall can your hat tower go?", GameIcon::Hat, engine::Color::Bytes(80, 150, 255)},
               {"com.tolvar.coin.rush", "Coin Rush", "Grab the gold, dodge the traps", GameIcon::Coin, engine::Color::Bytes(255, 176, 40)}};
  nlohmann::json doc = {{"PackageName", "com.casual.vorpa.trampler"}, {"App", nlohmann::json::array()}};
  int id = 1;
  for (const Game& g : games) {
    engine::Image picture =
        engine::ui::SpriteFactory::DrawRoundedPanel(256, 256, 40, engine::Color(g.colour.r * 0.7f, g.colour.g * 0.7f, g.colour.b * 0.7f, 1), g.colour,
                                                    engine::Color::White())
            .ToImage();
    const engine::Image icon = GameIcons::Draw(g.icon, 180).ToImage();
    for (int y = 0; y < icon.height(); ++y)
      for (int x = 0; x < icon.width(); ++x) {
        const engine::Rgba8 a = icon.At(x, y), b = picture.At(x + 38, y + 38);
        auto mix = [&](uint8_t top, uint8_t under) { return static_cast<uint8_t>((top * a.a + under * (255 - a.a)) / 255); };
        picture.Set(x + 38, y + 38, {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), std::max(a.a, b.a)});
      }
    const std::string file = std::string(g.package) + "_" + std::to_string(id);
    picture.SavePng(*files->SafeChild("AppPromotion/Image", file));
    store.SetInt(std::string("TolvarPromoVersion_") + g.package, 1);
    doc["App"].push_back({{"Version", 1},
                          {"Id", id},
                          {"PackageName", g.package},
                          {"Name", g.name},
                          {"Description", g.line},
                          {"Url", std::string("https://store.example/app?id=") + g.package},
                          {"Creative", "https://cdn.example/" + file + ".png"},
                          {"Type", 0}});
    ++id;
  }
  store.SetString(MoreGamePanel::TolvarPromoJsonCacheKey, doc.dump());
  e.Provide<engine::Files>(std::move(files));
}

// Every enemy look (the 16 skins, then police, shooter, ninja and boss) or every pet, in a row
// where the lobby camera looks, with the screens hidden.
void LineUp(engine::Engine& e, int what) {
  if (auto* ui = e.FindObjectOfType<UiController>()) ui->gameObject()->SetActive(false);
  PlayerController* pc = PlayerController::Ins();
  if (!pc) return;
  pc->gameObject()->SetActive(false);
  // The crowd root rides the path rolled on its side: only its heading counts here.
  const engine::Vector3 f = pc->transform()->forward();
  const engine::Quaternion face = engine::math::LookRotation(glm::normalize(engine::Vector3(f.x, 0.0f, f.z)));
  const engine::Vector3 at = pc->transform()->position();
  // A catalogue, not a level: the models are shown larger than they play.
  auto place = [&](engine::GameObject* go, float x, float z, float grow) {
    go->transform()->SetPosition(at + face * engine::Vector3(x, 0, z));
    go->transform()->SetRotation(face * engine::math::Euler(0, 180, 0));  // towards the camera
    go->transform()->SetLocalScale(go->transform()->localScale() * grow);
  };
  if (what == 2) {
    for (int k = 0; k < PetModels::kCount; ++k) {
      engine::GameObject* go = e.Instantiate(*e.resources().Load(fmt::format("Pet/{}", k)));
      if (auto* pet = go->GetComponent<PetController>()) pet->SetEnabled(false);
      place(go, -0.145f + 0.058f * static_cast<float>(k), 0.1f, 1.5f);
    }
    return;
  }
  for (int s = 0; s < 20; ++s) {
    TypeEnemy type = s < 16    ? TypeEnemy::NORMAL
                     : s == 16 ? TypeEnemy::SUIT_NORMAL
                     : s == 17 ? TypeEnemy::SHOOTER
                     : s == 18 ? TypeEnemy::NINJA
                               : TypeEnemy::BIG;
    engine::GameObject* go = e.Instantiate(*e.resources().Load(EnemyModels::EnemyPath(type)));
    if (s < 16)
      if (auto* skin = go->GetComponent<SkinManager>()) skin->ChangeSkinEnemy(static_cast<TypeSkinEnemy>(s));
    if (auto* bar = go->GetComponentInChildren<ZombieUI>()) bar->gameObject()->SetActive(false);
    const int line = s < 10 ? 0 : 1;
    place(go, -0.18f + 0.04f * static_cast<float>(s % 10), 0.3f - 0.22f * static_cast<float>(line), s == 19 ? 0.6f : 0.9f);
  }
}

bool Take(const Shot& shot, const std::filesystem::path& out, float filmEvery = 0.0f) {
  engine::Engine e(20261223);
  engine::GraphicsOptions go;
  go.visible = false;
  go.vsync = false;
  if (shot.windowW > 0) go.width = shot.windowW, go.height = shot.windowH;
  std::string err;
  auto gfx = engine::GraphicsContext::Create(go, &err);
  if (!gfx) {
    std::fprintf(stderr, "%s: %s\n", shot.name.c_str(), err.c_str());
    return false;
  }
  e.screen().Letterbox(gfx->drawableWidth(), gfx->drawableHeight(), 9, 16);
  auto& renderer = e.GetSystem<engine::RenderSystem>();
  auto store = std::make_shared<engine::MemorySettingsStore>();
  store->SetInt("MONSTER_COUNT", shot.monsters);
  if (shot.gold > 0) store->SetInt("GOLD", shot.gold);
  if (shot.displayLevel > 1) GameBoot::SaveAtNormalLevel(*store, shot.displayLevel);
  e.Provide<engine::SettingsStore>(store);
  e.Provide<engine::LocaleSource>(std::make_shared<engine::FixedLocale>(std::vector<std::string>{shot.lang}));
  if (shot.screen == 13) SeedPromotions(e, *store, std::filesystem::temp_directory_path() / "hd-screenshot-promo");
  GameBootOptions boot;
  if (shot.ad > 0) {
    // Every ad fills at once; no app-open ad over the lobby.
    engine::LocalAdNetworkConfig ads = engine::LocalAdNetworkConfig::Realistic();
    for (auto& [kind, f] : ads.formats) f.fill = 1.0f, f.latency = 0.2f, f.latencyMax = -1.0f;
    ads.formats[engine::AdFormatKind::AppOpen].fill = 0.0f;
    boot.ads = true;
    boot.adsNetwork = ads;
  }
  if (!GameBoot::Start(e, boot)) {
    std::fprintf(stderr, "%s: the game did not start\n", shot.name.c_str());
    return false;
  }
  // The game's camera rig needs a camera to draw through.
  if (!engine::Camera::main(e))
    if (auto* rig = e.FindObjectOfType<CameraController>()) {
      auto* cam = rig->gameObject()->AddComponent<engine::Camera>();
      rig->gameObject()->SetTag("MainCamera");
      cam->nearClipPlane = 0.01f;
      cam->farClipPlane = 50.0f;
    }
  AutoplayBot bot(e);
  // Past the splash into the lobby.
  for (int f = 0; f < 60 * 7; ++f) e.Tick(kFrame);
  if (shot.hat >= 0)
    if (GameManager* gm = GameManager::Instance()) {
      gm->GetPlayerDataManager()->SetIdEquipSkin(TypeEquipment::HAT, shot.hat);
      if (PlayerController* pc = PlayerController::Ins()) pc->InitPet();
    }
  if (shot.screen > 0)
    if (GameManager* gm = GameManager::Instance(); gm && gm->GetUiController()) {
      // As at a level's end the lobby is away; the panels its buttons open stand over it.
      const bool overLobby = shot.screen == 4 || shot.screen == 5 || shot.screen == 7 || shot.screen == 8 || shot.screen == 10 || shot.screen == 16;
      if (auto* lobby = gm->GetUiController()->UiMainLobby.Get(); lobby && !overLobby) lobby->Show(false, true);
      if (shot.screen == 1)
        gm->GetUiController()->OpenUiWin(134);
      else if (shot.screen == 2)
        gm->GetUiController()->OpenUiLose();
      else if (shot.screen == 4 || shot.screen == 6)
        gm->GetUiController()->OpenUIDalyReward();
      else if (shot.screen == 8)
        gm->GetUiController()->OpenLuckyWheel();
      else if (shot.screen == 12) {
        // A roll paid for: the prize just out of the machine.
        gm->GetUiController()->OpenShopCharacter();
        if (auto* g = e.FindObjectOfType<UiGachapon>(true)) {
          g->OnClickBtnGacha();
          g->OnClickBtnGachaByGold();
        }
        for (int f = 0; f < 60 * 5; ++f) e.Tick(kFrame);
      } else if (shot.screen == 13) {
        gm->GetUiController()->OpenMoreGamePanel();
      } else if (shot.screen == 14) {
        if (auto* lobby = gm->GetUiController()->UiMainLobby.Get()) lobby->Show(true, true);
        if (PopupRateGame* rate = PopupRateGame::Instance(e)) {
          rate->Show();
          for (int f = 0; f < 2; ++f) e.Tick(kFrame);
          rate->OnClickStar(4);
        }
      } else if (shot.screen == 11) {
        gm->GetUiController()->OpenShopCharacter();
        if (auto* shop = dynamic_cast<ShopCharacter*>(gm->GetUiController()->ShopCharater.Get())) shop->ActiveContentTab(shot.tab);
      } else if (shot.screen == 16) {
        // Three keys earned: the room as it opens, every chest shut.
        gm->GetProfile()->AddKey(3, "");
        const auto& track = gm->GetPlayerDataManager()->DataRewardEndGame.Datas;
        if (!track.empty()) gm->GetUiController()->OpenPopupChestKey(track[0]);
      } else if (shot.screen == 10) {
        // Three keys, one chest opened.
        gm->GetProfile()->AddKey(3, "");
        const auto& track = gm->GetPlayerDataManager()->DataRewardEndGame.Datas;
        if (!track.empty()) gm->GetUiController()->OpenPopupChestKey(track[0]);
        if (auto* room = dynamic_cast<PopupChestKey*>(gm->GetUiController()->PopupChestKey.Get()); room && !room->listChest.empty())
          if (ItemChest* c = room->listChest[4].Get()) c->OnClickBtnChest();
      } else if (shot.screen == 9) {
        // The track's first item earned at the end of a level.
        const auto& track = gm->GetPlayerDataManager()->DataRewardEndGame.Datas;
        if (!track.empty()) gm->GetUiController()->OpenPopupReward(track[0], TypeDialogReward::END_GAME);
      } else if (shot.screen == 7) {
        // A day's progress: the wins done and claimable, one upgrade of three.
        gm->GetPlayerDataManager()->SetMission(0, 5);
        gm->GetPlayerDataManager()->SetMission(3, 1);
        gm->GetUiController()->OpenUIMission();
      } else if (shot.screen == 15) {
        // Offline, GET IT on the time-travel offer: the no-network dialog over it.
        if (auto* travel = gm->GetUiController()->UITimeTravel.Get()) travel->Show(true, true);
        if (PopupDialogCanvas* dialog = PopupDialogCanvas::Instance(e)) dialog->Show(PopupDialogCanvas::kNoInternet);
      } else if (shot.screen == 5) {
        if (auto* setting = e.FindObjectOfType<UISetting>(true)) setting->Open();
      } else
        gm->GetUiController()->OpenUIChoose();
      for (int f = 0; f < static_cast<int>(shot.screenSeconds * 60.0f); ++f) e.Tick(kFrame);
      if (shot.screen == 6) {
        // Today's coins claimed: the coins are on their way to the counter.
        if (auto* daily = dynamic_cast<UIDailyReward*>(gm->GetUiController()->UIDailyReward.Get())) daily->OnClickFree();
        for (int f = 0; f < 14; ++f) e.Tick(kFrame);
      }
      if (auto* win = gm->GetUiController()->UiWin.Get(); win && shot.ad == 1) win->OnClickBtnNoThank();
      if (auto* win = gm->GetUiController()->UiWin.Get(); win && shot.ad == 2) win->OnClickBtnX3Coin();
      if (shot.ad == 1 || shot.ad == 2)
        for (int f = 0; f < 60 * 3; ++f) e.Tick(kFrame);
    }
  if (shot.row > 0) {
    LineUp(e, shot.row);
    for (int f = 0; f < 30; ++f) e.Tick(kFrame);
  }
  if (shot.run) {
    auto* content = e.FindObjectOfType<LevelContent>();
    if (!content) {
      std::fprintf(stderr, "%s: no level content\n", shot.name.c_str());
      return false;
    }
    float stopAt = content->level.arena.at / 3.0f;
    if (shot.beforeRow >= 0)
      for (const auto& row : content->level.rows)
        if (row.pair) {
          stopAt = row.at - shot.beforeRow;
          break;
        }
    // The level's own key, just ahead of the crowd.
    if (shot.key && !content->level.keys.empty()) stopAt = content->level.keys.front().at - 0.22f;
    int shots = 0;
    float arenaSince = -1.0f;
    for (int f = 0; f < 60 * 90; ++f) {
      if (shot.won > 0) {
        // Stopped before the bot answers the win screen, as a player sees it come up.
        GameManager* gm = GameManager::Instance();
        UiController* ui = gm ? gm->GetUiController() : nullptr;
        PlayerController* pc = PlayerController::Ins();
        CharacterEvent* ev = pc ? pc->characterEvent.Get() : nullptr;
        const bool over = shot.won == 4 ? ev && ev->isGameOver && !ev->isLose : ui && ui->UiWin && ui->UiWin->IsShow();
        if (over) break;
      }
      bot.Step();
      e.Tick(kFrame);
      if (filmEvery > 0.0f) {
        if (f % static_cast<int>(filmEvery * 60.0f) == 0) {
          char name[64];
          std::snprintf(name, sizeof name, "%s_%03d.png", shot.name.c_str(), shots++);
          if (!renderer.SaveScreenshot(out / name, &err)) return false;
        }
        if (bot.levelsDone() > 0) return true;
        continue;
      }
      PlayerController* pc = PlayerController::Ins();
      if (!pc || shot.won > 0) continue;
      if (shot.arenaSeconds >= 0.0f) {
        CharacterManager* cm = pc->characterManager.Get();
        if (cm && cm->isGoDoneEndgame && arenaSince < 0.0f) arenaSince = e.time().time();
        if (arenaSince >= 0.0f && e.time().time() - arenaSince >= shot.arenaSeconds) break;
        continue;
      }
      if (shot.enemyAhead >= 0.0f) {
        bool near = false;
        for (const auto& r : content->objects.roadEnemies)
          if (ZombieManager* z = r.Get()) near |= glm::length(z->transform()->position() - pc->transform()->position()) < shot.enemyAhead;
        if (near) break;
        continue;
      }
      const auto& path = *content->objects.path;
      float d = 0;
      for (float s = 0, best = 1e9f; s <= path.length(); s += 0.02f) {
        engine::Vector3 q = path.PointAt(s) - pc->transform()->position();
        if (q.x * q.x + q.z * q.z < best) best = q.x * q.x + q.z * q.z, d = s;
      }
      if (d >= stopAt) break;
    }
  }
  if (shot.won > 0)
    if (GameManager* gm = GameManager::Instance(); gm && gm->GetUiController()) {
      UiWin* win = gm->GetUiController()->UiWin.Get();
      if (shot.won == 2 && win) win->OnClickBtnNoThank();
      if (shot.won == 3)
        if (PopupRateGame* rate = PopupRateGame::Instance(e)) {
          rate->Show();
          for (int f = 0; f < 2; ++f) e.Tick(kFrame);
          rate->OnClickStar(4);
        }
      for (int f = 0; f < static_cast<int>(shot.screenSeconds * 60.0f); ++f) e.Tick(kFrame);
    }
  e.Tick(kFrame);
  if (shot.pause) {
    for (engine::KeyCode k : {engine::KeyCode::P, engine::KeyCode::Down}) {
      e.input().SetKey(k, true);
      e.Tick(kFrame);
      e.input().SetKey(k, false);
      e.Tick(kFrame);
    }
    for (int f = 0; f < 30; ++f) e.Tick(kFrame);
  }
  if (getenv("HD_SHOT_DEBUG"))
    if (PlayerController* pc = PlayerController::Ins()) {
      engine::Vector3 c = pc->transform()->position();
      std::printf("crowd %.3f %.3f %.3f\n", c.x, c.y, c.z);
      if (auto* pet = pc->petController.Get()) {
        engine::Vector3 p = pet->transform()->position();
        std::printf("pet %.3f %.3f %.3f active=%d\n", p.x, p.y, p.z, pet->gameObject()->activeInHierarchy());
      }
    }
  bool saved = false;
  if (shot.greyscale) {
    engine::Image img = renderer.ReadPixels();
    for (engine::Rgba8& p : img.pixels()) {
      const auto l = static_cast<uint8_t>(0.299f * p.r + 0.587f * p.g + 0.114f * p.b);
      p = {l, l, l, 255};
    }
    saved = img.SavePng(out, &err);
  } else {
    saved = renderer.SaveScreenshot(out, &err);
  }
  if (!saved) {
    std::fprintf(stderr, "%s: %s\n", shot.name.c_str(), err.c_str());
    return false;
  }
  std::printf("%s\n", out.string().c_str());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path dir;
  std::string only, lang;
  int film = 0;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string_view a = argv[i];
    if (a == "--out")
      dir = argv[i + 1];
    else if (a == "--only")
      only = argv[i + 1];
    else if (a == "--film")
      film = std::atoi(argv[i + 1]);
    else if (a == "--lang")
      lang = argv[i + 1];
  }
  if (dir.empty()) {
    std::fprintf(stderr, "usage: hd_screenshots --out DIR [--only NAME]\n");
    return 2;
  }
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  engine::Log::SetEnabled(false);
  std::filesystem::create_directories(dir);
  if (film > 0) {
    char name[32];
    std::snprintf(name, sizeof name, "film_%03d", film);
    return Take({name, 8, film, true, -1}, dir, 0.5f) ? 0 : 1;
  }
  const Shot shots[] = {
      {"lobby_crowd20", 20, 1, false, -1},
      {"lobby_crowd49", 49, 4, false, -1},
      {"run_gate_pair", 12, 4, true, 0.1f},
      {"run_key", 8, 5, true, -1, -1, -1, -1, 0, 0, 0.0f, 0, 0, 0, 0, false, false, 1, 0, true},
      {"theme_factory", 8, 4, true, -1},
      {"theme_city", 8, 5, true, -1},
      {"theme_halloween", 8, 6, true, -1},
      {"fight_road", 12, 9, true, -1, 0.5f},
      {"arena", 1, 7, true, -1, -1, 1.5f},
      {"boss", 1, 10, true, -1, -1, 2.0f},
      {"pet", 12, 4, true, -1, -1, -1, 5},
      {"enemies", 1, 1, false, -1, -1, -1, -1, 1},
      {"pets", 1, 1, false, -1, -1, -1, -1, 2},
      {"win", 12, 4, true, -1, -1, -1, -1, 0, 0, 1.3f, 0, 0, 0, 0, false, false, 1, 1},
      {"boss_fall", 12, 10, true, -1, -1, -1, -1, 0, 0, 0.3f, 0, 0, 0, 0, false, false, 1, 4},
      {"lose", 12, 4, false, -1, -1, -1, -1, 0, 2, 3.5f},
      {"boost_choice", 6, 4, false, -1, -1, -1, -1, 0, 3, 0.5f},
      {"lobby_upgrades", 12, 4, false, -1, -1, -1, -1, 0, 0, 0.0f, 600},
      {"daily", 6, 4, false, -1, -1, -1, -1, 0, 4, 0.5f},
      {"settings", 12, 4, false, -1, -1, -1, -1, 0, 5, 0.5f},
      {"coin_fly", 12, 4, true, -1, -1, -1, -1, 0, 0, 0.25f, 0, 0, 0, 0, false, false, 1, 2},
      {"missions", 6, 4, false, -1, -1, -1, -1, 0, 7, 0.5f},
      {"wheel", 12, 4, false, -1, -1, -1, -1, 0, 8, 0.5f},
      {"reward_track", 12, 4, false, -1, -1, -1, -1, 0, 9, 0.5f},
      {"chest", 12, 4, false, -1, -1, -1, -1, 0, 10, 0.5f},
      {"chest_room", 6, 4, false, -1, -1, -1, -1, 0, 16, 0.5f},
      {"time_travel", 12, 6, false, -1, -1, -1, -1, 0, 0, 0.0f},
      {"shop", 12, 4, false, -1, -1, -1, -1, 0, 11, 0.5f, 2000},
      {"shop_pets", 12, 4, false, -1, -1, -1, -1, 0, 11, 0.5f, 2000, 0, 0, 0, false, false, 0},
      {"shop_items", 12, 4, false, -1, -1, -1, -1, 0, 11, 0.5f, 2000, 0, 0, 0, false, false, 2},
      {"shop_skills", 12, 4, false, -1, -1, -1, -1, 0, 11, 0.5f, 2000, 0, 0, 0, false, false, 3},
      {"gachapon", 12, 4, false, -1, -1, -1, -1, 0, 12, 0.5f, 3000},
      {"more_games", 12, 4, false, -1, -1, -1, -1, 0, 13, 0.5f},
      {"rate_prompt", 12, 4, true, -1, -1, -1, -1, 0, 0, 0.5f, 0, 0, 0, 0, false, false, 1, 3},
      {"no_internet", 12, 6, false, -1, -1, -1, -1, 0, 15, 0.5f},
      {"ad_interstitial", 12, 4, false, -1, -1, -1, -1, 0, 1, 1.0f, 0, 1},
      {"ad_rewarded", 12, 4, false, -1, -1, -1, -1, 0, 1, 1.0f, 0, 2},
      {"ad_banner", 12, 4, true, 0.35f, -1, -1, -1, 0, 0, 0.0f, 0, 3},
      {"lobby_wide", 12, 4, false, -1, -1, -1, -1, 0, 0, 0.0f, 0, 0, 1280, 720},
      {"pause", 12, 4, true, 0.5f, -1, -1, -1, 0, 0, 0.0f, 0, 0, 0, 0, true},
      {"run_gates_greyscale", 12, 5, true, 0.35f, -1, -1, -1, 0, 0, 0.0f, 0, 0, 0, 0, false, true},
  };
  // Translated screens, one per language where its words are longest or least like English.
  const std::pair<const char*, const char*> translated[] = {{"lobby", "es"}, {"shop", "ru"}, {"win", "de"}};
  std::vector<Shot> all(std::begin(shots), std::end(shots));
  for (const auto& [name, code] : translated) {
    Shot s = {"lobby", 1, 1, false, -1};
    for (const Shot& o : shots)
      if (o.name == name) s = o;
    s.name = std::string(name) + "_" + code;
    s.lang = code;
    all.push_back(s);
  }
  int failed = 0;
  for (Shot s : all) {
    if (!only.empty() && only != s.name) continue;
    if (!lang.empty()) s.lang = lang;
    failed += Take(s, dir / (s.name + ".png")) ? 0 : 1;
  }
  return failed == 0 ? 0 : 1;
}
