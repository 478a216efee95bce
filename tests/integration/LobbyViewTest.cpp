/*
 * Checks what the player would see by arithmetic instead of pictures. World points go through the
 * main camera to viewport coordinates, which run from 0 to 1 across the screen, and are scaled by
 * 540 and 960 to be compared with the corner rectangles of buttons and counters. The tests boot
 * the game and step 600 frames to get past the splash to the lobby. Where a certain level, crowd
 * or wallet is needed, a memory store is filled and provided before the boot.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <vector>

#include <functional>
#include "engine/platform/MemorySettingsStore.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldText.h"
#include "game/art/RoadDresser.h"
#include "game/boot/GameBoot.h"
#include "game/control/GameManager.h"
#include "game/crowd/CameraController.h"
#include "game/crowd/CharacterManager.h"
#include "game/crowd/DoubleDoorManager.h"
#include "game/crowd/MonsterManager.h"
#include "game/crowd/OneDoorManager.h"
#include "game/crowd/PlayerController.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/Profile.h"
#include "game/kit/Helper.h"
#include "game/level/LevelContent.h"
#include "game/rewards/ItemChest.h"
#include "game/rewards/PopupChestKey.h"
#include "game/screens/KeyCounter.h"
#include "game/screens/UIUpgrade.h"
#include "game/screens/UiController.h"
#include "game/screens/UiMainLobby.h"
#include "game/screens/UiTop.h"
#include "support/EngineFixture.h"

namespace hdtest {
namespace {

class LobbyViewTest : public EngineFixture {
 protected:
  void BootToLobby() {
    // Set before the boot, so that the lobby is laid out for this portrait size from its first
    // frame.
    world->screen().width = 540;
    world->screen().height = 960;
    GameBootOptions o;
    o.dataDir = DataDir();
    ASSERT_TRUE(GameBoot::Start(*world, o));
    Step(600);
  }
};

// What the lobby's camera shows is computed headless from the same camera the renderer uses.
TEST_F(LobbyViewTest, TheCameraFramesTheCrowdOnItsRoadUnderASunAndSky) {
  BootToLobby();
  auto& rw = world->GetSystem<engine::RenderWorld>();
  engine::Camera* cam = engine::Camera::main(*world);
  ASSERT_NE(cam, nullptr) << "the rig's camera object renders";
  EXPECT_NE(rw.mainLight(), nullptr);
  EXPECT_NE(rw.settings.skybox, nullptr);

  PlayerController* crowd = PlayerController::Ins();
  ASSERT_NE(crowd, nullptr);
  const engine::Vector3 at = crowd->transform()->position();
  ASSERT_TRUE(cam->IsVisible(at));
  // x and y are fractions of the screen and z is the distance ahead of the camera. On 540 by 960
  // the limits below keep the crowd between 162 and 378 pixels across and 192 and 768 up.
  engine::Vector3 v = cam->WorldToViewportPoint(at);
  EXPECT_GT(v.x, 0.3f);
  EXPECT_LT(v.x, 0.7f);
  EXPECT_GT(v.y, 0.2f);
  EXPECT_LT(v.y, 0.8f);
  EXPECT_GT(v.z, cam->nearClipPlane) << "the crowd is in front of the near plane";
  // The lobby is a close-up: a small starting crowd (a quarter unit across) fills it.
  const engine::Vector3 right = crowd->transform()->right();
  // 0.12 to each side makes 0.24, about the quarter unit of the starting crowd.
  EXPECT_TRUE(cam->IsVisible(at + right * 0.12f));
  EXPECT_TRUE(cam->IsVisible(at - right * 0.12f));

  // The level's road is drawn, and seen.
  std::vector<engine::GameObject*> roads;
  // Roads are found by name among all objects; the list may hold empty slots, hence the null test
  // in the loop.
  for (const auto& go : world->objects())
    if (go && go->name() == "Road") roads.push_back(go.get());
  ASSERT_FALSE(roads.empty());
  bool seen = false;
  for (engine::GameObject* road : roads) {
    // The look may sit on a child of the road, so the search goes below the road object itself.
    auto* r = road->GetComponentInChildren<engine::Renderer>();
    ASSERT_NE(r, nullptr) << "every road has a look";
    // One road in view is enough, but the loop runs on so that each road is checked for a
    // renderer.
    seen = seen || cam->IsVisible(r->bounds());
  }
  EXPECT_TRUE(seen);
  // The road also runs on behind the crowd, under the camera: no bare floor below it.
  const engine::Vector3 below = cam->transform()->position() - crowd->transform()->forward() * 0.1f;
  // The test works on the ground plane and leaves height out. Extents are half sizes: a road
  // centred on z = 2 with extents.z 2.5 covers z from -0.5 to 4.5. x and z must both fit within
  // the same road.
  bool covered = false;
  for (engine::GameObject* road : roads) {
    engine::Bounds b = road->GetComponentInChildren<engine::Renderer>()->bounds();
    covered = covered || (std::fabs(below.x - b.center.x) <= b.extents.x && std::fabs(below.z - b.center.z) <= b.extents.z);
  }
  EXPECT_TRUE(covered);

  // From the run's pose both edges of a full crowd, half a unit wide, stay on screen.
  GameManager::Instance()->MainCamera()->EnterIngame();
  // Two seconds for the camera to reach the run's pose. The crowd's place and right vector are
  // those read in the lobby, as no level has been started.
  Step(120);
  EXPECT_TRUE(cam->IsVisible(at + right * 0.25f));
  EXPECT_TRUE(cam->IsVisible(at - right * 0.25f));
}

TEST_F(LobbyViewTest, DressedRoadsAreLeftAsTheyCame) {
  BootToLobby();
  auto* dresser = world->FindObjectOfType<RoadDresser>();
  ASSERT_NE(dresser, nullptr);
  // The return value is the number of roads dressed by this call, so 0 means that nothing bare was
  // left.
  EXPECT_EQ(dresser->DressBareRoads(), 0) << "the level's road was dressed once, at load";
  // Two more roads, one with a renderer of its own and one without. The next call must count 1:
  // the bare road gains a look, while the other keeps its single renderer, the very same object.
  engine::GameObject* own = world->CreateGameObject("Road");
  auto* look = own->AddComponent<engine::MeshRenderer>();
  engine::GameObject* bare = world->CreateGameObject("Road");
  EXPECT_EQ(dresser->DressBareRoads(), 1);
  EXPECT_NE(bare->GetComponent<engine::MeshRenderer>(), nullptr);
  std::vector<engine::MeshRenderer*> mine;
  own->GetComponentsInChildren(mine, true);
  EXPECT_EQ(mine.size(), 1u);
  EXPECT_EQ(mine[0], look);
}

// Every key counter follows the save live, each key in and out: the top bar's number and the
// lobby's key icons, through single keys, the chest room's three, a chest and the room's close.
TEST_F(LobbyViewTest, TheKeyCountersFollowTheWallet) {
  BootToLobby();
  auto* keys = world->FindObjectOfType<KeyCounter>();
  ASSERT_NE(keys, nullptr);
  ASSERT_TRUE(keys->txtKey);
  UiMainLobby* lobby = GameManager::Instance()->GetUiController()->UiMainLobby.Get();
  ASSERT_EQ(lobby->listImgKeys.size(), 3u);
  Profile* wallet = GameManager::Instance()->GetProfile();
  // Compares the wallet, the top bar's number and the lit icons in one go. An icon counts as lit
  // when its colour is plain white. There are three icons, so 5 keys show as "5" with 3 lit. No
  // frame is stepped before the check, so the counters must follow within the change itself.
  auto expect = [&](int n) {
    EXPECT_EQ(wallet->GetKey(), n);
    EXPECT_EQ(keys->txtKey->text(), std::to_string(n));
    int lit = 0;
    for (const auto& img : lobby->listImgKeys) lit += img->color == engine::Color::White() ? 1 : 0;
    EXPECT_EQ(lit, std::min(n, 3));
  };
  expect(0);
  // The cast gives access to the chest room's own handlers and list, and yields null if the
  // controller holds another kind of popup.
  auto* room = dynamic_cast<PopupChestKey*>(GameManager::Instance()->GetUiController()->PopupChestKey.Get());
  ASSERT_NE(room, nullptr);
  const struct {
    const char* what;
    std::function<void()> act;
    int keys;
  } steps[] = {
      {"a key picked up", [&] { wallet->AddKey(1, "test"); }, 1},
      {"another", [&] { wallet->AddKey(1, "test"); }, 2},
      {"three from the chest room's video", [&] { room->OnRewardedVideo(1); }, 5},
      {"a chest opened", [&] { room->listChest[0]->OnClickBtnChest(); }, 4},
      {"the room closed: the rest drop to 0", [&] { room->OnClickBtnClose(); }, 0},
  };
  // Opening the room must leave the wallet alone, or the first step would not end at 1.
  GameManager::Instance()->GetUiController()->OpenPopupChestKey(GameManager::Instance()->GetPlayerDataManager()->DataRewardEndGame.Datas.at(0));
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    s.act();
    expect(s.keys);
  }
}

// The tap hint is never hidden behind the lobby's buttons, whichever level the lobby shows.
TEST_F(LobbyViewTest, TheTapHintClearsTheButtonsOnEveryLevel) {
  // Corners 0 and 2 are opposite each other. Taking their minimum and maximum gives a proper
  // rectangle whichever of the two is the lower.
  auto screenRect = [](engine::Transform* t) {
    engine::Vector3 c[4];
    t->gameObject()->GetComponent<engine::ui::RectTransform>()->GetWorldCorners(c);
    return std::pair<engine::Vector3, engine::Vector3>{glm::min(c[0], c[2]), glm::max(c[0], c[2])};
  };
  // Round 1 leaves the store empty and so shows a fresh save; rounds 2 to 5 stand at that normal
  // level. Each round gets a new world and store, so nothing carries over.
  for (int shown = 1; shown <= 5; ++shown) {
    SCOPED_TRACE(shown);
    world = std::make_unique<engine::Engine>(3);
    auto store = std::make_shared<engine::MemorySettingsStore>();
    if (shown > 1) GameBoot::SaveAtNormalLevel(*store, shown);
    // Has to come before Start, which gets default options here and no data folder.
    world->Provide<engine::SettingsStore>(store);
    ASSERT_TRUE(GameBoot::Start(*world, {}));
    Step(600);
    UiMainLobby* lobby = GameManager::Instance()->GetUiController()->UiMainLobby.Get();
    ASSERT_TRUE(lobby && lobby->IsShow());
    auto hint = screenRect(lobby->tranTextTap.Get());
    UIUpgrade* upgrade = lobby->GetComponent<UIUpgrade>();
    std::vector<engine::ui::Button*> buttons{lobby->btnHide.Get(), upgrade->btnPower.Get(), upgrade->btnCount.Get()};
    for (engine::ui::Button* b : buttons) {
      if (!b || !b->gameObject()->activeInHierarchy()) continue;
      auto r = screenRect(b->transform());
      // Rectangles overlap when their spans cross on both axes. The comparisons are strict, so
      // touching is allowed: a hint from x 100 to 300 beside a button from 300 to 400 fails 300 <
      // 300 and is clear.
      bool overlap = hint.first.x < r.second.x && r.first.x < hint.second.x && hint.first.y < r.second.y && r.first.y < hint.second.y;
      EXPECT_FALSE(overlap) << b->gameObject()->name();
    }
  }
}

// Each monster the CROWD upgrade adds comes in where the player sees it, not behind a button.
TEST_F(LobbyViewTest, MonstersTheCrowdUpgradeAddsAreInSight) {
  world->screen().width = 540;
  world->screen().height = 960;
  auto store = std::make_shared<engine::MemorySettingsStore>();
  GameBoot::SaveAtNormalLevel(*store, 4);
  // Enough gold that the price should not stop any of the presses below.
  store->SetInt("GOLD", 1000000);
  world->Provide<engine::SettingsStore>(store);
  ASSERT_TRUE(GameBoot::Start(*world, {}));
  Step(600);
  UiMainLobby* lobby = GameManager::Instance()->GetUiController()->UiMainLobby.Get();
  ASSERT_TRUE(lobby && lobby->IsShow());
  UIUpgrade* upgrade = lobby->GetComponent<UIUpgrade>();
  CharacterManager* crowd = PlayerController::Ins()->characterManager.Get();
  engine::Camera* cam = engine::Camera::main(*world);
  std::vector<engine::ui::Button*> buttons;
  lobby->gameObject()->GetComponentsInChildren(buttons);
  // Monsters from this index on are taken to be the ones added by the upgrade, which relies on
  // newcomers being put at the end of the list.
  const size_t first = crowd->_monstersManagers.size();
  for (int press = 0; press < 11; ++press) {
    upgrade->OnClickBtnCount();
    Step(90);
  }
  ASSERT_GT(crowd->_monstersManagers.size(), first);
  int inSight = 0;
  for (size_t m = first; m < crowd->_monstersManagers.size(); ++m) {
    MonsterManager* monster = crowd->_monstersManagers[m].Get();
    if (!monster) continue;
    SCOPED_TRACE(m);
    // The middle of its body.
    const engine::Vector3 v = cam->WorldToViewportPoint(monster->transform()->position() + engine::Vector3(0, 0.03f, 0));
    // The lobby is a close-up: the outer rings of a big crowd stand past the screen's edges.
    if (v.z <= cam->nearClipPlane || v.x < 0 || v.x > 1 || v.y < 0 || v.y > 1) continue;
    ++inSight;
    // Viewport to pixels, the units of the button corners: 0.5 across and 0.25 up become 270 and
    // 240.
    const engine::Vector2 at{v.x * 540.0f, v.y * 960.0f};
    for (engine::ui::Button* b : buttons) {
      if (!b->gameObject()->activeInHierarchy()) continue;
      engine::Vector3 c[4];
      b->gameObject()->GetComponent<engine::ui::RectTransform>()->GetWorldCorners(c);
      const engine::Vector3 lo = glm::min(c[0], c[2]), hi = glm::max(c[0], c[2]);
      EXPECT_FALSE(at.x > lo.x && at.x < hi.x && at.y > lo.y && at.y < hi.y) << b->gameObject()->name() << " hides it";
    }
  }
  // Monsters out of view are skipped above, so without this the test could pass having checked
  // none.
  EXPECT_GE(inSight, 4);
}

// Every monster of the lobby's crowd stands whole on screen and clear of every button, from a
// single monster to the cap, in the smallest and the biggest model, whether the crowd was saved
// that big or has just grown by the CROWD upgrade: what is checked is each monster's projected
// bounds (held item included), not its centre.
TEST_F(LobbyViewTest, EveryMonsterOfTheLobbyCrowdIsWholeAndClearOfTheButtons) {
  // Saved crowd, saved power, presses of CROWD and the crowd expected at the end. Each press adds
  // one monster, so 1 + 4 gives 5 and 45 + 4 gives 49, the same crowd that another case loads from
  // its save.
  const struct {
    int saved, power, presses, crowd;
  } cases[] = {{1, 0, 0, 1},   {1, 900, 0, 1}, {2, 0, 0, 2},     {5, 0, 0, 5}, {10, 0, 0, 10},
               {25, 0, 0, 25}, {49, 0, 0, 49}, {49, 900, 0, 49}, {1, 0, 4, 5}, {45, 0, 4, 49}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "crowd " << c.crowd << " (" << c.saved << " saved, " << c.presses << " CROWD), power " << c.power);
    world = std::make_unique<engine::Engine>(3);
    world->screen().width = 540;
    world->screen().height = 960;
    auto store = std::make_shared<engine::MemorySettingsStore>();
    GameBoot::SaveAtNormalLevel(*store, 4);
    // Crowd and power go into the store before the boot, as they stand for a save made earlier.
    // The gold pays for the presses.
    store->SetInt(Helper::COUNT_MONSTER, c.saved);
    store->SetInt(Helper::POWER_MONSTER, c.power);
    store->SetInt("GOLD", 1000000);
    world->Provide<engine::SettingsStore>(store);
    ASSERT_TRUE(GameBoot::Start(*world, {}));
    Step(600);
    UiController* ui = GameManager::Instance()->GetUiController();
    ASSERT_TRUE(ui->UiMainLobby->IsShow());
    for (int press = 0; press < c.presses; ++press) {
      ui->UiMainLobby->GetComponent<UIUpgrade>()->OnClickBtnCount();
      Step(60);
    }
    CharacterManager* crowd = PlayerController::Ins()->characterManager.Get();
    // Checked before any geometry, since a crowd of the wrong size would make the case test
    // something else.
    ASSERT_EQ(static_cast<int>(crowd->_monstersManagers.size()), c.crowd);
    engine::Camera* cam = engine::Camera::main(*world);
    if (c.crowd == 1) {
      // A single monster keeps the design's close-up.
      const engine::Vector3 p = cam->transform()->localPosition();
      EXPECT_NEAR(p.x, 0.0f, 1e-5f);
      EXPECT_NEAR(p.y, 0.25f, 1e-5f);
      EXPECT_NEAR(p.z, -0.3f, 1e-5f);
    }
    std::vector<engine::ui::Button*> buttons;
    ui->UiMainLobby->gameObject()->GetComponentsInChildren(buttons);
    ui->UiTop->gameObject()->GetComponentsInChildren(buttons);
    std::vector<std::pair<engine::Vector2, engine::Vector2>> rects;
    for (engine::ui::Button* b : buttons) {
      if (!b->gameObject()->activeInHierarchy()) continue;
      engine::Vector3 q[4];
      b->gameObject()->GetComponent<engine::ui::RectTransform>()->GetWorldCorners(q);
      // Min and max of two opposite corners, kept as lower and upper corner in pixels. The buttons
      // are at rest now, so the list is built once for all monsters.
      rects.emplace_back(glm::min(engine::Vector2(q[0]), engine::Vector2(q[2])), glm::max(engine::Vector2(q[0]), engine::Vector2(q[2])));
    }
    // With few or no rectangles the overlap checks below would pass without proving anything.
    ASSERT_GE(rects.size(), 10u) << "the lobby's buttons are up";
    for (size_t m = 0; m < crowd->_monstersManagers.size(); ++m) {
      MonsterManager* monster = crowd->_monstersManagers[m].Get();
      ASSERT_NE(monster, nullptr);
      SCOPED_TRACE(m);
      std::vector<engine::Renderer*> parts;
      monster->gameObject()->GetComponentsInChildren(parts);
      ASSERT_FALSE(parts.empty());
      // Starts from a real part's bounds, so the box grows around the monster and takes in no
      // stray point such as the origin.
      engine::Bounds box = parts[0]->bounds();
      for (engine::Renderer* r : parts) box.Encapsulate(r->bounds());
      // Starting inside out, with lo huge and hi hugely negative, makes the first corner replace
      // both.
      engine::Vector2 lo{1e9f}, hi{-1e9f};
      for (int k = 0; k < 8; ++k) {
        // The three bits of k choose the sign on each axis, which visits all 8 corners: k = 5 is
        // binary 101 and gives +x, -y, +z.
        const engine::Vector3 corner = box.center + box.extents * engine::Vector3(k & 1 ? 1 : -1, k & 2 ? 1 : -1, k & 4 ? 1 : -1);
        const engine::Vector3 v = cam->WorldToViewportPoint(corner);
        // A corner at or behind the near plane has no usable place on the screen, so it must not
        // enter the rectangle.
        ASSERT_GT(v.z, cam->nearClipPlane);
        lo = glm::min(lo, engine::Vector2(v.x * 540.0f, v.y * 960.0f));
        hi = glm::max(hi, engine::Vector2(v.x * 540.0f, v.y * 960.0f));
      }
      // The rectangle encloses the whole projected box and so is no smaller than the monster. The
      // check is therefore on the strict side.
      EXPECT_TRUE(lo.x >= 0 && lo.y >= 0 && hi.x <= 540 && hi.y <= 960)
          << "past the screen's edge: " << lo.x << "," << lo.y << " .. " << hi.x << "," << hi.y;
      for (const auto& [blo, bhi] : rects)
        EXPECT_FALSE(lo.x < bhi.x && blo.x < hi.x && lo.y < bhi.y && blo.y < hi.y)
            << "under the button at " << blo.x << "," << blo.y << " .. " << bhi.x << "," << bhi.y << ": " << lo.x << "," << lo.y << " .. " << hi.x
            << "," << hi.y;
    }
  }
}

// In a run the top bar's counters leave the middle of the screen, where the road's far gates
// come into sight, so no gate's number is ever drawn under them.
TEST_F(LobbyViewTest, TheTopBarNeverCoversAGateNumberInARun) {
  world->screen().width = 540;
  world->screen().height = 960;
  auto store = std::make_shared<engine::MemorySettingsStore>();
  GameBoot::SaveAtNormalLevel(*store, 4);
  world->Provide<engine::SettingsStore>(store);
  ASSERT_TRUE(GameBoot::Start(*world, {}));
  Step(600);
  GameManager* gm = GameManager::Instance();
  UiTop* top = gm->GetUiController()->UiTop.Get();
  ASSERT_NE(top, nullptr);
  gm->StartCurrentLevel();
  // The lobby is hidden here so that its return can mark the end of the run in the loop below.
  gm->GetUiController()->UiMainLobby->Show(false, true);
  // Refs rather than raw pointers, because a gate may be destroyed during the run; Get then gives
  // null and the label is skipped.
  std::vector<engine::Ref<engine::WorldText>> labels;
  std::vector<OneDoorManager*> ones;
  std::vector<DoubleDoorManager*> pairs;
  world->FindObjectsOfType(ones);
  world->FindObjectsOfType(pairs);
  for (auto* d : ones)
    if (d->textNum) labels.push_back(d->textNum);
  for (auto* d : pairs)
    if (d->textNum) labels.push_back(d->textNum);
  ASSERT_FALSE(labels.empty());
  std::vector<engine::ui::Graphic*> counters;
  top->gameObject()->GetComponentsInChildren(counters);
  ASSERT_FALSE(counters.empty());
  int seen = 0;
  // At most 720 frames, 12 seconds; the lobby coming back ends it sooner.
  for (int f = 0; f < 60 * 12; ++f) {
    Step();
    engine::Camera* cam = engine::Camera::main(*world);
    ASSERT_NE(cam, nullptr);
    UiMainLobby* lobby = gm->GetUiController()->UiMainLobby.Get();
    if (lobby->IsShow()) break;
    for (const auto& ref : labels) {
      engine::WorldText* label = ref.Get();
      if (!label || !label->isActiveAndEnabled()) continue;
      // The label's position stands for the whole number; its width and height are not taken into
      // account.
      const engine::Vector3 v = cam->WorldToViewportPoint(label->transform()->position());
      if (v.z <= cam->nearClipPlane || v.x < 0 || v.x > 1 || v.y < 0 || v.y > 1) continue;
      const engine::Vector2 at{v.x * 540.0f, v.y * 960.0f};
      // Counts a label once for each frame it is in view, so a few gates are enough to pass 100.
      ++seen;
      for (engine::ui::Graphic* g : counters) {
        // Asked again in every frame, as parts of the top bar may be switched on or off during a
        // run.
        if (!g->gameObject()->activeInHierarchy()) continue;
        engine::Vector3 c[4];
        g->rectTransform()->GetWorldCorners(c);
        const engine::Vector3 lo = glm::min(c[0], c[2]), hi = glm::max(c[0], c[2]);
        EXPECT_FALSE(at.x > lo.x && at.x < hi.x && at.y > lo.y && at.y < hi.y)
            << g->gameObject()->name() << " covers the gate number \"" << label->text() << "\" at frame " << f;
      }
    }
  }
  EXPECT_GT(seen, 100) << "gates came into sight";
}

// Road pieces overlap so bends show no gaps; two overlapping surfaces at one height fight in
// stripes, so neighbours never share a height.
TEST_F(LobbyViewTest, OverlappingRoadPiecesNeverShareAHeight) {
  BootToLobby();
  auto* content = world->FindObjectOfType<LevelContent>();
  ASSERT_NE(content, nullptr);
  const auto& roads = content->objects.roads;
  // Guards against a level with so few pieces that hardly any neighbours would be compared.
  ASSERT_GT(roads.size(), 3u);
  // Starts at 1 because each piece is compared with the one before it in the list. Two heights
  // taken in turn would pass: 0, 0.001, 0 differs at each step although the first and third agree.
  for (size_t i = 1; i < roads.size(); ++i) {
    ASSERT_TRUE(roads[i - 1] && roads[i]);
    float a = roads[i - 1]->transform()->position().y, b = roads[i]->transform()->position().y;
    // Differences up to 0.0001 count as the same height: 0 and 0.0005 pass, 0 and 0.00005 do not.
    EXPECT_GT(std::fabs(a - b), 1e-4f) << "pieces " << i - 1 << " and " << i;
  }
}

}  // namespace
}  // namespace hdtest
