#include <gtest/gtest.h>

#include <set>

#include "game/art/GameIcons.h"

using engine::Color;
using engine::ui::Pixmap;

namespace {

TEST(GameIconsTest, IconsAreDeterministicDistinctAndOnTransparentGround) {
  std::set<uint64_t> hashes;
  for (int i = 0; i < static_cast<int>(kGameIconCount); ++i) {
    auto icon = static_cast<GameIcon>(i);
    Pixmap a = GameIcons::Draw(icon, 64), b = GameIcons::Draw(icon, 64);
    EXPECT_EQ(a.Hash(), b.Hash()) << i;
    hashes.insert(a.Hash());
    EXPECT_EQ(a.At(0, 0).a, 0.0f) << i;  // corners stay clear
    int opaque = 0;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) opaque += a.At(x, y).a > 0.9f;
    EXPECT_GT(opaque, 64 * 64 / 10) << i;
    EXPECT_LT(opaque, 64 * 64) << i;
  }
  EXPECT_EQ(hashes.size(), kGameIconCount);
  // A tint recolours the body of the tintable icons.
  EXPECT_NE(GameIcons::Draw(GameIcon::MonsterFace, 64, Color::Red()).Hash(), GameIcons::Draw(GameIcon::MonsterFace, 64).Hash());

  Pixmap coin = GameIcons::Draw(GameIcon::Coin, 64);
  Color rim = coin.At(32, 3);  // the coin's dark edge
  EXPECT_GT(rim.r, rim.b);
  EXPECT_GT(coin.At(32, 32).r, 0.9f);  // bright star at the centre
  EXPECT_EQ(coin.At(32, 63).a, 0.0f);  // just outside the 30-pixel radius
}

}  // namespace
