/*
 * Builds the icon set in one go by drawing a few shapes in different tints. Push order matters,
 * since a list position is the id the getters look up.
 */
#include "game/data/DataTexture.h"

#include "game/art/GameIcons.h"

namespace {
// Evenly spaced hues, so neighbouring ids never look alike.
engine::Color Hue(int i, int n, float s = 0.65f, float v = 0.95f) {
  // Dividing by n, not n - 1, keeps the last hue below 1, which is the same red as 0: six icons
  // end at 5/6.
  return engine::ColorFromHSV(static_cast<float>(i) / static_cast<float>(n), s, v);
}
}  // namespace

std::shared_ptr<DataTexture> DataTexture::Create(int size) {
  auto d = std::make_shared<DataTexture>();
  for (int i = 0; i < 6; ++i) d->ListIconHats.push_back(GameIcons::Sprite(GameIcon::PetPaw, size, Hue(i, 6)));
  for (int i = 0; i < 16; ++i) d->ListIconSkins.push_back(GameIcons::Sprite(GameIcon::MonsterFace, size, Hue(i, 16, 0.5f, 0.85f)));
  for (int i = 0; i < 6; ++i) d->ListIconPets.push_back(GameIcons::Sprite(GameIcon::Star, size, Hue(i, 6, 0.8f)));
  for (int i = 0; i < 23; ++i) d->ListIconMonster.push_back(GameIcons::Sprite(GameIcon::MonsterFace, size, Hue(i, 23)));
  d->ListSprBgItemShops = {GameIcons::Sprite(GameIcon::Circle, size, engine::Color(0.85f, 0.87f, 0.92f)),
                           GameIcons::Sprite(GameIcon::Circle, size, engine::Color(0.35f, 0.85f, 0.4f))};
  d->IconCoin = GameIcons::Sprite(GameIcon::Coin, size);
  d->IconCoinLuckyWheel = GameIcons::Sprite(GameIcon::Coin, size * 2);
  return d;
}
