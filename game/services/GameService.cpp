/*
 * Starts the analytics service, then the remote configuration, and reports a few user properties
 * for the session. Start launches the attempt and a coroutine that waits for its answer, which
 * comes back through the main-thread queue. Only a successful answer leads to InitializeServices.
 * The running instance is also published through a file-level reference, and Update passes time on
 * to analytics each frame.
 */
#include "game/services/GameService.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/MainThreadPump.h"
#include "engine/services/LocalAnalytics.h"
#include "game/data/DataLevel.h"
#include "game/data/PlayerDataManager.h"
#include "game/kit/DateTime.h"
#include "game/kit/GameContext.h"
#include "game/services/TolvarConfig.h"
#include "game/services/TolvarRemoteConfig.h"

namespace {
engine::Ref<GameService> active;
}

GameService* GameService::Active() { return active.Get(); }

void GameService::OnAwake() {
  // An instance already marked for destruction must neither replace the active one nor reset the
  // remote configuration.
  if (isDestroy()) return;
  active = engine::Ref<GameService>(this);
  TolvarRemoteConfig::Reset();
}

void GameService::OnDestroy() {
  Singleton<GameService>::OnDestroy();
  // Clears the reference only when it points to this instance, so a duplicate going away leaves
  // the real one registered.
  if (active.Get() == this) active.Reset();
}

void GameService::Start() {
  InitData();
  StartCoroutine(WaitForServices());
}

void GameService::InitData() {
  // Set before the attempt, since WaitForServices keeps looping for as long as this value stands.
  servicesReady = VerifyServices::Verifying;
  VerifyServices answer = VerifyServices::Error;
  std::string why = "no analytics service";
  if (auto* analytics = engine().Service<engine::LocalAnalytics>()) {
    // A service that is already running is accepted without a second Start. Otherwise Start may
    // replace the default reason used in the log line.
    if (analytics->started() || analytics->Start(why)) answer = VerifyServices::Done;
  }
  if (answer == VerifyServices::Error) engine::Log::Error("Analytics cannot start: " + why + "; nothing is reported this run");
  engine().GetSystem<engine::MainThreadPump>().queue()->Post([this, answer] { servicesReady = answer; }, this);
}

engine::Routine GameService::WaitForServices() {
  while (servicesReady == VerifyServices::Verifying) co_await engine::NextFrame();
  if (servicesReady == VerifyServices::Done) {
    InitializeServices();
  } else {
    // Set although nothing was fetched, so a true flag does not prove that remote values arrived.
    IsLoadRemoteConfigSucces = true;
  }
}

void GameService::InitializeServices() {
  auto* analytics = engine().Service<engine::LocalAnalytics>();
  // Checked again because frames may have passed between the answer and this call.
  if (!analytics || !analytics->started()) {
    engine::Log::Error("Analytics cannot start: its queue is not open");
    ServicesInitialized = false;
    IsLoadRemoteConfigSucces = true;
    return;
  }
  // Comes before the remote configuration calls, because the Analytics facade drops gated events
  // until this is true.
  ServicesInitialized = true;
  TolvarRemoteConfig::RemoteConfigInit(engine());
  TolvarRemoteConfig::FetchData(engine());
  // Data collection is on unless the service settings turned it off at boot.
  const DateTime now = DateTime::Now();
  const auto jan1 = DateTime::FromParts(now.Year(), 1, 1);
  // Day of the year counted from 1: on 1 February, 31 days have passed since 1 January, giving 32.
  // Dropping the time of day keeps the difference whole.
  const int dayOfYear = jan1 ? (now.Date() - *jan1).Days() + 1 : 1;
  analytics->SetUserProperty("last_login", std::to_string(dayOfYear));
  analytics->SetUserProperty("app_version", std::string(TolvarConfig::kVersionText));
  // Stays 0 when the context, the player data or the level record does not exist.
  int level = 0;
  if (GameContext* gm = GameContext::Current())
    if (PlayerDataManager* data = gm->GetPlayerDataManager())
      if (DataLevel* record = data->GetDataLevel()) level = record->level;
  analytics->SetUserProperty("current_level", std::to_string(level));
  analytics->SetSessionTimeout(kSessionTimeoutSeconds);
}

void GameService::Update() {
  // Uses real time since startup rather than summed frame times, and is called whether or not the
  // services have been initialized.
  if (auto* analytics = engine().Service<engine::LocalAnalytics>()) analytics->Update(engine().time().realtimeSinceStartup());
}
