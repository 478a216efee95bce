/*
 * Runs the rate prompt from star taps to closing. Show resets the popup, OnClickStar records the
 * rating and swaps the decline button for confirm, and Hide either closes or starts the review
 * coroutine. While reviewing_ is set, taps, confirm and decline are ignored, and the coroutine's
 * finish step is what clears it and closes the popup. OfferAfterWin only decides and records the
 * offer; showing the popup is up to its caller.
 */
#include "game/screens/PopupRateGame.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Review.h"
#include "engine/platform/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/audio/SoundManager.h"
#include "game/kit/Helper.h"
#include "game/screens/WaitingCanvas.h"
#include "game/services/TolvarRemoteConfig.h"

void PopupRateGame::Awake() {
  Singleton<PopupRateGame>::Awake();
  if (isDestroy()) return;
  if (auto* b = btnConfirm.Get()) b->onClick.AddListener([this] { Hide(); });
  // A popup already marked as shown stays up; otherwise a new instance starts hidden.
  if (!isShow) gameObject()->SetActive(false);
}

void PopupRateGame::Start() {
  for (size_t i = 0; i < listBtnStar.size(); ++i)
    if (auto* b = listBtnStar[i].Get()) b->onClick.AddListener([this, i] { OnClickStar(static_cast<int>(i) + 1); });
  for (auto& img : listImgStar)
    if (auto* i = img.Get()) i->sprite = listSprStar[0];
  star = 0;
}

void PopupRateGame::Show() {
  isShow = true;
  star = 0;
  for (auto& img : listImgStar)
    if (auto* i = img.Get()) i->sprite = listSprStar[0];
  // Confirm stays hidden until a star is picked, so the popup opens with declining as the only way
  // out.
  if (auto* b = btnConfirm.Get()) b->gameObject()->SetActive(false);
  if (auto* o = btnNothanks.Get()) o->SetActive(true);
  gameObject()->SetActive(true);
  transform()->SetAsLastSibling();
}

void PopupRateGame::OnClickStar(int index) {
  if (index < 1 || index > 5 || reviewing_) return;
  star = index;
  // The rating counts from 1 and the images from 0: a tap on the third star fills images 0, 1 and
  // 2 and empties 3 and 4.
  for (size_t i = 0; i < listImgStar.size(); ++i)
    if (auto* img = listImgStar[i].Get()) img->sprite = listSprStar[static_cast<int>(i) < index ? 1 : 0];
  if (SoundManager* s = SoundManager::Instance(engine())) s->PlaySoundButton();
  if (auto* b = btnConfirm.Get()) b->gameObject()->SetActive(true);
  if (auto* o = btnNothanks.Get()) o->SetActive(false);
}

void PopupRateGame::Hide() {
  if (star == 0 || reviewing_) return;
  // Five stars leave the popup open behind the waiting overlay until the review ends; one to four
  // close it at once.
  if (star == 5)
    StartCoroutine(RequestForReview());
  else
    Close();
  if (SoundManager* s = SoundManager::Instance(engine())) s->PlaySoundButton();
}

void PopupRateGame::HideNoThanks() {
  if (reviewing_) return;
  if (SoundManager* s = SoundManager::Instance(engine())) s->PlaySoundButton();
  Close();
}

void PopupRateGame::Close() {
  isShow = false;
  gameObject()->SetActive(false);
}

engine::Routine PopupRateGame::RequestForReview() {
  reviewing_ = true;
  engine::Engine& e = engine();
  if (WaitingCanvas* wait = WaitingCanvas::Instance(e)) wait->Show("", nullptr, kReviewTimeout);
  // Every way out of the coroutine has to run this. Otherwise reviewing_ would stay set and the
  // popup would refuse all further presses.
  auto finish = [this, &e] {
    if (WaitingCanvas* wait = WaitingCanvas::Instance(e)) wait->Hide();
    reviewing_ = false;
    Close();
  };
  engine::Review* review = e.Service<engine::Review>();
  if (!review) {
    engine::Log::Debug("Review: no review service");
    finish();
    co_return;
  }
  struct Answer {
    bool got = false;
    engine::ReviewErrorCode code = engine::ReviewErrorCode::NoError;
    int ticket = 0;
  };
  // Shared with the callback, so an answer that comes after the coroutine has given up still
  // writes to live memory.
  auto request = std::make_shared<Answer>();
  review->RequestReviewFlow([request](engine::ReviewErrorCode code, int ticket) { *request = {true, code, ticket}; });
  float waited = 0;
  while (!request->got && waited < kReviewTimeout) {
    co_await engine::NextFrame();
    // Unscaled time keeps the timeout running while the game's time is stopped.
    waited += e.time().unscaledDeltaTime();
  }
  if (!request->got) {
    engine::Log::Warning("Review: no answer in 15 s; the prompt closes");
    finish();
    co_return;
  }
  if (request->code != engine::ReviewErrorCode::NoError) {
    engine::Log::Debug(std::string(engine::Review::Name(request->code)));
    finish();
    co_return;
  }
  auto launch = std::make_shared<Answer>();
  review->LaunchReviewFlow(request->ticket, [launch](engine::ReviewErrorCode code) { *launch = {true, code, 0}; });
  // The wait goes on from the time already spent: if the request took 10 s, the launch has 5 s
  // left of the 15.
  while (!launch->got && waited < kReviewTimeout) {
    co_await engine::NextFrame();
    waited += e.time().unscaledDeltaTime();
  }
  if (!launch->got)
    engine::Log::Warning("Review: no answer in 15 s; the prompt closes");
  else if (launch->code != engine::ReviewErrorCode::NoError)
    engine::Log::Debug(std::string(engine::Review::Name(launch->code)));
  finish();
}

bool PopupRateGame::OfferAfterWin(engine::Engine& e, int displayLevel, bool completesReward) {
  engine::SettingsStore* store = e.Service<engine::SettingsStore>();
  // A win that completes the reward leaves the flag untouched, so the offer can still come after a
  // later win.
  if (completesReward || !store || store->GetInt(Helper::showRate, 0) != 0) return false;
  if (displayLevel < TolvarRemoteConfig::GetIntConfig("config_show_rate_game", 1000)) return false;
  // Recorded when offered, not when rated, so a declined prompt is used up as well.
  store->SetInt(Helper::showRate, 1);
  return true;
}
