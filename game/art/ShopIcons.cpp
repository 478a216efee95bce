/*
 * Paints each shop icon into a new Pixmap from flat shapes, where later shapes cover earlier ones,
 * so the order of the calls is part of the drawing. Coordinates lie on a 64 by 64 grid with y
 * pointing up, and u = size / 64 scales them to the wanted size. Pets and held items wrap their id
 * over six drawings, while enemies and celebrations look up their colours by the id as given.
 */
#include "game/art/ShopIcons.h"

#include <array>
#include <cmath>

#include "game/art/CelebrationStyle.h"
#include "game/art/DataTextureSkin.h"

using engine::Color;
using engine::ui::Pixmap;

namespace {

// The pets' body and accent colours, as their models wear them (PetModels).
constexpr std::array<std::array<uint8_t, 6>, 6> kPetLooks = {{
    {200, 140, 80, 250, 235, 215},   // puppy
    {150, 150, 160, 250, 190, 200},  // kitten
    {255, 215, 60, 255, 140, 30},    // chick
    {90, 220, 120, 200, 255, 210},   // slime
    {170, 185, 200, 60, 200, 255},   // robot
    {200, 60, 60, 255, 200, 60},     // dragon
}};

// Scales the colour channels and keeps alpha, so a shaded part stays as opaque as its base: a red
// of 200 at k = 0.7 becomes 140.
Color Darker(const Color& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// Draws two eyes mirrored about the middle, x = 32; u turns the other arguments from grid units
// into pixels. With apart = 8 and r = 4 the whites sit at x = 24 and 40. Both pupils shift 0.8 to
// the right, so the eyes look the same way. Call it after the head, which would otherwise cover
// them.
void Eyes(Pixmap& p, float u, float y, float apart, float r) {
  for (float s : {-1.0f, 1.0f}) {
    p.FillCircle({(32 + s * apart) * u, y * u}, r * u, Color::White());
    p.FillCircle({(32 + s * apart + 0.8f) * u, y * u}, r * 0.55f * u, Color::Bytes(20, 20, 25));
  }
}

}  // namespace

Pixmap ShopIcons::Pet(int id, int size) {
  Pixmap p(size, size);
  const float u = static_cast<float>(size) / 64.0f;
  // The remainder of a negative number is negative in C++, so 6 is added before the second
  // remainder: -1 becomes 5 (dragon) and 7 becomes 1 (kitten). The switch below uses the same
  // expression, so the colour rows and the cases must keep the same order and number.
  const auto& c = kPetLooks[static_cast<size_t>(((id % 6) + 6) % 6)];
  const Color body = Color::Bytes(c[0], c[1], c[2]), accent = Color::Bytes(c[3], c[4], c[5]);
  switch (((id % 6) + 6) % 6) {
    case 0:  // puppy: floppy ears, a muzzle
      // The ears come before the head, whose circle spans x = 12 to 52 and hides their inner
      // halves, so that they seem to hang from behind it.
      p.FillEllipse({14 * u, 36 * u}, {7 * u, 14 * u}, Darker(body, 0.7f));
      p.FillEllipse({50 * u, 36 * u}, {7 * u, 14 * u}, Darker(body, 0.7f));
      p.FillCircle({32 * u, 34 * u}, 20 * u, body);
      p.FillEllipse({32 * u, 24 * u}, {10 * u, 7 * u}, accent);
      p.FillCircle({32 * u, 27 * u}, 3 * u, Color::Bytes(30, 20, 20));
      Eyes(p, u, 38, 8, 4);
      break;
    case 1:  // kitten: pointed ears, whiskers
      p.FillPolygon({{14 * u, 40 * u}, {16 * u, 60 * u}, {28 * u, 50 * u}}, body);
      p.FillPolygon({{50 * u, 40 * u}, {48 * u, 60 * u}, {36 * u, 50 * u}}, body);
      // Smaller accent triangles inside the outer ones make the inner ears. The head, drawn next,
      // reaches y = 53 and covers the bases of both, leaving the tips up to y = 60.
      p.FillPolygon({{18 * u, 44 * u}, {19 * u, 55 * u}, {26 * u, 49 * u}}, accent);
      p.FillPolygon({{46 * u, 44 * u}, {45 * u, 55 * u}, {38 * u, 49 * u}}, accent);
      p.FillCircle({32 * u, 34 * u}, 19 * u, body);
      p.FillCircle({32 * u, 27 * u}, 2.5f * u, accent);
      // The sign s mirrors the whiskers: on the left they run from x = 26 to 14, on the right from
      // 38 to 50.
      for (float s : {-1.0f, 1.0f}) {
        p.Line({(32 + s * 6) * u, 26 * u}, {(32 + s * 18) * u, 28 * u}, 1.2f * u, Color::White());
        p.Line({(32 + s * 6) * u, 24 * u}, {(32 + s * 18) * u, 21 * u}, 1.2f * u, Color::White());
      }
      Eyes(p, u, 37, 8, 4);
      break;
    case 2:  // chick: round, a beak, a tuft
      p.FillPolygon({{30 * u, 52 * u}, {34 * u, 62 * u}, {37 * u, 52 * u}}, body);
      p.FillCircle({32 * u, 32 * u}, 21 * u, body);
      p.FillEllipse({16 * u, 28 * u}, {5 * u, 9 * u}, Darker(body, 0.85f));
      p.FillEllipse({48 * u, 28 * u}, {5 * u, 9 * u}, Darker(body, 0.85f));
      p.FillPolygon({{26 * u, 30 * u}, {38 * u, 30 * u}, {32 * u, 22 * u}}, accent);
      Eyes(p, u, 38, 7, 3.5f);
      break;
    case 3:  // slime: a drop with a shine
      // Three overlapping shapes in one colour merge into the drop. The tip's base at y = 46 is 16
      // wide and lies inside the circle, which is about 21 wide there, so no corner sticks out.
      p.FillEllipse({32 * u, 24 * u}, {24 * u, 16 * u}, body);
      p.FillCircle({32 * u, 34 * u}, 16 * u, body);
      p.FillPolygon({{24 * u, 46 * u}, {32 * u, 60 * u}, {40 * u, 46 * u}}, body);
      p.FillEllipse({22 * u, 40 * u}, {4 * u, 6 * u}, accent);
      Eyes(p, u, 30, 8, 4);
      break;
    case 4:  // robot: a boxy head, an antenna, a screen for eyes
      p.Line({32 * u, 48 * u}, {32 * u, 58 * u}, 2 * u, Darker(body, 0.6f));
      p.FillCircle({32 * u, 59 * u}, 3.5f * u, accent);
      p.FillRoundedRect({12 * u, 12 * u}, {52 * u, 48 * u}, 6 * u, body);
      // This dark screen must follow the head and precede the two accent circles, which stand in
      // for the Eyes call that the other pets use.
      p.FillRoundedRect({17 * u, 24 * u}, {47 * u, 42 * u}, 4 * u, Color::Bytes(30, 40, 60));
      p.FillCircle({25 * u, 33 * u}, 4 * u, accent);
      p.FillCircle({39 * u, 33 * u}, 4 * u, accent);
      p.FillRoundedRect({24 * u, 15 * u}, {40 * u, 19 * u}, 2 * u, Darker(body, 0.6f));
      break;
    default:  // dragon: horns, wings, a snout
      // The wrapped id is 0 to 5, so the default case is reached by 5 alone. The head comes after
      // the horns and hides their bases.
      p.FillPolygon({{10 * u, 40 * u}, {2 * u, 58 * u}, {20 * u, 50 * u}}, accent);
      p.FillPolygon({{54 * u, 40 * u}, {62 * u, 58 * u}, {44 * u, 50 * u}}, accent);
      p.FillPolygon({{22 * u, 48 * u}, {20 * u, 60 * u}, {28 * u, 52 * u}}, Color::Bytes(250, 240, 220));
      p.FillPolygon({{42 * u, 48 * u}, {44 * u, 60 * u}, {36 * u, 52 * u}}, Color::Bytes(250, 240, 220));
      p.FillCircle({32 * u, 36 * u}, 18 * u, body);
      p.FillEllipse({32 * u, 24 * u}, {12 * u, 8 * u}, Darker(body, 0.8f));
      p.FillCircle({27 * u, 25 * u}, 1.5f * u, Color::Bytes(40, 10, 10));
      p.FillCircle({37 * u, 25 * u}, 1.5f * u, Color::Bytes(40, 10, 10));
      Eyes(p, u, 40, 7, 3.5f);
      break;
  }
  return p;
}

Pixmap ShopIcons::EnemyLook(int id, int size) {
  Pixmap p(size, size);
  const float u = static_cast<float>(size) / 64.0f;
  const Color body = DataTextureSkin::SkinBody(id), trim = DataTextureSkin::SkinTrim(id);
  const Color face = Color::Bytes(240, 195, 160);
  // The enemy as it stands on the road: a body in the skin's colour, its belt and face band.
  p.FillRoundedRect({18 * u, 2 * u}, {30 * u, 20 * u}, 3 * u, Darker(body, 0.8f));
  p.FillRoundedRect({34 * u, 2 * u}, {46 * u, 20 * u}, 3 * u, Darker(body, 0.8f));
  // The torso starts at y = 16 and the legs end at 20, so it covers their tops and leaves no gap.
  // The belt goes over it.
  p.FillRoundedRect({16 * u, 16 * u}, {48 * u, 42 * u}, 6 * u, body);
  p.FillRoundedRect({16 * u, 22 * u}, {48 * u, 26 * u}, 1 * u, trim);
  p.FillRoundedRect({8 * u, 22 * u}, {16 * u, 40 * u}, 4 * u, body);
  p.FillRoundedRect({48 * u, 22 * u}, {56 * u, 40 * u}, 4 * u, body);
  // The hands are centred just below the arms' lower ends, at y = 21 against 22, and so cover
  // them.
  p.FillCircle({12 * u, 21 * u}, 4 * u, face);
  p.FillCircle({52 * u, 21 * u}, 4 * u, face);
  p.FillCircle({32 * u, 51 * u}, 11 * u, face);
  // The band is 22 wide, the same as the head's diameter, and the eyes are drawn on top of it.
  p.FillRoundedRect({21 * u, 49 * u}, {43 * u, 55 * u}, 2 * u, trim);
  p.FillCircle({28 * u, 52 * u}, 1.6f * u, Color::Bytes(20, 20, 25));
  p.FillCircle({36 * u, 52 * u}, 1.6f * u, Color::Bytes(20, 20, 25));
  // The id is compared without wrapping, so 6 gets no hat. The ellipse spans y = 54 to 64, just up
  // to the icon's top edge.
  if (id == 0) p.FillEllipse({32 * u, 59 * u}, {12 * u, 5 * u}, Color::Bytes(250, 200, 40));  // the worker's hard hat
  return p;
}

Pixmap ShopIcons::HeldItem(int id, int size) {
  Pixmap p(size, size);
  const float u = static_cast<float>(size) / 64.0f;
  // The id wraps as in Pet, so -1 gives the balloon and 6 the sword again.
  switch (((id % 6) + 6) % 6) {
    case 0:  // sword
      p.Line({14 * u, 10 * u}, {50 * u, 54 * u}, 6 * u, Color::Bytes(210, 215, 225));
      p.Line({12 * u, 26 * u}, {28 * u, 12 * u}, 5 * u, Color::Bytes(230, 180, 50));
      p.Line({8 * u, 6 * u}, {16 * u, 14 * u}, 5 * u, Color::Bytes(130, 85, 45));
      break;
    case 1:  // lollipop
      p.Line({32 * u, 4 * u}, {32 * u, 34 * u}, 4 * u, Color::Bytes(250, 250, 250));
      // The stick runs on to y = 34, inside the candy that starts at 25, so the circle hides its
      // end.
      p.FillCircle({32 * u, 42 * u}, 17 * u, Color::Bytes(255, 105, 180));
      p.Ring({32 * u, 42 * u}, 10 * u, 3 * u, Color::Bytes(255, 220, 240));
      break;
    case 2:  // shield
      p.FillCircle({32 * u, 32 * u}, 26 * u, Color::Bytes(50, 90, 200));
      p.Ring({32 * u, 32 * u}, 24 * u, 3 * u, Color::Bytes(240, 200, 60));
      p.FillCircle({32 * u, 32 * u}, 8 * u, Color::Bytes(240, 200, 60));
      break;
    case 3:  // hammer
      p.Line({32 * u, 4 * u}, {32 * u, 44 * u}, 6 * u, Color::Bytes(130, 85, 45));
      p.FillRoundedRect({14 * u, 40 * u}, {50 * u, 58 * u}, 3 * u, Color::Bytes(120, 125, 135));
      break;
    case 4:  // wand
      p.Line({16 * u, 6 * u}, {36 * u, 38 * u}, 4 * u, Color::Bytes(30, 30, 35));
      p.FillPolygon(Pixmap::StarPoints({40 * u, 44 * u}, 17 * u, 7 * u, 5), Color::Bytes(255, 230, 60));
      break;
    default:  // balloon
      // The string ends at y = 26, two units inside the balloon, so the two stay joined.
      p.Line({32 * u, 2 * u}, {32 * u, 26 * u}, 1.5f * u, Color::Bytes(240, 240, 240));
      p.FillEllipse({32 * u, 42 * u}, {15 * u, 18 * u}, Color::Bytes(230, 40, 50));
      p.FillEllipse({26 * u, 48 * u}, {3 * u, 5 * u}, Color::Bytes(255, 160, 160));
      break;
  }
  return p;
}

Pixmap ShopIcons::Celebration(int id, int size) {
  Pixmap p(size, size);
  const float u = static_cast<float>(size) / 64.0f;
  const CelebrationStyle& s = CelebrationStyle::ForSkill(id);
  // A burst of the style's pieces around a popper.
  for (int i = 0; i < 10; ++i) {
    // The angles run evenly from 0.35 to 2.75 radians, about 20 to 158 degrees, which opens the
    // fan upwards.
    const float a = 0.35f + 2.4f * static_cast<float>(i) / 9.0f;
    // The distance cycles through 18, 26 and 34, so the pieces scatter instead of forming one arc.
    // The highest, i = 5, is centred near y = 58, and a star's radius of 5 still keeps it below
    // 64.
    const float r = 18.0f + 8.0f * static_cast<float>(i % 3);
    const engine::Vector2 at{(32 + r * std::cos(a)) * u, (24 + r * std::sin(a)) * u};
    // The colours repeat when there are fewer than ten: with four, piece 5 takes colour 1. The
    // style needs at least one, for this remainder and for the popper's colours[0].
    const Color& c = s.colours[static_cast<size_t>(i) % s.colours.size()];
    if (s.stars)
      p.FillPolygon(Pixmap::StarPoints(at, 5 * u, 2.2f * u, 5), c);
    else
      p.FillRoundedRect(at - engine::Vector2(2.5f * u, 2.5f * u), at + engine::Vector2(2.5f * u, 2.5f * u), 1 * u, c);
  }
  // The popper comes after the burst so that it covers pieces near its mouth, and the white
  // ellipse on its top edge shows the opening.
  p.FillPolygon({{24 * u, 4 * u}, {40 * u, 4 * u}, {36 * u, 26 * u}, {28 * u, 26 * u}}, s.colours[0]);
  p.FillEllipse({32 * u, 26 * u}, {5 * u, 2 * u}, Color::White());
  return p;
}
