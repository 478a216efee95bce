// The rate prompt: only five stars reach the review service, every answer (or none within
// 15 s) closes it, and the win screen offers it once per install from the remote level on.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

#include "engine/platform/Review.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/GameFixture.h"
#include "game/kit/Helper.h"
#include "game/screens/PopupRateGame.h"
#include "game/screens/WaitingCanvas.h"

namespace hdtest {
namespace {

class RateGameTest : public GameFixture {
 protected:
  // Shows the prompt and steps one frame, so callers start from a popup that is up and has run
  // once.
  PopupRateGame* Open() {
    PopupRateGame* p = PopupRateGame::Instance(*world);
    EXPECT_NE(p, nullptr);
    p->Show();
    Step();
    return p;
  }
  // The world's own review service: tests set its answers here and read how often it was asked.
  engine::Review& review() { return *world->Service<engine::Review>(); }
  bool Visible(PopupRateGame* p) { return p->gameObject()->activeSelf(); }
};

TEST_F(RateGameTest, OnlyFiveStarsAskForAReviewAndEveryAnswerCloses) {
  Boot();
  Step(2);
  PopupRateGame* p = Open();
  p->Hide();  // no star yet
  EXPECT_TRUE(Visible(p));
  EXPECT_FALSE(p->btnConfirm->gameObject()->activeSelf());
  p->OnClickStar(0);
  // Stars run from 1 to 5, so 0 and 6 both leave the choice unset.
  p->OnClickStar(6);
  EXPECT_EQ(p->star, 0) << "no such star";
  p->OnClickStar(5);
  // The last tap counts: after 5 then 3, the images at index 0 to 2 are lit and index 3 is back to
  // the unlit sprite.
  p->OnClickStar(3);
  EXPECT_TRUE(p->btnConfirm->gameObject()->activeSelf());
  EXPECT_FALSE(p->btnNothanks->activeSelf());
  EXPECT_EQ(p->listImgStar[2]->sprite, p->listSprStar[1]);
  EXPECT_EQ(p->listImgStar[3]->sprite, p->listSprStar[0]);
  p->Hide();
  EXPECT_FALSE(Visible(p));
  EXPECT_EQ(review().requests(), 0);

  // launches is a running total, since the rows share one service: 1 after the first, still 1 when
  // the request fails and nothing is launched, 2 after the third, whose failed launch counts too.
  struct Case {
    engine::ReviewErrorCode request, launch;
    int launches;
    const char* logged;
  } cases[] = {{engine::ReviewErrorCode::NoError, engine::ReviewErrorCode::NoError, 1, nullptr},
               {engine::ReviewErrorCode::PlayStoreNotFound, engine::ReviewErrorCode::NoError, 1, "PlayStoreNotFound"},
               {engine::ReviewErrorCode::NoError, engine::ReviewErrorCode::InternalError, 2, "InternalError"}};
  for (const Case& c : cases) {
    review().requestError = c.request;
    review().launchError = c.launch;
    p = Open();
    p->OnClickStar(5);
    p->Hide();
    EXPECT_TRUE(Visible(p)) << "open while the review runs";
    Step(4);
    EXPECT_FALSE(Visible(p));
    EXPECT_FALSE(WaitingCanvas::Instance(*world)->IsShow());
    EXPECT_EQ(review().launches(), c.launches);
    if (c.logged) {
      EXPECT_TRUE(log.Contains(c.logged));
    }
  }
}

TEST_F(RateGameTest, AReviewThatNeverAnswersClosesAfterFifteenSeconds) {
  Boot();
  Step(2);
  // The request is taken but never completes, so only the time limit can close the popup.
  review().answers = false;
  PopupRateGame* p = Open();
  p->OnClickStar(5);
  p->Hide();
  StepSeconds(5);
  p->Hide();  // pressed again while waiting
  p->OnClickStar(2);
  EXPECT_EQ(review().requests(), 1);
  EXPECT_TRUE(Visible(p));
  // 5 + 10.5 = 15.5 s since the first Hide. Had the second press restarted the wait, the popup
  // would stay until 20 s.
  StepSeconds(10.5);
  EXPECT_FALSE(Visible(p));
  EXPECT_FALSE(p->reviewing());
  EXPECT_TRUE(log.Contains("no answer in 15 s"));
}

TEST_F(RateGameTest, TheOfferComesOncePerInstallFromTheRemoteLevel) {
  const auto file = DataDir() / "remote.json";
  // Both files have to be on disk before Boot reads them; each temporary stream closes at the end
  // of its statement. The level is given as a string, "3".
  std::ofstream(file) << R"({"config_show_rate_game": "3"})";
  const auto services = DataDir() / "services.json";
  std::ofstream(services) << nlohmann::json{{"remoteConfig", {{"file", file.string()}}}}.dump();
  GameBootOptions o;
  o.servicesFile = services;
  Boot(nullptr, o);
  Step(4);
  EXPECT_FALSE(PopupRateGame::OfferAfterWin(*world, 2, false));
  EXPECT_FALSE(PopupRateGame::OfferAfterWin(*world, 3, true)) << "not on a win that completes the reward";
  // A refused offer must not set the flag, or the one offer of this install would be lost.
  EXPECT_EQ(store->GetInt(Helper::showRate), 0);
  EXPECT_TRUE(PopupRateGame::OfferAfterWin(*world, 3, false));
  EXPECT_EQ(store->GetInt(Helper::showRate), 1);
  // Level 4 is past the remote level, so only the stored flag refuses it.
  EXPECT_FALSE(PopupRateGame::OfferAfterWin(*world, 4, false));
}

}  // namespace
}  // namespace hdtest
