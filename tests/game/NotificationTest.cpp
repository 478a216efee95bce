// Local notifications through the booted game on a data folder: one come-back notice that
// each start moves to a day later, one lucky-wheel notice per free spin, ids kept across
// runs and never given twice.
#include <gtest/gtest.h>

#include "engine/platform/Notifications.h"
#include "game/GameFixture.h"
#include "game/kit/DateTime.h"
#include "game/services/NotificationManager.h"

namespace hdtest {
namespace {

constexpr int64_t kHour = 3600 * 1000;

class NotificationTest : public GameFixture {
 protected:
  // The clock reads nowMs at each call, so a test moves time by changing that field. It is
  // installed before any boot, so the first schedule already uses it.
  void SetUp() override {
    GameFixture::SetUp();
    DateTime::SetClock([this] { return std::chrono::system_clock::time_point(std::chrono::milliseconds(nowMs)); });
  }
  // The clock hook is static and its lambda points into this fixture, so it is cleared here; a
  // later test would otherwise call into a destroyed object.
  void TearDown() override {
    DateTime::SetClock({});
    GameFixture::TearDown();
  }
  // Each call boots a new engine on the same data folder, which is how a test plays a second run.
  // Tests drop the old world first, so two runs never share the folder.
  void Start() {
    world = std::make_unique<engine::Engine>(7);
    GameBootOptions o;
    o.dataDir = DataDir();
    ASSERT_TRUE(GameBoot::Start(*world, o));
    Step(2);
  }
  engine::Notifications& service() { return *world->Service<engine::Notifications>(); }
  // Returns copies, so entries taken from one run can still be compared after that world is gone.
  std::vector<engine::Notifications::Entry> On(std::string_view channel) {
    std::vector<engine::Notifications::Entry> out;
    for (const auto& e : service().scheduled())
      if (e.n.channel == channel) out.push_back(e);
    return out;
  }
  int64_t nowMs = 1'800'000'000'000;
};

TEST_F(NotificationTest, EachStartMovesTheOneComeBackNoticeToADayLater) {
  Start();
  ASSERT_EQ(service().channels().size(), 2u);
  EXPECT_EQ(service().channels()[0].id, "channel_lucky");
  EXPECT_EQ(service().channels()[0].name, "Spin Channel");
  EXPECT_EQ(service().channels()[1].description, "Open App notifications");
  EXPECT_EQ(service().channels()[1].importance, 3);
  auto first = On(NotificationManager::CHANNEL_OPEN_APP);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].n.fireTimeMs, nowMs + 24 * kHour);
  const NotificationManager* m = NotificationManager::Instance(*world);
  const auto& own = m->data.Find(TypeNoti::Open_App)->ListTitles;
  EXPECT_NE(std::find(own.begin(), own.end(), first[0].n.title), own.end()) << "the come-back notice has its own texts";

  world.reset();
  nowMs += kHour;
  Start();
  auto second = On(NotificationManager::CHANNEL_OPEN_APP);
  ASSERT_EQ(second.size(), 1u) << "moved, not added";
  EXPECT_EQ(second[0].id, first[0].id);
  EXPECT_EQ(second[0].n.fireTimeMs, nowMs + 24 * kHour);

  // Two days away: delivered. The next start cancels it, the one after schedules anew.
  world.reset();
  // The pending notice was due 24 hours after the second start, so 48 hours leave it a day overdue
  // when the game boots.
  nowMs += 48 * kHour;
  Start();
  EXPECT_TRUE(On(NotificationManager::CHANNEL_OPEN_APP).empty());
  world.reset();
  Start();
  auto fresh = On(NotificationManager::CHANNEL_OPEN_APP);
  ASSERT_EQ(fresh.size(), 1u);
  // Nothing was pending before this start, so the next id has to come from something kept apart
  // from the schedule.
  EXPECT_GT(fresh[0].id, first[0].id) << "an id is never given twice";
}

TEST_F(NotificationTest, FreeSpinsKeepOneLuckyNoticeAndMissingTextsScheduleNothing) {
  Start();
  NotificationManager* m = NotificationManager::Instance(*world);
  m->SendNotiLuckyWheel();
  nowMs += 2 * kHour;
  m->SendNotiLuckyWheel();
  auto lucky = On(NotificationManager::CHANNEL_LUCKY);
  ASSERT_EQ(lucky.size(), 1u);
  EXPECT_EQ(lucky[0].n.fireTimeMs, nowMs + 24 * kHour);
  // Due while the game runs: shown as plain text.
  nowMs += 25 * kHour;
  StepSeconds(1.2);
  EXPECT_FALSE(service().shown().empty());

  // Two sends must leave this count alone: one with the service unavailable, one with no texts.
  // The service is made available again in between, so the second is stopped by the missing texts
  // alone.
  const size_t before = service().scheduled().size();
  service().SetAvailable(false);
  m->SendNotiLuckyWheel();
  service().SetAvailable(true);
  m->data = {};
  m->SendNotiOpenApp();
  EXPECT_EQ(service().scheduled().size(), before);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Notifications have no texts"));
}

TEST(NotificationTexts, RefusesEmptyListsAndShowsNoMarkup) {
  std::vector<std::string> errors;
  DataNotification d =
      DataNotification::Parse(R"({"Spin": {"titles": [], "contents": ["x"]}, "Open_App": {"titles": ["a"], "contents": ["b"]}})", "n.json", errors);
  // An empty titles list refuses the whole Spin entry although its contents are filled, while
  // Open_App beside it is still read.
  EXPECT_EQ(d.Find(TypeNoti::Spin), nullptr);
  ASSERT_NE(d.Find(TypeNoti::Open_App), nullptr);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Spin: "), std::string::npos) << errors[0];
  // Tags go, the entity is dropped whole, which leaves two spaces, and the line break becomes one
  // space.
  EXPECT_EQ(engine::Notifications::PlainText("<b>Free</b> spin &amp; more\n<a href='x'>now</a>"), "Free spin  more now");
}

}  // namespace
}  // namespace hdtest
