#include <gtest/gtest.h>

#include "engine/render/Texture.h"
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

// Sprites from drawings are drawn when their pixels are first needed, and then hold exactly
// what drawing at once gives; their size is known before.
TEST(SpriteFactoryTest, DrawingsArePaintedOnFirstReadAndMatchAnEagerDrawing) {
  int draws = 0;
  auto draw = [&draws] {
    ++draws;
    Pixmap p(24, 16);
    p.FillCircle({12, 8}, 6.5f, Color(0.2f, 0.6f, 1.0f));
    return p;
  };
  SpriteRef lazy = SpriteFactory::FromDrawing(24, 16, draw, "dot");
  EXPECT_EQ(lazy->textureSize, Vector2(24, 16));
  EXPECT_EQ(lazy->rect, (Rect{0, 0, 24, 16}));
  EXPECT_EQ(lazy->texture->width(), 24);
  EXPECT_EQ(draws, 0) << "made, never read: not drawn";
  EXPECT_FALSE(lazy->texture->painted());
  SpriteRef eager = SpriteFactory::FromPixmap(draw(), "dot");
  draws = 0;
  EXPECT_EQ(lazy->texture->image().pixels(), eager->texture->image().pixels());
  EXPECT_EQ(lazy->texture->GetPixel(12, 8), eager->texture->GetPixel(12, 8));
  EXPECT_EQ(draws, 1) << "drawn once, at the first read";

  // A panel too; a write before any read lands on the drawing.
  SpriteRef panel = SpriteFactory::PanelSprite(40, 30, 8, Color::Black(), Color::White(), Color::Red());
  EXPECT_FALSE(panel->texture->painted());
  panel->texture->SetPixel(20, 15, Color::Green());
  Pixmap expected = SpriteFactory::DrawRoundedPanel(40, 30, 8, Color::Black(), Color::White(), Color::Red());
  EXPECT_EQ(panel->texture->GetPixel(20, 15), Color::Green());
  EXPECT_EQ(panel->texture->GetPixel(1, 15), expected.ToImage().At(1, 15).ToColor());
}

}  // namespace
