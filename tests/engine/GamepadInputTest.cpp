// Controllers as the engine's input reads them: buttons sampled once a change per frame as
// keys are, sticks as last fed, several controllers read together, and a controller pulled
// out mid-press letting go of everything it held.
#include <gtest/gtest.h>

#include "engine/core/Input.h"

namespace {

using engine::Input;
using engine::PadAxis;
using engine::PadButton;

TEST(GamepadInput, APressAndReleaseInOneFrameSpanTwo) {
  Input in;
  in.SetPadConnected(0, true);
  in.BeginFrame();
  EXPECT_EQ(in.padCount(), 1);
  in.SetPadButton(0, PadButton::A, true);
  in.SetPadButton(0, PadButton::A, false);
  in.BeginFrame();
  EXPECT_TRUE(in.GetPadButtonDown(PadButton::A));
  EXPECT_TRUE(in.GetPadButton(PadButton::A));
  EXPECT_FALSE(in.GetPadButtonUp(PadButton::A));
  in.BeginFrame();
  EXPECT_FALSE(in.GetPadButton(PadButton::A));
  EXPECT_TRUE(in.GetPadButtonUp(PadButton::A));
  in.BeginFrame();
  EXPECT_FALSE(in.GetPadButtonUp(PadButton::A));
  // A repeated "down" is not a second press.
  in.SetPadButton(0, PadButton::B, true);
  in.SetPadButton(0, PadButton::B, true);
  in.BeginFrame();
  in.BeginFrame();
  EXPECT_TRUE(in.GetPadButton(PadButton::B));
  EXPECT_FALSE(in.GetPadButtonDown(PadButton::B));
}

TEST(GamepadInput, SticksAreSampledAtTheFrameAndClamped) {
  Input in;
  in.SetPadConnected(0, true);
  in.SetPadAxis(0, PadAxis::LeftX, 0.5f);
  EXPECT_EQ(in.GetPadAxis(PadAxis::LeftX), 0.0f) << "not before the frame starts";
  in.BeginFrame();
  EXPECT_FLOAT_EQ(in.GetPadAxis(PadAxis::LeftX), 0.5f);
  const struct {
    PadAxis axis;
    float fed, read;
  } cases[] = {{PadAxis::LeftX, 3.0f, 1.0f},        {PadAxis::LeftY, -3.0f, -1.0f},       {PadAxis::RightX, -0.25f, -0.25f},
               {PadAxis::TriggerLeft, -0.5f, 0.0f}, {PadAxis::TriggerRight, 0.7f, 0.7f}};
  for (const auto& c : cases) {
    in.SetPadAxis(0, c.axis, c.fed);
    in.BeginFrame();
    EXPECT_FLOAT_EQ(in.GetPadAxis(c.axis), c.read) << static_cast<int>(c.axis);
  }
}

TEST(GamepadInput, ControllersReadTogether) {
  Input in;
  in.SetPadConnected(0, true);
  in.SetPadConnected(2, true);
  in.SetPadAxis(0, PadAxis::LeftX, 0.3f);
  in.SetPadAxis(2, PadAxis::LeftX, -0.8f);
  in.SetPadButton(2, PadButton::Start, true);
  in.BeginFrame();
  EXPECT_EQ(in.padCount(), 2);
  EXPECT_FLOAT_EQ(in.GetPadAxis(PadAxis::LeftX), -0.8f) << "the stick leaning furthest";
  EXPECT_TRUE(in.GetPadButtonDown(PadButton::Start));
  // Out of range slots and unplugged controllers are ignored.
  in.SetPadButton(7, PadButton::A, true);
  in.SetPadButton(1, PadButton::A, true);
  in.SetPadAxis(1, PadAxis::LeftY, 1.0f);
  in.BeginFrame();
  EXPECT_FALSE(in.GetPadButton(PadButton::A));
  EXPECT_EQ(in.GetPadAxis(PadAxis::LeftY), 0.0f);
}

TEST(GamepadInput, PulledOutMidPressLetsGo) {
  Input in;
  in.SetPadConnected(1, true);
  in.SetPadButton(1, PadButton::DpadLeft, true);
  in.SetPadAxis(1, PadAxis::LeftX, -1.0f);
  in.BeginFrame();
  ASSERT_TRUE(in.GetPadButton(PadButton::DpadLeft));
  in.SetPadConnected(1, false);
  in.BeginFrame();
  EXPECT_EQ(in.padCount(), 0);
  EXPECT_FALSE(in.GetPadButton(PadButton::DpadLeft));
  EXPECT_TRUE(in.GetPadButtonUp(PadButton::DpadLeft)) << "released as a player would";
  EXPECT_EQ(in.GetPadAxis(PadAxis::LeftX), 0.0f);
  // Plugged in again: it starts from rest.
  in.SetPadConnected(1, true);
  in.BeginFrame();
  EXPECT_EQ(in.padCount(), 1);
  EXPECT_FALSE(in.GetPadButton(PadButton::DpadLeft));
  EXPECT_EQ(in.GetPadAxis(PadAxis::LeftX), 0.0f);
  // Reset forgets every controller.
  in.SetPadButton(1, PadButton::A, true);
  in.Reset();
  in.BeginFrame();
  EXPECT_EQ(in.padCount(), 0);
  EXPECT_FALSE(in.GetPadButton(PadButton::A));
}

}  // namespace
