// The ad network on screen: a full-screen ad stops the game until it ends or is closed with
// its button, the banner takes the bottom of the screen from the canvases, and the app hears
// of the ad as a pause when asked to.
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/services/AdPresenter.h"
#include "engine/services/LocalAdNetwork.h"
#include "engine/ui/Canvas.h"
#include "support/EngineFixture.h"

namespace {

using engine::AdFormatKind;

// Counts the frames the game gets and keeps the pause calls in order, so a suspended world shows
// as a count that stands still.
struct Game : engine::Behaviour {
  int updates = 0;
  std::vector<bool> pauses;
  void Update() override { ++updates; }
  void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};

class AdPresenterTest : public hdtest::EngineFixture {
 protected:
  // Registers both units, hands the network to the presenter and only then starts it; the key has
  // to be set before Initialize. The 0.3 s of frames at the end let the start finish, so a test
  // can load at once.
  void Attach(engine::LocalAdNetworkConfig c = {}) {
    network = std::make_shared<engine::LocalAdNetwork>(c);
    network->SetEvents("inter", AdFormatKind::Interstitial, {});
    engine::AdEvents banner;
    network->SetEvents("banner", AdFormatKind::Banner, banner);
    world->GetSystem<engine::AdPresenter>().Attach(network, "banner");
    game = world->CreateGameObject("game")->AddComponent<Game>();
    network->SetSdkKey(std::string(86, 'k'));
    network->Initialize(nullptr);
    StepSeconds(0.3);
  }
  // The 0.6 s cover the load's latency, and the two frames after Show let the presenter react. A
  // failed assertion here leaves only this helper; the calling test runs on.
  void ShowInterstitial() {
    network->Load("inter");
    StepSeconds(0.6);
    ASSERT_TRUE(network->Show("inter", "end_game_win"));
    Step(2);
  }
  std::shared_ptr<engine::LocalAdNetwork> network;
  // Null until Attach makes the component.
  Game* game = nullptr;
};

TEST_F(AdPresenterTest, AFullScreenAdStopsTheGameUntilItEnds) {
  Attach();
  ShowInterstitial();
  EXPECT_TRUE(world->suspended());
  engine::GameObject* overlay = world->Find("AdOverlay");
  ASSERT_NE(overlay, nullptr);
  EXPECT_TRUE(overlay->activeInHierarchy());
  const int updates = game->updates;
  // The ad has had two frames before this, so 4 s leave it still running; the next 1.5 s carry it
  // past its end.
  StepSeconds(4.0);
  EXPECT_EQ(game->updates, updates) << "no game frame under the ad";
  StepSeconds(1.5);  // a 5 s ad
  EXPECT_FALSE(network->showing());
  EXPECT_FALSE(world->suspended());
  // The pointer found while the ad was up is used again: the overlay is expected to be switched
  // off, not destroyed.
  EXPECT_FALSE(overlay->activeInHierarchy());
  Step(2);
  EXPECT_GT(game->updates, updates);
}

TEST_F(AdPresenterTest, TheCloseButtonEndsTheAdAndTheGameGoesOn) {
  Attach();
  ShowInterstitial();
  float x = 0, y = 0;
  ASSERT_TRUE(world->GetSystem<engine::AdPresenter>().CloseButtonCentre(x, y));
  // A press elsewhere on the ad does nothing.
  world->input().SetPointer({x - 300, y - 300}, true);
  // Press and release each get a frame of their own, so the input sees both edges.
  Step();
  world->input().SetPointer({x - 300, y - 300}, false);
  Step();
  EXPECT_TRUE(network->showing());
  world->input().SetPointer({x, y}, true);
  Step();
  world->input().SetPointer({x, y}, false);
  Step();
  EXPECT_FALSE(network->showing());
  EXPECT_FALSE(world->suspended());
  EXPECT_EQ(network->shown(AdFormatKind::Interstitial), 1);
}

TEST_F(AdPresenterTest, TheBannerTakesTheBottomOfTheScreenFromTheCanvases) {
  Attach();
  auto* canvas = world->CreateGameObject("screen")->AddComponent<engine::ui::Canvas>();
  Step();
  const float full = canvas->scaleFactor();
  network->Load("banner");
  StepSeconds(0.6);
  ASSERT_TRUE(network->Show("banner"));
  Step(2);
  const int inset = engine::AdPresenter::BannerHeight(world->screen().width);
  EXPECT_EQ(world->screen().bottomInset, inset);
  // Integer division: 54000 / 320 is 168.75, cut to 168 pixels.
  EXPECT_EQ(inset, 1080 * 50 / 320);
  EXPECT_FLOAT_EQ(canvas->usableHeight(), static_cast<float>(world->screen().height - inset));
  EXPECT_LT(canvas->scaleFactor(), full) << "the layout shrinks into the height left";
  EXPECT_FALSE(world->suspended()) << "a banner stops nothing";
  network->Hide("banner");
  Step(2);
  EXPECT_EQ(world->screen().bottomInset, 0);
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), full);
}

TEST_F(AdPresenterTest, AskedToItPausesTheAppAroundEachFullScreenAd) {
  engine::LocalAdNetworkConfig c;
  c.pauseAround = true;
  Attach(c);
  ShowInterstitial();
  EXPECT_EQ(game->pauses, (std::vector<bool>{true}));
  // Longer than the 5 s ad, so the resume has come by the end.
  StepSeconds(6.0);
  EXPECT_EQ(game->pauses, (std::vector<bool>{true, false}));
}

}  // namespace
