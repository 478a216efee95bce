/*
 * Paints the interface's shapes into pixmaps in code and turns them into textures and sprites, so
 * the look needs no image files. Each getter tests its own cached member, builds the sprite only
 * while that is empty, and returns a reference to the member. The stretchable button and pill go
 * through one slicing helper, the panels come from the engine's factory, and the icons are cut
 * together from one shared page.
 */
#include "game/art/UiSkin.h"

#include <string>

#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/ui/Pixmap.h"

namespace {
using engine::Color;
using engine::Vector2;
using engine::ui::Pixmap;

// Makes a sprite whose outer `border` pixels on all four sides keep their size while the middle
// stretches, so corners stay round on a box of any width.
engine::ui::SpriteRef Sliced(const Pixmap& p, float border, const char* name) {
  auto tex = std::make_shared<engine::Texture>(p.ToImage());
  tex->name = name;
  return engine::ui::Sprite::Create(std::move(tex), {}, {0.5f, 0.5f}, 100.0f, engine::Vector4(border));
}
}  // namespace

const engine::ui::SpriteRef& UiSkin::Button() {
  if (button_) return button_;
  // Greys, so that the image colour gives the hue: lip below, face shaded top to bottom, a
  // thin highlight along the top.
  const float r = kButtonRadius, lip = kButtonLip, size = 2 * (r + lip) + 8;
  // The side is 2 * (34 + 12) + 8 = 100 pixels. Later fills cover earlier ones, so the order is
  // outline, lip, face, highlight.
  Pixmap p(static_cast<int>(size), static_cast<int>(size));
  p.FillRoundedRect({0.5f, 0.5f}, {size - 0.5f, size - 0.5f}, r + 2, Color::Bytes(40, 40, 48));
  p.FillRoundedRect({3, 3}, {size - 3, size - 3}, r, Color::Bytes(150, 150, 150));
  // The face starts 12 pixels higher than the grey shape under it (y 15 against 3); the strip left
  // uncovered is the lip.
  p.FillRoundedRectGradient({3, 3 + lip}, {size - 3, size - 3}, r, Color::Bytes(225, 225, 225), Color::Bytes(255, 255, 255));
  p.FillRoundedRect({r * 0.6f, size - 14}, {size - r * 0.6f, size - 9}, 2.5f, Color(1, 1, 1, 0.55f));
  button_ = Sliced(p, r + lip + 4, "ui-button");
  return button_;
}

const engine::ui::SpriteRef& UiSkin::Panel() {
  if (!panel_)
    panel_ = engine::ui::SpriteFactory::PanelSprite(96, 96, 30, Color(0.08f, 0.09f, 0.2f, 0.78f), Color(0.16f, 0.18f, 0.34f, 0.78f),
                                                    Color(1, 1, 1, 0.35f));
  return panel_;
}

// Same size, radius and fill colours as Panel, but with alpha 1 and an opaque edge colour.
const engine::ui::SpriteRef& UiSkin::SolidPanel() {
  if (!solidPanel_)
    solidPanel_ = engine::ui::SpriteFactory::PanelSprite(96, 96, 30, Color(0.08f, 0.09f, 0.2f, 1.0f), Color(0.16f, 0.18f, 0.34f, 1.0f),
                                                         Color(0.45f, 0.47f, 0.6f, 1.0f));
  return solidPanel_;
}

const engine::ui::SpriteRef& UiSkin::Pill() {
  if (pill_) return pill_;
  // The radius of 43 nearly halves the 87-pixel shape, giving round ends; slicing at 43 leaves 88
  // - 86 = 2 pixels to stretch.
  Pixmap p(88, 88);
  p.FillRoundedRect({0.5f, 0.5f}, {87.5f, 87.5f}, 43, Color(0, 0, 0, 0.55f));
  p.FillRoundedRect({4, 4}, {84, 84}, 39, Color(0.12f, 0.12f, 0.22f, 0.7f));
  pill_ = Sliced(p, 43, "ui-pill");
  return pill_;
}

const engine::ui::SpriteRef& UiSkin::Badge() {
  if (badge_) return badge_;
  Pixmap p(64, 64);
  p.FillCircle({32, 32}, 31, Color::White());
  // Radius 26 over 31 leaves a white ring 5 pixels wide.
  p.FillCircle({32, 32}, 26, Color::Bytes(235, 45, 55));
  p.FillRoundedRect({28.5f, 26}, {35.5f, 50}, 3, Color::White());  // the "!"
  p.FillCircle({32, 17}, 4.2f, Color::White());
  auto tex = std::make_shared<engine::Texture>(p.ToImage());
  tex->name = "ui-badge";
  badge_ = engine::ui::Sprite::Create(std::move(tex));
  return badge_;
}

const engine::ui::SpriteRef& UiSkin::Icon(GameIcon icon) {
  // Every icon on one page, so that a screen of buttons (the lobby: each a panel, an icon and a
  // label) draws its icons in one batch instead of one each. Cells keep a clear margin, so that
  // filtering never reaches a neighbour; the page is painted when first shown.
  constexpr int kSize = 128, kCell = kSize + 4, kColumns = 4;
  // Rounds up, so a part-filled last row still gets space: 9 icons would need (9 + 3) / 4 = 3
  // rows.
  constexpr int kRows = static_cast<int>((kGameIconCount + kColumns - 1) / kColumns);
  // The first entry stands for the whole table, since the loop below fills every entry in one go.
  if (!icons_[0]) {
    // The painter may run after this call has returned, so it captures nothing and uses only
    // constants.
    auto page = std::make_shared<engine::Texture>(kColumns * kCell, kRows * kCell, [] {
      engine::Image out(kColumns * kCell, kRows * kCell);
      for (size_t i = 0; i < kGameIconCount; ++i) {
        const engine::Image one = GameIcons::Draw(static_cast<GameIcon>(i), kSize).ToImage();
        const int x0 = static_cast<int>(i % kColumns) * kCell + 2, y0 = static_cast<int>(i / kColumns) * kCell + 2;
        for (int y = 0; y < kSize; ++y)
          for (int x = 0; x < kSize; ++x) out.Set(x0 + x, y0 + y, one.At(x, y));
      }
      return out;
    });
    page->name = "ui-icons";
    for (size_t i = 0; i < kGameIconCount; ++i) {
      const float x0 = static_cast<float>(static_cast<int>(i % kColumns) * kCell + 2),
                  y0 = static_cast<float>(static_cast<int>(i / kColumns) * kCell + 2);
      // The cell origin must match the one used in painting: icon 5 is column 1, row 1, so both
      // start at 132 + 2 = 134.
      icons_[i] = engine::ui::Sprite::Create(page, {x0, y0, static_cast<float>(kSize), static_cast<float>(kSize)});
    }
  }
  return icons_.at(static_cast<size_t>(icon));
}
