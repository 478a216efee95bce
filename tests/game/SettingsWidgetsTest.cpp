// The settings panel and the small widgets on the booted game: switches stored and applied,
// coins that fly to the counter and go when they should, the gliding fill, the steering hint.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "game/audio/SoundManager.h"
#include "game/screens/MoveCoinUI.h"
#include "game/screens/CooldownSprite.h"
#include "game/crowd/CameraController.h"
#include <glm/geometric.hpp>
#include "game/screens/UIImageFill.h"
#include "game/screens/UISetting.h"
#include "game/screens/UITut.h"
#include "game/GameFixture.h"

namespace hdtest {
namespace {

class SettingsWidgetsTest : public GameFixture {
 protected:
  UISetting* Setting() { return world->FindObjectOfType<UISetting>(true); }
  // The coin clink, heard on the test's silent device.
  size_t sound_plays() {
    auto* d = world->GetSystem<engine::AudioSystem>().silentDevice();
    return d ? d->CountPlays("coin") : 0;
  }
  int Coins() {
    std::vector<MoveCoinUI*> coins;
    world->FindObjectsOfType(coins);
    return static_cast<int>(coins.size());
  }
};

TEST_F(SettingsWidgetsTest, EachSwitchIsStoredThenAppliedAndReadsOnOnlyAtOne) {
  auto store = std::make_shared<engine::MemorySettingsStore>();
  store->SetInt("VibrationSetting", 2);  // anything but 1 is off
  Boot(store);
  ASSERT_TRUE(StepUntilLevel());
  UISetting* s = Setting();
  ASSERT_NE(s, nullptr);
  s->Open();
  Step();
  EXPECT_TRUE(s->imgMusic[0]->activeSelf());
  EXPECT_TRUE(s->imgSound[0]->activeSelf());
  EXPECT_FALSE(s->imgVibro[0]->activeSelf());
  EXPECT_TRUE(s->imgVibro[1]->activeSelf());
  SoundManager* sound = SoundManager::Instance(*world);
  ASSERT_NE(sound, nullptr);

  s->ToggleMusic();
  EXPECT_EQ(store->GetInt("MusicSetting", 1), 0);
  EXPECT_EQ(sound->bgVol, 0.0f);
  EXPECT_TRUE(s->imgMusic[1]->activeSelf());
  s->ToggleMusic();
  EXPECT_EQ(store->GetInt("MusicSetting", 1), 1);
  EXPECT_EQ(sound->bgVol, 1.0f);

  s->ToggleSound();
  EXPECT_EQ(store->GetInt("SoundSetting", 1), 0);
  EXPECT_EQ(sound->fxSound->volume, 0.0f);
  s->ToggleSound();
  EXPECT_EQ(sound->fxSound->volume, 1.0f);

  s->ToggleVibration();  // off (2) to on
  EXPECT_EQ(store->GetInt("VibrationSetting", 1), 1);
  EXPECT_TRUE(gm()->isVibration);
  EXPECT_TRUE(s->imgVibro[0]->activeSelf());
  s->ToggleVibration();
  EXPECT_FALSE(gm()->isVibration);
}

TEST_F(SettingsWidgetsTest, CoinsFlyToTheCounterAndGoWhenTheyShould) {
  Boot();
  ASSERT_TRUE(StepUntilLevel());
  StepSeconds(1.0);
  gm()->CreateCoinUI(-1);
  Step();
  EXPECT_EQ(Coins(), 0);
  gm()->CreateCoinUI(4);
  Step();
  EXPECT_EQ(Coins(), 5);
  // They land within a couple of seconds with the money sound (a clink plays over no other).
  const size_t before = sound_plays();
  StepSeconds(3.0);
  EXPECT_EQ(Coins(), 0);
  EXPECT_GE(sound_plays() - before, 1u);
  EXPECT_LE(sound_plays() - before, 5u);

  // A level starting to load takes every coin in flight at once.
  gm()->CreateCoinUI(2);
  Step(2);
  gm()->LoadLevel();
  Step(2);
  EXPECT_EQ(Coins(), 0);
  ASSERT_TRUE(StepUntilLevel(120));
  // A counter gone mid-flight: the coins go too, and nothing breaks.
  gm()->CreateCoinUI(2);
  Step(2);
  gm()->imgCoin->gameObject()->SetActive(false);
  Step(2);
  EXPECT_EQ(Coins(), 0);
}

TEST_F(SettingsWidgetsTest, TheFillGlidesFromWhereItStandsAndTheHintGoesAtTheFirstDrag) {
  Boot();
  ASSERT_TRUE(StepUntilLevel());
  auto* go = world->CreateGameObject("fill");
  auto* img = go->AddComponent<engine::ui::Image>();
  auto* fill = go->AddComponent<UIImageFill>();
  fill->image = engine::Ref<engine::ui::Image>(img);
  fill->SetValue(1.7f, 0.0f);
  EXPECT_EQ(img->fillAmount(), 1.0f);
  fill->SetValue(std::nanf(""), 0.0f);
  EXPECT_EQ(img->fillAmount(), 0.0f);
  fill->SetValue(0.5f, 0.3f);
  StepSeconds(0.35);
  EXPECT_NEAR(img->fillAmount(), 0.5f, 1e-4f);
  fill->SetValue(0.2f, 0.3f);
  StepSeconds(0.15);
  const float mid = img->fillAmount();
  EXPECT_GT(mid, 0.2f);
  EXPECT_LT(mid, 0.5f);
  fill->SetValue(0.8f, 0.3f);  // from where the first glide stood
  Step();
  EXPECT_NEAR(img->fillAmount(), mid, 0.05f);
  StepSeconds(0.35);
  EXPECT_NEAR(img->fillAmount(), 0.8f, 1e-4f);

  auto* hint = world->CreateGameObject("hint");
  hint->AddComponent<UITut>();
  world->input().SetPointer({100, 100}, true);  // a tap that does not move
  Step(3);
  world->input().SetPointer({100, 100}, false);
  Step(2);
  EXPECT_TRUE(hint->activeSelf());
  Drag({100, 100}, {300, 100}, 5);
  EXPECT_FALSE(hint->activeSelf());
}

}  // namespace
}  // namespace hdtest

namespace hdtest {
namespace {

TEST_F(SettingsWidgetsTest, TheCooldownBarIsClampedAndFacesTheCamera) {
  Boot();
  ASSERT_TRUE(StepUntilLevel());
  auto* go = world->CreateGameObject("cooldown");
  go->transform()->SetPosition({0, 0, 5});
  auto* bar = world->CreateGameObject("bar", go->transform());
  auto* c = go->AddComponent<CooldownSprite>();
  c->cooldownBar = engine::Ref<engine::Transform>(bar->transform());
  for (auto [in, out] : {std::pair{-1.0f, 0.0f}, {2.0f, 1.0f}, {0.25f, 0.25f}, {std::nanf(""), 0.0f}}) {
    c->SetValue(in);
    EXPECT_FLOAT_EQ(bar->transform()->localScale().x, out) << in;
  }
  Step(2);
  ASSERT_NE(c->mainCamera.Get(), nullptr);
  const engine::Vector3 to = glm::normalize(c->mainCamera->transform()->position() - go->transform()->position());
  EXPECT_GT(glm::dot(go->transform()->forward(), to), 0.999f);
}

}  // namespace
}  // namespace hdtest
