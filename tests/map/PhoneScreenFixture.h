#pragma once
// A hidden GL context the size of the phone's screen, for tests that render a scene and read
// its pixels.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/GraphicsContext.h"

class PhoneScreenFixture : public ::testing::Test {
 protected:
  static constexpr int kWidth = 540;
  static constexpr int kHeight = 960;

  void SetUp() override {
    engine::Log::SetEnabled(false);
    engine::GraphicsOptions o;
    o.width = kWidth;
    o.height = kHeight;
    o.visible = false;
    o.resizable = false;
    o.vsync = false;
    std::string err;
    gfx = engine::GraphicsContext::Create(o, &err);
    ASSERT_TRUE(gfx) << "no GL context (SDL_VIDEODRIVER=offscreen expected): " << err;
  }
  void TearDown() override { gfx.reset(); }

  std::unique_ptr<engine::GraphicsContext> gfx;
};
