// The game's 9:16 picture inside windows of any shape: as large as fits, centred, the bars
// shared evenly, the whole drawable still known for clearing and reading back.
#include <gtest/gtest.h>

#include "engine/core/Screen.h"

namespace {

TEST(ScreenLetterbox, FitsCentresAndKeepsTheShape) {
  struct Case {
    int dw, dh;
    int w, h, left, bottom;
  } cases[] = {
      {540, 960, 540, 960, 0, 0},        // the phone's own shape
      {1280, 720, 405, 720, 437, 0},     // wide: bars left and right
      {2560, 1440, 810, 1440, 875, 0},   // the same at twice the pixels (HiDPI)
      {540, 1400, 540, 960, 0, 220},     // tall: bars above and below
      {1081, 1920, 1080, 1920, 0, 0},    // a pixel to spare
      {0, 0, 1, 1, 0, 0},                // minimised
  };
  for (const Case& c : cases) {
    engine::Screen s;
    s.Letterbox(c.dw, c.dh, 9, 16);
    EXPECT_EQ(s.width, c.w) << c.dw << "x" << c.dh;
    EXPECT_EQ(s.height, c.h) << c.dw << "x" << c.dh;
    EXPECT_EQ(s.left, c.left) << c.dw << "x" << c.dh;
    EXPECT_EQ(s.bottom, c.bottom) << c.dw << "x" << c.dh;
    EXPECT_EQ(s.fullWidth(), std::max(c.dw, 1));
    EXPECT_EQ(s.fullHeight(), std::max(c.dh, 1));
    EXPECT_LE(s.left + s.width, s.fullWidth());
    EXPECT_LE(s.bottom + s.height, s.fullHeight());
  }
  engine::Screen plain;
  EXPECT_EQ(plain.fullWidth(), plain.width) << "no window: the picture is all there is";
}

}  // namespace
