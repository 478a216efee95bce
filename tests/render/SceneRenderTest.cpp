/*
 * Draws two coloured boxes either side of the view axis and checks that each lands on its own side
 * of the image over the background.
 */
#include "RenderFixture.h"

namespace hdtest {
namespace {

using engine::Vector3;

TEST_F(RenderFixture, RedBoxLeftGreenBoxRightOnBackground) {
  MakeCamera({0, 0, 1, 1});
  MakeBox({-1.5f, 0, 5}, Unlit({1, 0, 0, 1}));
  MakeBox({1.5f, 0, 5}, Unlit({0, 1, 0, 1}));
  engine::Image img = Frame();
  ASSERT_EQ(img.width(), kWidth);
  ASSERT_EQ(img.height(), kHeight);
  // Box centres project to x = w/2 -+ 1.5 / (5 tan 30° aspect) * w/2.
  const int dx = static_cast<int>(1.5f / (5 * std::tan(engine::math::kPi / 6) * kWidth / kHeight) * kWidth / 2);
  // dx comes to 31, inside the front faces' span of roughly 23 to 46 pixels.
  EXPECT_TRUE(PixelNear(img, kWidth / 2 - dx, kHeight / 2, 255, 0, 0));
  EXPECT_TRUE(PixelNear(img, kWidth / 2 + dx, kHeight / 2, 0, 255, 0));
  EXPECT_TRUE(PixelNear(img, kWidth / 2, kHeight / 2, 0, 0, 255));
  EXPECT_TRUE(PixelNear(img, 2, kHeight - 3, 0, 0, 255));
}

}  // namespace
}  // namespace hdtest
