/*
 * Paints each icon from a few filled shapes laid out on a 64 by 64 grid whose y axis points up.
 * Draw turns the pixel size into the scale u and passes it to one helper per icon, which
 * multiplies its grid coordinates by it. Later shapes cover earlier ones, so the order of calls
 * within a helper is part of the picture: outlines and hidden parts come first. Sprite wraps the
 * same drawing for deferred use.
 */
#include "game/art/GameIcons.h"

#include <cmath>
#include <string>

#include "engine/render/Texture.h"
#include "engine/ui/SpriteFactory.h"

using engine::Color;
using engine::Vector2;
using engine::ui::Pixmap;
namespace math = engine::math;

namespace {

Color Mul(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
// Factors above 1 brighten and stop at full intensity; alpha is left as it is.
Color Shade(const Color& c, float k) { return {math::Clamp01(c.r * k), math::Clamp01(c.g * k), math::Clamp01(c.b * k), c.a}; }

void DrawCoin(Pixmap& p, float u) {
  Vector2 o{32 * u, 32 * u};
  // Radius 30 under radius 27 leaves a darker rim 3 units wide.
  p.FillCircle(o, 30 * u, Color::Bytes(196, 120, 18));
  p.FillCircle(o, 27 * u, Color::Bytes(255, 196, 40));
  p.Ring(o, 21 * u, 2.5f * u, Color::Bytes(214, 146, 22));
  p.FillPolygon(Pixmap::StarPoints(o, 13 * u, 5.5f * u, 5), Color::Bytes(255, 236, 140));
  p.FillEllipse({22 * u, 44 * u}, {6 * u, 3.5f * u}, Color(1, 1, 1, 0.55f));
}

void DrawKey(Pixmap& p, float u) {
  Color gold = Color::Bytes(255, 200, 50), dark = Color::Bytes(190, 130, 20);
  // Bow and shaft are each drawn twice, wide in the dark colour and then narrower in gold, so the
  // dark colour stays visible as an outline.
  p.Ring({20 * u, 42 * u}, 11 * u, 7 * u, dark);
  p.Ring({20 * u, 42 * u}, 11 * u, 4.5f * u, gold);
  p.Line({28 * u, 34 * u}, {54 * u, 8 * u}, 8 * u, dark);
  p.Line({28 * u, 34 * u}, {54 * u, 8 * u}, 5 * u, gold);
  // Both teeth start on the shaft's centre line, where x + y = 62 (46 + 16 and 40 + 22), and run
  // at right angles to it.
  p.Line({46 * u, 16 * u}, {52 * u, 22 * u}, 5 * u, gold);
  p.Line({40 * u, 22 * u}, {45 * u, 27 * u}, 5 * u, gold);
}

void DrawLock(Pixmap& p, float u) {
  Color body = Color::Bytes(250, 190, 40), rim = Color::Bytes(180, 120, 20), steel = Color::Bytes(170, 176, 190);
  // The shackle is a full ring centred on the body's top edge (y = 38); the body drawn next hides
  // its lower half.
  p.Ring({32 * u, 38 * u}, 13 * u, 6 * u, steel);
  p.FillRoundedRect({10 * u, 4 * u}, {54 * u, 38 * u}, 6 * u, rim);
  // The inner plate is inset by 2.5 units on each side, which leaves the rim visible.
  p.FillRoundedRect({12.5f * u, 6.5f * u}, {51.5f * u, 35.5f * u}, 4.5f * u, body);
  p.FillCircle({32 * u, 24 * u}, 5 * u, Color::Bytes(70, 40, 10));
  p.FillPolygon({{29 * u, 22 * u}, {35 * u, 22 * u}, {36.5f * u, 12 * u}, {27.5f * u, 12 * u}}, Color::Bytes(70, 40, 10));
}

void DrawGift(Pixmap& p, float u) {
  Color box = Color::Bytes(230, 60, 80), lid = Color::Bytes(245, 90, 110), ribbon = Color::Bytes(255, 215, 70);
  p.FillRoundedRect({9 * u, 4 * u}, {55 * u, 36 * u}, 3 * u, box);
  // The lid overhangs the box by 4 units left and right and overlaps its top by 2, so no gap shows
  // between them.
  p.FillRoundedRect({5 * u, 34 * u}, {59 * u, 46 * u}, 3 * u, lid);
  p.FillRoundedRect({28 * u, 4 * u}, {36 * u, 46 * u}, 1 * u, ribbon);
  p.FillEllipse({22 * u, 51 * u}, {9 * u, 6 * u}, ribbon);
  p.FillEllipse({42 * u, 51 * u}, {9 * u, 6 * u}, ribbon);
  // Smaller ellipses in the lid's colour make the two bow loops look open.
  p.FillEllipse({22 * u, 51 * u}, {4 * u, 2.5f * u}, lid);
  p.FillEllipse({42 * u, 51 * u}, {4 * u, 2.5f * u}, lid);
  p.FillCircle({32 * u, 49 * u}, 4.5f * u, Shade(ribbon, 0.9f));
}

void DrawMonsterFace(Pixmap& p, float u, const Color& tint) {
  // White stands for "no tint", so an exactly white body can't be asked for; any other colour
  // replaces the green.
  Color body = tint == Color::White() ? Color::Bytes(120, 200, 80) : tint;
  // The horns come before the head, which then covers their bases.
  p.FillPolygon({{12 * u, 44 * u}, {8 * u, 60 * u}, {22 * u, 50 * u}}, Shade(body, 0.7f));
  p.FillPolygon({{52 * u, 44 * u}, {56 * u, 60 * u}, {42 * u, 50 * u}}, Shade(body, 0.7f));
  p.FillEllipse({32 * u, 30 * u}, {27 * u, 25 * u}, Shade(body, 0.75f));
  p.FillEllipse({32 * u, 31 * u}, {25 * u, 23 * u}, body);
  for (float x : {22.0f, 42.0f}) {
    p.FillCircle({x * u, 36 * u}, 7.5f * u, Color::White());
    // The pupils sit 1.5 units right of and 1 below the eye centres, so both eyes look the same
    // way.
    p.FillCircle({(x + 1.5f) * u, 35 * u}, 3.5f * u, Color::Bytes(30, 20, 40));
  }
  p.FillRoundedRect({20 * u, 14 * u}, {44 * u, 22 * u}, 4 * u, Color::Bytes(80, 20, 40));
  // The fangs hang from the mouth's upper edge (y = 22) down to 18.
  p.FillPolygon({{24 * u, 22 * u}, {28 * u, 22 * u}, {26 * u, 18 * u}}, Color::White());
  p.FillPolygon({{36 * u, 22 * u}, {40 * u, 22 * u}, {38 * u, 18 * u}}, Color::White());
}

void DrawHat(Pixmap& p, float u, const Color& tint) {
  Color felt = tint == Color::White() ? Color::Bytes(70, 60, 140) : tint;
  // The brim goes first so that the crown stands in front of its far side.
  p.FillEllipse({32 * u, 16 * u}, {29 * u, 8 * u}, Shade(felt, 0.7f));
  p.FillRoundedRect({16 * u, 16 * u}, {48 * u, 54 * u}, 5 * u, felt);
  p.FillRoundedRect({16 * u, 18 * u}, {48 * u, 26 * u}, 1 * u, Color::Bytes(240, 80, 80));
  p.FillEllipse({32 * u, 54 * u}, {16 * u, 3 * u}, Shade(felt, 1.2f));
}

void DrawPaw(Pixmap& p, float u) {
  Color pad = Color::Bytes(240, 140, 170);
  p.FillEllipse({32 * u, 20 * u}, {15 * u, 12 * u}, pad);
  // These points are in plain grid units; the loop scales them by u.
  const Vector2 toes[4] = {{13, 35}, {24, 47}, {40, 47}, {51, 35}};
  for (Vector2 t : toes) p.FillEllipse(t * u, {6.5f * u, 8 * u}, pad);
}

void DrawStar(Pixmap& p, float u, const Color& tint) {
  Color c = tint == Color::White() ? Color::Bytes(255, 210, 50) : tint;
  Vector2 o{32 * u, 30 * u};
  // The larger, darker star remains visible as a border around the second one.
  p.FillPolygon(Pixmap::StarPoints(o, 30 * u, 13 * u, 5), Shade(c, 0.75f));
  p.FillPolygon(Pixmap::StarPoints(o, 26 * u, 11 * u, 5), c);
}

void DrawVideo(Pixmap& p, float u) {
  p.FillRoundedRect({4 * u, 12 * u}, {60 * u, 52 * u}, 9 * u, Color::Bytes(60, 190, 90));
  p.FillPolygon({{25 * u, 21 * u}, {25 * u, 43 * u}, {44 * u, 32 * u}}, Color::White());
}

void DrawLightning(Pixmap& p, float u) {
  p.FillPolygon({{36 * u, 62 * u}, {14 * u, 28 * u}, {30 * u, 28 * u}, {24 * u, 2 * u}, {50 * u, 38 * u}, {34 * u, 38 * u}},
                Color::Bytes(255, 220, 40));
}

// A map folded in three with a red pin on it.
void DrawMap(Pixmap& p, float u) {
  // Top and bottom edges step by the same 6 units at each fold, so the panels keep their height
  // and look creased.
  const Vector2 top[4] = {{6 * u, 50 * u}, {23 * u, 56 * u}, {41 * u, 50 * u}, {58 * u, 56 * u}};
  const Vector2 bottom[4] = {{6 * u, 8 * u}, {23 * u, 14 * u}, {41 * u, 8 * u}, {58 * u, 14 * u}};
  for (int i = 0; i < 3; ++i)
    p.FillPolygon({top[i], top[i + 1], bottom[i + 1], bottom[i]}, i % 2 ? Color::Bytes(214, 196, 150) : Color::Bytes(245, 234, 200));
  // The pin's point is at (38, 20); the round head drawn next covers the triangle's flat top.
  p.FillPolygon({{30 * u, 38 * u}, {46 * u, 38 * u}, {38 * u, 20 * u}}, Color::Bytes(200, 40, 40));
  p.FillCircle({38 * u, 40 * u}, 9 * u, Color::Bytes(235, 60, 55));
  p.FillCircle({38 * u, 40 * u}, 3.5f * u, Color::Bytes(255, 235, 235));
}

// No connection: a grey cloud struck through by a red bar.
void DrawNoNetwork(Pixmap& p, float u) {
  const Color cloud = Color::Bytes(170, 182, 205), rim = Color::Bytes(110, 122, 150);
  // The whole cloud is painted in the rim colour, grown by g, and then again at its true size.
  // Outlining shape by shape would leave rim lines inside the cloud. The pass is told by its
  // colour, so rim and cloud must differ.
  for (const Color& c : {rim, cloud}) {
    const float g = c == rim ? 2.5f * u : 0.0f;
    p.FillCircle({19 * u, 30 * u}, 13 * u + g, c);
    p.FillCircle({35 * u, 40 * u}, 17 * u + g, c);
    p.FillCircle({49 * u, 28 * u}, 11 * u + g, c);
    p.FillRoundedRect({6 * u - g, 12 * u - g}, {60 * u + g, 30 * u}, 8 * u, c);
  }
  // The wider white bar keeps a light margin between the red bar and the cloud.
  p.Line({8 * u, 6 * u}, {56 * u, 58 * u}, 10 * u, Color::White());
  p.Line({8 * u, 6 * u}, {56 * u, 58 * u}, 6.5f * u, Color::Bytes(225, 50, 50));
}

}  // namespace

Pixmap GameIcons::Draw(GameIcon icon, int size, const Color& tint) {
  Pixmap p(size, size);
  // One grid unit in pixels: size 128 gives 2, size 32 gives 0.5. The division is done in float so
  // that sizes below 64 don't become 0.
  const float u = static_cast<float>(size) / 64.0f;
  switch (icon) {
    case GameIcon::Coin: DrawCoin(p, u); break;
    case GameIcon::Key: DrawKey(p, u); break;
    case GameIcon::Lock: DrawLock(p, u); break;
    case GameIcon::Gift: DrawGift(p, u); break;
    case GameIcon::MonsterFace: DrawMonsterFace(p, u, tint); break;
    case GameIcon::Hat: DrawHat(p, u, tint); break;
    case GameIcon::PetPaw: DrawPaw(p, u); break;
    case GameIcon::Star: DrawStar(p, u, tint); break;
    case GameIcon::Video: DrawVideo(p, u); break;
    case GameIcon::Lightning: DrawLightning(p, u); break;
    // Multiplying white by the tint gives the tint itself, alpha included; radius 31 leaves a
    // margin of one unit.
    case GameIcon::Circle: p.FillCircle({32 * u, 32 * u}, 31 * u, Mul(Color::White(), tint)); break;
    case GameIcon::Map: DrawMap(p, u); break;
    case GameIcon::NoNetwork: DrawNoNetwork(p, u); break;
  }
  return p;
}

engine::ui::SpriteRef GameIcons::Sprite(GameIcon icon, int size, const Color& tint) {
  // The lambda captures by value because it may run after this call has returned, when the object
  // tint refers to, often a temporary, is gone.
  return engine::ui::SpriteFactory::FromDrawing(size, size, [=] { return Draw(icon, size, tint); }, "icon" + std::to_string(static_cast<int>(icon)));
}
