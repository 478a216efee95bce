#pragma once
// Local notifications: a come-back notice a day after each start, and a lucky-wheel notice a
// day after each free spin. Each kind keeps one notification: scheduled, it is moved to a day
// from now; delivered, it is cancelled and nothing new is scheduled until the next call; none,
// a new one is sent. The ids are kept in the store ("NotiIdOpenApp", "NotiIdSpin"), so a
// restart moves the same notification instead of adding one.
//
// Texts are drawn from the kind's own lists (the come-back notice falls back to the spin
// texts), with a stream of its own so the game's draws stay as they are; a line is sent in the
// language in use when the string tables have it ("notify." + the line).
#include <string_view>

#include "engine/core/Random.h"
#include "engine/platform/Notifications.h"
#include "game/kit/Singleton.h"
#include "game/services/DataNotification.h"

class NotificationManager : public Singleton<NotificationManager> {
 public:
  static constexpr std::string_view CHANNEL_LUCKY = "channel_lucky";
  static constexpr std::string_view CHANNEL_OPEN_APP = "channel_open_app";
  static constexpr const char* kIdOpenAppKey = "NotiIdOpenApp";
  static constexpr const char* kIdSpinKey = "NotiIdSpin";
  static constexpr int64_t kDelayMs = 24LL * 3600 * 1000;

  int identifierSpin = 0;
  int identifierOpenApp = 0;
  engine::NotificationChannel luckyChanel, openAppChanel;
  DataNotification data;

  static NotificationManager* Instance(engine::Engine& e) { return Singleton<NotificationManager>::Instance(e); }

  void Start() override;
  void Update() override;
  void InitNotiChanel();
  void SendNotiOpenApp();
  void SendNotiLuckyWheel();

 private:
  void Schedule(TypeNoti texts, std::string_view channel, const char* key, int& identifier);
  engine::Random random_{1};
  bool seeded_ = false;
  float sincePoll_ = 0;
};
