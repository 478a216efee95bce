#include <gtest/gtest.h>

#include "engine/ui/SpriteFactory.h"

using namespace engine;
using namespace engine::ui;

namespace {

TEST(SpriteFactoryTest, PanelsAndEdgesCoverWhereExpected) {
  Pixmap panel = SpriteFactory::DrawRoundedPanel(64, 32, 12, Color::Black(), Color::White(), Color::Red());
  EXPECT_EQ(panel.At(0, 0).a, 0.0f);         // the rounded corner is cut away
  EXPECT_EQ(panel.At(32, 1).a, 1.0f);        // the straight edge is not
  EXPECT_GT(panel.At(32, 1).r, 0.9f);        // in the rim colour
  EXPECT_LT(panel.At(32, 6).r, panel.At(32, 26).r);  // darker at the bottom

  // Anti-aliased edges: a circle's boundary pixels are partly covered.
  Pixmap p(16, 16);
  p.FillCircle({8, 8}, 5.25f, Color::White());
  float edge = p.At(13, 8).a;
  EXPECT_GT(edge, 0.2f);
  EXPECT_LT(edge, 0.9f);
  EXPECT_EQ(p.At(8, 8).a, 1.0f);
}

}  // namespace
