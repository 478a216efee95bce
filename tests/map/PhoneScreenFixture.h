#pragma once
// A hidden GL context the size of the phone's screen, for tests that render a scene and read
// its pixels.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/GraphicsContext.h"
#include "support/HiddenScreen.h"

class PhoneScreenFixture : public ::testing::Test {
 protected:
  static constexpr int kWidth = 540;
  static constexpr int kHeight = 960;

  void SetUp() override {
    engine::Log::SetEnabled(false);
    std::string err;
    gfx = hdtest::HiddenScreen(kWidth, kHeight, &err);
    ASSERT_TRUE(gfx) << hdtest::kNoHiddenScreen << err;
  }
  void TearDown() override { gfx.reset(); }

  std::unique_ptr<engine::GraphicsContext> gfx;
};
