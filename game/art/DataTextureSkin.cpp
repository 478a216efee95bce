#include "game/art/DataTextureSkin.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace {

using engine::Color;

// Deterministic value noise so that every run paints the same pixels.
float Hash(int x, int y, int seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + static_cast<uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

Color Mix(const Color& a, const Color& b, float t) { return engine::Lerp(a, b, std::clamp(t, 0.0f, 1.0f)); }
Color Shade(const Color& c, float k) {
  return {std::clamp(c.r * k, 0.0f, 1.0f), std::clamp(c.g * k, 0.0f, 1.0f), std::clamp(c.b * k, 0.0f, 1.0f), c.a};
}

constexpr int kRoad = 128;

std::shared_ptr<engine::Texture> Paint(int w, int h, const auto& fn) {
  auto t = std::make_shared<engine::Texture>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) t->SetPixel(x, y, fn(x, y));
  t->wrapMode = engine::WrapMode::Repeat;
  t->Apply();
  return t;
}

// Factory floor: concrete plates with seams, yellow-and-black hazard bands along both edges.
std::shared_ptr<engine::Texture> FactoryRoad(int variant) {
  const Color base[] = {{0.55f, 0.56f, 0.58f}, {0.47f, 0.49f, 0.50f}, {0.60f, 0.57f, 0.52f}};
  return Paint(kRoad, kRoad, [&](int x, int y) {
    float edge = std::min(x, kRoad - 1 - x) / static_cast<float>(kRoad);
    if (edge < 0.08f) return ((x + y) / 8) % 2 ? Color(0.95f, 0.78f, 0.05f) : Color(0.12f, 0.12f, 0.12f);
    if (edge < 0.1f) return Color(0.2f, 0.2f, 0.22f);
    Color c = Shade(base[variant], 0.95f + 0.08f * Hash(x / 4, y / 4, variant));
    if (y % 64 < 2 || (x - 13) % 51 < 2) c = Shade(c, 0.7f);                                            // plate seams
    if (variant == 1 && ((x / 4 + y / 4) % 2 == 0) && edge > 0.15f && edge < 0.2f) c = Shade(c, 0.8f);  // tread plate strip
    if (variant == 2 && Hash(x / 6, y / 6, 7) > 0.93f) c = Mix(c, Color(0.35f, 0.25f, 0.15f), 0.6f);    // oil stains
    return c;
  });
}

// City street: dark asphalt, kerbs and white edge lines; variant 0 a dashed centre line,
// variant 1 four lanes with a double centre line, variant 2 a solid yellow centre line.
std::shared_ptr<engine::Texture> CityRoad(int variant) {
  const Color base[] = {{0.22f, 0.23f, 0.25f}, {0.30f, 0.30f, 0.32f}, {0.19f, 0.20f, 0.24f}};
  return Paint(kRoad, kRoad, [&](int x, int y) {
    float n = Hash(x, y, 11 + variant);
    Color c = Shade(base[variant], 0.85f + 0.3f * n);
    int edge = std::min(x, kRoad - 1 - x);
    if (edge < 6) return Color(0.75f, 0.74f, 0.70f);  // kerb
    if (edge >= 9 && edge < 12) return Color(0.95f, 0.95f, 0.95f);
    int centre = std::abs(x - kRoad / 2);
    const Color white{0.95f, 0.95f, 0.95f};
    switch (variant) {
      case 0:
        if (centre < 2 && (y % 32) < 18) return white;
        break;
      case 1:
        if (centre >= 1 && centre < 3) return white;
        if (std::abs(centre - kRoad / 4 + 5) < 2 && (y % 32) < 14) return white;
        break;
      default:
        if (centre < 3) return Color(0.95f, 0.8f, 0.1f);
        break;
    }
    return c;
  });
}

// Halloween lane: rounded cobbles in dusky purple with glowing orange cracks or moss.
std::shared_ptr<engine::Texture> HalloweenRoad(int variant) {
  const Color stone[] = {{0.36f, 0.28f, 0.42f}, {0.30f, 0.30f, 0.33f}, {0.42f, 0.30f, 0.26f}};
  const Color gap[] = {{0.95f, 0.45f, 0.05f}, {0.25f, 0.45f, 0.15f}, {0.55f, 0.15f, 0.45f}};
  return Paint(kRoad, kRoad, [&](int x, int y) {
    int cell = 16;
    int row = y / cell;
    int sx = x + (row % 2) * cell / 2;
    float fx = static_cast<float>(sx % cell) / cell - 0.5f, fy = static_cast<float>(y % cell) / cell - 0.5f;
    float d = std::sqrt(fx * fx + fy * fy);
    int edge = std::min(x, kRoad - 1 - x);
    if (edge < 5) return Color(0.15f, 0.1f, 0.18f);
    if (d > 0.46f) return Mix(gap[variant], Color(0.1f, 0.05f, 0.1f), Hash(sx / cell, row, 3) * 0.7f);
    return Shade(stone[variant], 0.75f + 0.45f * Hash(sx / cell, row, 5 + variant) - d * 0.4f);
  });
}

std::shared_ptr<engine::Material> MakeRoadMaterial(std::shared_ptr<engine::Texture> tex, const std::string& name) {
  auto m = std::make_shared<engine::Material>(engine::ShaderKind::Lit, Color::White());
  m->name = name;
  m->SetMainTexture(std::move(tex));
  m->SetMainTextureScale({1.0f, 2.0f});  // two texture repeats per unit of road length
  return m;
}

// A panorama multiplied over the sky gradient, dark silhouettes near the horizon (v = 0.5).
// Open sky is kSkyBase and the material's exposure is its inverse, so open sky shows the
// gradient as it is and brighter texels (moon, stars, lit windows) glow above it. Longitude
// runs along u, so "_Rotation" turns the skyline.
constexpr float kSkyBase = 0.6f;
std::shared_ptr<engine::Texture> Skyline(TypeMap map) {
  const int w = 512, h = 256;
  return Paint(w, h, [&](int x, int y) {
    float v = static_cast<float>(y) / h;  // 0.5: horizon
    float u = static_cast<float>(x) / w;
    const Color open{kSkyBase, kSkyBase, kSkyBase};
    if (v < 0.5f) return open;
    float above = v - 0.5f;
    switch (map) {
      case TypeMap::FACTORY: {
        // Sheds with saw-tooth roofs and tall chimneys with smoke.
        float roof = 0.03f + 0.015f * std::fmod(u * 40.0f, 1.0f);
        int block = x / 23;
        if (Hash(block, 0, 1) > 0.5f) roof += 0.02f;
        bool chimney = (x % 61) < 4 && Hash(x / 61, 1, 2) > 0.35f && above < 0.11f;
        if (above < roof || chimney) return Color(0.28f, 0.24f, 0.22f);
        float smoke = Hash(x / 9, y / 9, 3);
        if ((x % 61) < 14 && above > 0.11f && above < 0.2f && smoke > 0.45f && Hash(x / 61, 1, 2) > 0.35f) return Color(0.5f, 0.48f, 0.46f);
        return open;
      }
      case TypeMap::CITY: {
        // Towers of varied height, a lighter face on each (single texels are too coarse for
        // windows at this size: the panorama spans the whole circle).
        int block = x / 14;
        float top = 0.02f + 0.06f * Hash(block, 0, 9) * Hash(block, 1, 9);
        if (above < top) return (x % 14) < 5 ? Color(0.42f, 0.48f, 0.58f) : Color(0.33f, 0.38f, 0.48f);
        return open;
      }
      case TypeMap::HALLOWEEN: {
        // A low moon ahead, hills with bare trees. One unit of u is twice the angle of one of v.
        float mu = (u - 0.5f) * 2.0f, mv = above - 0.024f;
        float moon = std::clamp((0.013f - std::sqrt(mu * mu + mv * mv)) / 0.004f, 0.0f, 1.0f);  // soft rim
        if (moon > 0.0f) return Mix(open, Color::White(), moon);
        float hill = 0.03f + 0.02f * std::sin(u * 25.0f) + 0.01f * std::sin(u * 71.0f);
        bool tree = (x % 47) < 2 && above < hill + 0.07f;
        bool branch = (x % 47) < 9 && std::abs(above - hill - 0.05f + 0.004f * (x % 47)) < 0.003f;
        if (above < hill || tree || branch) return Color(0.08f, 0.05f, 0.1f);
        if (above > 0.1f && Hash(x, y, 8) > 0.996f) return Color::White();  // stars
        return open;
      }
    }
    return open;
  });
}

std::shared_ptr<engine::Material> MakeSky(TypeMap map) {
  std::shared_ptr<engine::Material> m;
  switch (map) {
    case TypeMap::FACTORY: m = engine::Material::Sky({0.55f, 0.62f, 0.70f}, {0.93f, 0.80f, 0.62f}, {0.35f, 0.32f, 0.30f}); break;
    case TypeMap::CITY: m = engine::Material::Sky({0.25f, 0.55f, 0.95f}, {0.80f, 0.90f, 1.0f}, {0.40f, 0.45f, 0.50f}); break;
    case TypeMap::HALLOWEEN: m = engine::Material::Sky({0.06f, 0.03f, 0.15f}, {0.55f, 0.22f, 0.12f}, {0.05f, 0.03f, 0.06f}); break;
  }
  m->name = "Sky_" + std::to_string(static_cast<int>(map));
  m->SetMainTexture(Skyline(map));
  m->SetFloat("_Exposure", 1.0f / kSkyBase);
  return m;
}

}  // namespace

// Enemy skins: a body colour with a belt and a face band, one look per skin.
namespace {
const Color kBody[] = {{0.95f, 0.6f, 0.1f},  {0.2f, 0.5f, 0.95f},  {0.95f, 0.55f, 0.75f}, {0.95f, 0.5f, 0.1f},
                       {0.75f, 0.05f, 0.1f}, {0.1f, 0.1f, 0.12f},  {0.45f, 0.4f, 0.3f},   {0.15f, 0.15f, 0.2f},
                       {0.2f, 0.2f, 0.25f},  {0.85f, 0.1f, 0.15f}, {0.75f, 0.1f, 0.05f},  {0.15f, 0.25f, 0.65f},
                       {0.1f, 0.15f, 0.4f},  {0.5f, 0.3f, 0.6f},   {0.05f, 0.05f, 0.05f}, {0.45f, 0.6f, 0.35f}};
const Color kTrim[] = {{0.3f, 0.3f, 0.35f},  {0.95f, 0.95f, 0.95f}, {0.95f, 0.95f, 0.95f}, {0.1f, 0.2f, 0.7f},
                       {0.1f, 0.1f, 0.1f},   {0.95f, 0.95f, 0.95f}, {0.9f, 0.9f, 0.85f},   {0.7f, 0.1f, 0.1f},
                       {0.95f, 0.85f, 0.1f}, {0.1f, 0.2f, 0.8f},    {0.95f, 0.75f, 0.1f},  {0.9f, 0.9f, 0.9f},
                       {0.9f, 0.8f, 0.2f},   {0.9f, 0.9f, 0.9f},    {0.95f, 0.95f, 0.95f}, {0.4f, 0.15f, 0.1f}};
}  // namespace

Color DataTextureSkin::SkinBody(int id) { return kBody[((id % 16) + 16) % 16]; }
Color DataTextureSkin::SkinTrim(int id) { return kTrim[((id % 16) + 16) % 16]; }

std::shared_ptr<engine::Texture> DataTextureSkin::PaintSkin(int id) {
  const int n = 32;
  Color body = SkinBody(id), trim = SkinTrim(id);
  return Paint(n, n, [&](int, int y) {
    if (y > 20 && y < 26) return trim;  // face band
    if (y > 10 && y < 13) return trim;  // belt
    return body;
  });
}

std::shared_ptr<DataTextureSkin> DataTextureSkin::Create() {
  auto d = std::make_shared<DataTextureSkin>();
  for (int s = 0; s <= static_cast<int>(TypeSkinEnemy::SKIN_ZOMBIE); ++s) {
    auto tex = PaintSkin(s);
    tex->name = "SkinEnemy_" + std::to_string(s);
    d->dictTextureSkinEnemy[static_cast<TypeSkinEnemy>(s)] = tex;
  }
  for (TypeMap map : {TypeMap::FACTORY, TypeMap::CITY, TypeMap::HALLOWEEN}) {
    auto& roads = d->dictMatRoad[map];
    for (int v = 0; v < kRoadVariants; ++v) {
      std::shared_ptr<engine::Texture> tex = map == TypeMap::FACTORY ? FactoryRoad(v) : map == TypeMap::CITY ? CityRoad(v) : HalloweenRoad(v);
      roads[static_cast<size_t>(v)] = MakeRoadMaterial(std::move(tex), "Road_" + std::to_string(static_cast<int>(map)) + "_" + std::to_string(v));
    }
    d->dicMatSkybox[map] = MakeSky(map);
  }
  return d;
}

std::shared_ptr<engine::Material> DataTextureSkin::RoadMaterial(TypeMap map, int variant) const {
  auto it = dictMatRoad.find(map);
  if (it == dictMatRoad.end() || variant < 0 || variant >= kRoadVariants) return nullptr;
  return it->second[static_cast<size_t>(variant)];
}

std::shared_ptr<engine::Material> DataTextureSkin::SkyMaterial(TypeMap map) const {
  auto it = dicMatSkybox.find(map);
  return it == dicMatSkybox.end() ? nullptr : it->second;
}

std::shared_ptr<engine::Texture> DataTextureSkin::SkinTexture(TypeSkinEnemy skin) const {
  auto it = dictTextureSkinEnemy.find(skin);
  return it == dictTextureSkinEnemy.end() ? nullptr : it->second;
}
