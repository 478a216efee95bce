#include <gtest/gtest.h>

#include <set>

#include "engine/ui/SpriteFactory.h"

using namespace engine;
using namespace engine::ui;

namespace {

TEST(SpriteFactoryTest, IconsAreDeterministicDistinctAndOnTransparentGround) {
  std::set<uint64_t> hashes;
  for (int i = 0; i <= static_cast<int>(Icon::Circle); ++i) {
    auto icon = static_cast<Icon>(i);
    Pixmap a = SpriteFactory::DrawIcon(icon, 64), b = SpriteFactory::DrawIcon(icon, 64);
    EXPECT_EQ(a.Hash(), b.Hash()) << i;
    hashes.insert(a.Hash());
    EXPECT_EQ(a.At(0, 0).a, 0.0f) << i;  // corners stay clear
    int opaque = 0;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) opaque += a.At(x, y).a > 0.9f;
    EXPECT_GT(opaque, 64 * 64 / 10) << i;
    EXPECT_LT(opaque, 64 * 64) << i;
  }
  EXPECT_EQ(hashes.size(), static_cast<size_t>(Icon::Circle) + 1);
  // A tint recolours the body of the tintable icons.
  EXPECT_NE(SpriteFactory::DrawIcon(Icon::MonsterFace, 64, Color::Red()).Hash(), SpriteFactory::DrawIcon(Icon::MonsterFace, 64).Hash());
}

TEST(SpriteFactoryTest, ShapesCoverWhereExpected) {
  Pixmap coin = SpriteFactory::DrawIcon(Icon::Coin, 64);
  Color rim = coin.At(32, 3);  // the coin's dark edge
  EXPECT_GT(rim.r, rim.b);
  EXPECT_GT(coin.At(32, 32).r, 0.9f);  // bright star at the centre
  EXPECT_EQ(coin.At(32, 63).a, 0.0f);  // just outside the 30-pixel radius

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
