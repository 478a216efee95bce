// Gates read without colour: a good and a bad gate of a pair, drawn offscreen, still differ
// in greyscale and under a simulated deuteranopia (the commonest colour blindness) by the
// bars across the bad one's panel; and the colour-safe palette keeps them apart in colour for
// deuteranopic eyes where the standard red and green nearly meet.
#include <gtest/gtest.h>

#include "map/PhoneScreenFixture.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSystem.h"
#include "game/art/DataTextureSkin.h"
#include "game/crowd/DoorStyle.h"
#include "game/crowd/DoubleDoorManager.h"
#include "game/crowd/MapManager.h"
#include "game/prefabs/MapPrefabs.h"

namespace {

struct Rgb {
  float r, g, b;
};
using Filter = std::function<Rgb(Rgb)>;

// Lightness as a greyscale picture keeps it.
float Luma(Rgb c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }
Rgb Grey(Rgb c) {
  const float l = Luma(c);
  return {l, l, l};
}
// Machado, Oliveira and Fernandes (2009), deuteranopia at full severity.
Rgb Deuteranopia(Rgb c) {
  auto clamp = [](float v) { return std::min(1.0f, std::max(0.0f, v)); };
  return {clamp(0.367322f * c.r + 0.860646f * c.g - 0.227968f * c.b), clamp(0.280085f * c.r + 0.672501f * c.g + 0.047413f * c.b),
          clamp(-0.011820f * c.r + 0.042940f * c.g + 0.968881f * c.b)};
}
float Apart(Rgb a, Rgb b) { return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b)); }

class GateEyesTest : public PhoneScreenFixture {
 protected:
  // Sharp steps of lightness across each gate's panel, between its two labels, once the
  // picture went through `filter`: [good, bad].
  std::array<int, 2> Steps(const Filter& filter) {
    engine::Engine world(11);
    world.screen().Letterbox(gfx->drawableWidth(), gfx->drawableHeight(), 9, 16);
    auto& renderer = world.GetSystem<engine::RenderSystem>();
    EXPECT_TRUE(renderer.available());
    MapPrefabs::Register(world);
    for (int k = 0; k < 6; ++k) world.Instantiate(*world.resources().Load("Map/Road"))->transform()->SetLocalPosition({0, 0, 0.5f * k});
    engine::GameObject* pair = world.Instantiate(*world.resources().Load("Map/DoubleDoor"));
    pair->transform()->SetLocalPosition({0, 0, 0.8f});
    std::vector<DoubleDoorManager*> doors;
    pair->GetComponentsInChildren(doors, true);
    EXPECT_EQ(doors.size(), 2u);
    doors[0]->type = doors[1]->type = TypeDoor::MONSTER;
    doors[0]->b = u'+', doors[0]->a = 5;
    doors[1]->b = u'-', doors[1]->a = 5;
    auto* map = world.CreateGameObject("MapManager")->AddComponent<MapManager>();
    map->dataTextureSkin = DataTextureSkin::Create();
    map->CollectScene();
    map->Init(1);
    world.CreateGameObject("Sun")->AddComponent<engine::Light>()->transform()->SetLocalEulerAngles({50, 30, 0});
    engine::GameObject* camGo = world.CreateGameObject("Camera");
    camGo->SetTag("MainCamera");
    camGo->transform()->SetPosition({0, 0.3f, 0.2f});
    camGo->transform()->SetLocalEulerAngles({10, 0, 0});
    auto* cam = camGo->AddComponent<engine::Camera>();
    cam->fieldOfView = 60.0f;
    cam->nearClipPlane = 0.05f;
    cam->farClipPlane = 60.0f;
    for (int i = 0; i < 30; ++i) world.Tick(1.0f / 60.0f);
    engine::Image img = renderer.ReadPixels();
    if (const char* dir = std::getenv("HD_SHOTS_DIR")) {
      engine::Image out = img;
      for (auto& p : out.pixels()) {
        const Rgb c = filter({p.r / 255.0f, p.g / 255.0f, p.b / 255.0f});
        p = {static_cast<uint8_t>(c.r * 255), static_cast<uint8_t>(c.g * 255), static_cast<uint8_t>(c.b * 255), 255};
      }
      out.SavePng(std::filesystem::path(dir) / ("gate_eyes_" + std::to_string(shot++) + ".png"));
    }
    std::array<int, 2> steps{};
    for (size_t d = 0; d < 2; ++d) {
      engine::Transform* t = doors[d]->transform();
      // Between the labels (the number at 0.62 of the height, the kind at 0.3).
      const engine::Vector3 mid = t->TransformPoint({0, 0.26f * 0.45f, 0});
      const engine::Vector3 l = cam->WorldToScreenPoint(t->TransformPoint({-0.09f, 0.26f * 0.45f, 0}));
      const engine::Vector3 r = cam->WorldToScreenPoint(t->TransformPoint({0.09f, 0.26f * 0.45f, 0}));
      const int y = static_cast<int>(cam->WorldToScreenPoint(mid).y);
      EXPECT_GT(r.x - l.x, 60.0f) << "the gate is too small in the picture to judge";
      float last = -1.0f;
      for (int x = static_cast<int>(std::min(l.x, r.x)); x <= static_cast<int>(std::max(l.x, r.x)); ++x) {
        const engine::Rgba8 p = img.At(x, y);
        const float v = Luma(filter({p.r / 255.0f, p.g / 255.0f, p.b / 255.0f}));
        if (last >= 0.0f && std::fabs(v - last) > 0.12f) ++steps[d];
        last = v;
      }
    }
    return steps;
  }

  int shot = 0;
};

TEST_F(GateEyesTest, GoodAndBadDifferInShapeWhateverTheEyes) {
  const std::pair<const char*, Filter> eyes[] = {{"full colour", [](Rgb c) { return c; }}, {"greyscale", Grey}, {"deuteranopia", Deuteranopia}};
  for (const auto& [name, filter] : eyes) {
    SCOPED_TRACE(name);
    const auto [good, bad] = Steps(filter);
    // Five dark bars: an edge on each side of each.
    EXPECT_GE(bad, 8) << "the bad gate's bars";
    EXPECT_LE(good, 2) << "the good gate stands open";
  }
}

TEST(GatePalette, TheSafePaletteKeepsGoodAndBadApartForDeuteranopes) {
  auto apart = [](TypeDoor kind, DoorStyle::Palette p, const Filter& eye) {
    const engine::Color g = DoorStyle::ColorsFor(kind, u'+', false, p).text, b = DoorStyle::ColorsFor(kind, u'-', false, p).text;
    return Apart(eye({g.r, g.g, g.b}), eye({b.r, b.g, b.b}));
  };
  // The standard green and red of the time gates nearly meet for deuteranopic eyes.
  EXPECT_GT(apart(TypeDoor::HOURS, DoorStyle::Palette::ColourSafe, Deuteranopia),
            1.5f * apart(TypeDoor::HOURS, DoorStyle::Palette::Standard, Deuteranopia));
  for (TypeDoor kind : {TypeDoor::MONSTER, TypeDoor::HOURS}) {
    SCOPED_TRACE(static_cast<int>(kind));
    EXPECT_GT(apart(kind, DoorStyle::Palette::ColourSafe, Deuteranopia), 0.5f);
    EXPECT_GT(apart(kind, DoorStyle::Palette::ColourSafe, Grey), 0.15f) << "and apart in lightness too";
    EXPECT_FALSE(DoorStyle::ColorsFor(kind, u'-', true, DoorStyle::Palette::ColourSafe).good);
    EXPECT_TRUE(DoorStyle::ColorsFor(kind, u'\u00D7', true, DoorStyle::Palette::ColourSafe).good);
  }
}

}  // namespace
