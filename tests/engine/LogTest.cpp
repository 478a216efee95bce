/*
 * Checks the static log: the switch holds back a warning on stderr but not an error, while the
 * history takes both and stays bounded. Switch and history are shared by the whole process, so
 * what one test leaves behind is still there for the next.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace {

// The switch silences printing only: the overlay's history keeps every line.
TEST(Log, RecentKeepsLinesWhilePrintingIsOff) {
  engine::Log::SetEnabled(false);
  engine::Log::Debug("quiet chatter 1");
  engine::Log::Error("store write failed 2");
  const auto& recent = engine::Log::Recent();
  // Other tests may have logged before, so the lines are counted back from the end.
  ASSERT_GE(recent.size(), 2u);
  EXPECT_EQ(recent[recent.size() - 2].text, "quiet chatter 1");
  EXPECT_EQ(recent.back().text, "store write failed 2");
  EXPECT_EQ(recent.back().level, engine::LogLevel::Error);
}

TEST(Log, ErrorsPrintEvenWhenTheSwitchIsOff) {
  engine::Log::SetEnabled(false);
  ::testing::internal::CaptureStderr();
  engine::Log::Warning("a warning nobody needs");
  engine::Log::Error("progress cannot be saved");
  std::string printed = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(printed, "[error] progress cannot be saved\n");
}

TEST(Log, RecentIsBounded) {
  for (int i = 0; i < 1000; ++i) engine::Log::Debug("line");
  EXPECT_LE(engine::Log::Recent().size(), 200u);
}

}  // namespace
