/*
 * Checks how a list of command-line arguments becomes AppOptions. ParseAppOptions answers a value
 * that tests false when it refuses the arguments, with the reason in the error string; callers
 * that don't want the reason pass null. FrameBudget then turns the parsed mode and frame count
 * into the number of frames to run.
 */
#include <gtest/gtest.h>

#include "app/AppOptions.h"

namespace {

using app::AppOptions;
using app::ParseAppOptions;

TEST(AppOptionsTest, ParsesEveryFlag) {
  std::string err;
  auto o = ParseAppOptions({"--screenshot", "out.png", "--frames", "12", "--data", "/tmp/d", "--seed", "42", "--offline", "--fps", "30", "--status",
                            "--test-scene", "--overlay", "--run", "--lang", "pt-BR"},
                           &err);
  ASSERT_TRUE(o) << err;
  EXPECT_EQ(o->screenshot, "out.png");
  EXPECT_EQ(o->frames, 12);
  EXPECT_EQ(o->dataDir, "/tmp/d");
  EXPECT_EQ(o->seed, 42u);
  EXPECT_TRUE(o->offline);
  EXPECT_EQ(o->fps, 30);
  EXPECT_TRUE(o->status);
  EXPECT_TRUE(o->testScene);
  EXPECT_TRUE(o->overlay);
  EXPECT_TRUE(o->run);
  EXPECT_EQ(o->language, "pt-BR");
  // Headless is left out of the list because it is refused together with a screenshot or the
  // overlay.
  EXPECT_FALSE(o->headless);
  // The given count wins over the default that a screenshot would otherwise bring.
  EXPECT_EQ(o->FrameBudget(), 12);
}

TEST(AppOptionsTest, WindowSize) {
  auto o = ParseAppOptions({"--window", "1280x720"}, nullptr);
  ASSERT_TRUE(o);
  EXPECT_EQ(o->windowWidth, 1280);
  EXPECT_EQ(o->windowHeight, 720);
  EXPECT_EQ(ParseAppOptions({}, nullptr)->windowWidth, 0) << "the kept place, or the phone's size";
}

TEST(AppOptionsTest, FrameBudgetDefaultsByMode) {
  EXPECT_EQ(ParseAppOptions({}, nullptr)->FrameBudget(), -1) << "the window runs until closed";
  EXPECT_EQ(ParseAppOptions({"--headless"}, nullptr)->FrameBudget(), AppOptions::kHeadlessFrames);
  EXPECT_EQ(ParseAppOptions({"--screenshot", "a.png"}, nullptr)->FrameBudget(), AppOptions::kScreenshotFrames);
  // An explicit 0 is kept as a budget of no frames, not taken for a missing count.
  EXPECT_EQ(ParseAppOptions({"--headless", "--frames", "0"}, nullptr)->FrameBudget(), 0);
}

TEST(AppOptionsTest, RefusesBadInput) {
  // Each list breaks one rule: a value missing, empty, malformed or out of range, a flag standing
  // where a value belongs, an unknown flag, or flags that exclude each other. "3x" shows that a
  // number must be read to its end.
  const std::vector<std::vector<std::string>> bad = {
      {"--frames"},
      {"--frames", "-1"},
      {"--frames", "ten"},
      {"--frames", "3x"},
      {"--fps", "0"},
      {"--fps", "100000"},
      {"--seed", "-5"},
      {"--screenshot"},
      {"--screenshot", "--headless"},
      {"--data"},
      {"--bogus"},
      {"--headless", "--screenshot", "a.png"},
      {"--data", ""},
      {"--assets", ""},
      {"--ads", ""},
      {"--services", ""},
      {"--window"},
      {"--window", "1280"},
      {"--window", "1280x"},
      {"--window", "100x720"},
      {"--window", "1280x9000"},
      {"--window", "x720"},
      {"--lang"},
      {"--lang", "../de"},
      {"--lang", "de de"},
      {"--headless", "--overlay"},
      {"--headless", "--autoplay", "2", "--run"},
  };
  for (const auto& args : bad) {
    // Fresh for each case, so a message left by an earlier refusal can't satisfy the check.
    std::string err;
    EXPECT_FALSE(ParseAppOptions(args, &err)) << args[0] << (args.size() > 1 ? " " + args[1] : "");
    EXPECT_FALSE(err.empty());
  }
}

}  // namespace
