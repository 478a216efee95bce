/*
 * Schedules the game's local notices and pumps the engine's notification service. Start registers
 * both channels before the first notice is scheduled, so the channel that notice names already
 * exists. The two send methods differ only in the arguments they hand to Schedule, which picks the
 * texts, finds the earlier notification by its id and writes the new id back through its reference
 * parameter.
 */
#include "game/services/NotificationManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/lang/Strings.h"
#include "engine/platform/SettingsStore.h"
#include "game/kit/DateTime.h"

void NotificationManager::Start() {
  InitNotiChanel();
  SendNotiOpenApp();
}

void NotificationManager::Update() {
  sincePoll_ += engine().time().unscaledDeltaTime();
  // With frames of 0.4 s the third brings the sum to 1.2, polls and restarts from 0. Unscaled time
  // keeps this going while game time is slowed or stopped.
  if (sincePoll_ < 1.0f) return;
  sincePoll_ = 0;
  if (auto* n = engine().Service<engine::Notifications>()) n->Poll();
}

void NotificationManager::InitNotiChanel() {
  luckyChanel = {std::string(CHANNEL_LUCKY), "Spin Channel", "Spin notifications", 3};
  openAppChanel = {std::string(CHANNEL_OPEN_APP), "Open App Channel", "Open App notifications", 3};
  if (auto* n = engine().Service<engine::Notifications>()) {
    n->RegisterChannel(luckyChanel);
    n->RegisterChannel(openAppChanel);
  }
}

void NotificationManager::SendNotiOpenApp() { Schedule(TypeNoti::Open_App, CHANNEL_OPEN_APP, kIdOpenAppKey, identifierOpenApp); }
void NotificationManager::SendNotiLuckyWheel() { Schedule(TypeNoti::Spin, CHANNEL_LUCKY, kIdSpinKey, identifierSpin); }

void NotificationManager::Schedule(TypeNoti texts, std::string_view channel, const char* key, int& identifier) {
  engine::Notifications* service = engine().Service<engine::Notifications>();
  if (!service) return;
  const DataNoti* d = data.Find(texts);
  if (!d) d = data.Find(TypeNoti::Spin);
  if (!d) {
    engine::Log::Error("Notifications have no texts (assets/data/notifications.json); nothing scheduled");
    return;
  }
  if (!seeded_) {
    // Seeded at the first scheduling, so the same engine seed gives the same texts for the same
    // order of calls.
    random_ = engine::Random(engine().seed() * 0x2545F4914F6CDD1Dull + 0x7071);
    seeded_ = true;
  }
  engine::Notification n;
  // The table's lines in the language in use when the string tables have them.
  const engine::Strings& strings = engine().GetSystem<engine::Strings>();
  auto say = [&strings](const std::string& line) { return strings.Has("notify." + line) ? strings.Text("notify." + line) : line; };
  // Title before text: swapping the two draws changes what a seed produces. Both lists need at
  // least one entry.
  n.title = say(d->ListTitles[static_cast<size_t>(random_.Range(0, static_cast<int>(d->ListTitles.size())))]);
  n.text = say(d->ListContents[static_cast<size_t>(random_.Range(0, static_cast<int>(d->ListContents.size())))]);
  n.smallIcon = "icon_small";
  n.largeIcon = "icon_large";
  n.channel = std::string(channel);
  // From the instant, not the wall clock: a daylight-saving change moves nothing.
  n.fireTimeMs = DateTime::ClockNowMs() + kDelayMs;
  engine::SettingsStore* store = engine().Service<engine::SettingsStore>();
  // Without a store the id kept in the field serves for this run.
  identifier = store ? store->GetInt(key, 0) : identifier;
  switch (service->Status(identifier)) {
    case 1: service->Update(identifier, n); break;
    // The cancelled id stays in the field and the store; a later call sends a new notice only once
    // its status answers 0.
    case 2: service->Cancel(identifier); break;
    case 0:
      identifier = service->Send(n);
      if (store) store->SetInt(key, identifier);
      break;
    default: break;
  }
}
