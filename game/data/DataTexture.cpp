/*
 * Draws the whole icon set in one go and hands it out as a shared object. Each list is filled in
 * id order from 0, so a picture's position is the id the getters look up, and changing a loop's
 * order or count changes which ids have an icon.
 */
#include "game/data/DataTexture.h"

#include "game/art/CelebrationStyle.h"
#include "game/art/GameIcons.h"
#include "game/art/ShopIcons.h"
#include "engine/ui/SpriteFactory.h"

namespace {
// Evenly spaced hues, so neighbouring ids never look alike.
engine::Color Hue(int i, int n, float s = 0.65f, float v = 0.95f) {
  // n must not be 0. With n = 23, id 0 gets hue 0 and id 22 gets 22/23, about 0.96, which stops
  // short of wrapping round to the first hue.
  return engine::ColorFromHSV(static_cast<float>(i) / static_cast<float>(n), s, v);
}
}  // namespace

std::shared_ptr<DataTexture> DataTexture::Create(int size) {
  auto d = std::make_shared<DataTexture>();
  // The shop's items are drawn as what they give: the pet, the enemy in that look, the held item.
  using engine::ui::SpriteFactory;
  for (int i = 0; i < 6; ++i) d->ListIconHats.push_back(SpriteFactory::FromPixmap(ShopIcons::Pet(i, size), "iconPet"));
  for (int i = 0; i < 16; ++i) d->ListIconSkins.push_back(SpriteFactory::FromPixmap(ShopIcons::EnemyLook(i, size), "iconEnemyLook"));
  for (int i = 0; i < 6; ++i) d->ListIconPets.push_back(SpriteFactory::FromPixmap(ShopIcons::HeldItem(i, size), "iconHeldItem"));
  for (int i = 0; i < CelebrationStyle::kCount; ++i) d->ListIconSkills.push_back(SpriteFactory::FromPixmap(ShopIcons::Celebration(i, size), "iconCelebration"));
  for (int i = 0; i < 23; ++i) d->ListIconMonster.push_back(GameIcons::Sprite(GameIcon::MonsterFace, size, Hue(i, 23)));
  d->ListSprBgItemShops = {GameIcons::Sprite(GameIcon::Circle, size, engine::Color(0.85f, 0.87f, 0.92f)),
                           GameIcons::Sprite(GameIcon::Circle, size, engine::Color(0.35f, 0.85f, 0.4f))};
  d->IconCoin = GameIcons::Sprite(GameIcon::Coin, size);
  // Drawn at twice the size, 192 for the default 96, instead of enlarging IconCoin.
  d->IconCoinLuckyWheel = GameIcons::Sprite(GameIcon::Coin, size * 2);
  return d;
}
