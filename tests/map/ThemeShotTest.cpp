// The three themes drawn offscreen: a stretch of road with gates, a wall and scenery on both
// sides, seen from behind the crowd. The frames must differ by theme in the sky and on the
// road. With HD_SHOTS_DIR set, each frame is also written there as map_road_<name>.png.
#include <gtest/gtest.h>

#include "map/PhoneScreenFixture.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/lang/Strings.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSystem.h"
#include "game/art/DataTextureSkin.h"
#include "game/crowd/DoubleDoorManager.h"
#include "game/crowd/MapManager.h"
#include "game/crowd/OneDoorManager.h"
#include "game/prefabs/MapPrefabs.h"

namespace {

// Mean colour of a patch, in the 0 to 255 scale of the image's channels.
struct Average {
  float r = 0, g = 0, b = 0;
};
// The rectangle is half open, x0 <= x < x1 and y0 <= y < y1, and must hold at least one pixel
// because the count is the divisor. The sky band below has 540 * 50 = 27000 pixels, so a channel
// sums to at most 6885000, which a float still holds exactly.
Average Mean(const engine::Image& img, int x0, int y0, int x1, int y1) {
  Average a;
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      engine::Rgba8 p = img.At(x, y);
      a.r += p.r;
      a.g += p.g;
      a.b += p.b;
      ++n;
    }
  a.r /= n;
  a.g /= n;
  a.b /= n;
  return a;
}
// Sum of the three channel differences, from 0 to 765. For example (100, 120, 140) against (110,
// 110, 140) gives 20, which would just miss a limit of "more than 20".
float Distance(const Average& a, const Average& b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

class ThemeShotTest : public PhoneScreenFixture {
 protected:
  // Builds a whole world for one level, runs it for half a second and returns the last frame. The
  // world lives only for this call, so no object or setting passes from one theme to the next,
  // while the GL context is the fixture's and is shared by all three shots.
  engine::Image Shoot(int displayLevel, const std::string& name) {
    engine::Engine world(11);
    world.GetSystem<engine::Strings>().LoadFolder(std::filesystem::path(HD_SOURCE_DIR) / "assets" / "lang");
    world.screen().width = gfx->drawableWidth();
    world.screen().height = gfx->drawableHeight();
    auto& renderer = world.GetSystem<engine::RenderSystem>();
    EXPECT_TRUE(renderer.available());
    // The prefabs must be registered before the first spawn, which dereferences the loaded prefab
    // without a check.
    MapPrefabs::Register(world);
    // The object belongs to the world, so the returned pointer is good only until this call of
    // Shoot ends.
    auto spawn = [&](std::string_view path, engine::Vector3 at, float yaw = 0, float scale = 1) {
      engine::GameObject* go = world.Instantiate(*world.resources().Load(path));
      go->transform()->SetLocalPosition(at);
      go->transform()->SetLocalEulerAngles({0, yaw, 0});
      go->transform()->SetLocalScale({scale, scale, scale});
      return go;
    };
    // Fourteen pieces 0.5 apart, the last one at z = 6.5. The second SetLocalScale replaces the
    // uniform scale that spawn has just set.
    for (int k = 0; k < 14; ++k) spawn("Map/Road", {0, 0, 0.5f * k}, 0, 1.0f)->transform()->SetLocalScale({1, 1, 0.56f});
    // Scenery beside the road, small pieces near it, big ones further out.
    const int kinds[] = {0, 2, 1, 4, 3, 5, 6, 7};
    for (int i = 0; i < 8; ++i) {
      float z = 0.4f + 0.75f * i;
      int k = kinds[i];
      // The distance from the middle grows with the kind: 0.34 for kind 0 and 0.69 for kind 7.
      float out = 0.34f + 0.05f * k;
      spawn("Map/Scenery/" + std::to_string(k), {-out, 0, z}, 0);
      // The right side uses the same list shifted by three places, so the two pieces of a pair are
      // of different kinds. At i = 0 that is kind 0 on the left and kind 4 on the right, and at i
      // = 5 the index wraps round to the start.
      spawn("Map/Scenery/" + std::to_string(kinds[(i + 3) % 8]), {out + 0.05f, 0, z + 0.3f}, 0);
    }
    auto* one = spawn("Map/OneDoor", {0.06f, 0, 1.2f})->GetComponent<OneDoorManager>();
    one->type = TypeDoor::HOURS;
    one->b = u'+';
    one->a = 5;
    engine::GameObject* pair = spawn("Map/DoubleDoor", {0, 0, 2.4f});
    std::vector<DoubleDoorManager*> doors;
    // The pair's two halves are read by index below, so the prefab has to supply at least two of
    // them.
    pair->GetComponentsInChildren(doors, true);
    doors[0]->type = TypeDoor::MONSTER;
    doors[0]->b = u'\u00D7';
    doors[0]->a = 2;
    doors[1]->type = TypeDoor::MONSTER;
    doors[1]->b = u'-';
    doors[1]->a = 10;
    spawn("Map/TrapWall", {-0.12f, 0, 3.3f})->transform()->SetLocalScale({2.0f, 1, 1});
    auto* map = world.CreateGameObject("MapManager")->AddComponent<MapManager>();
    map->dataTextureSkin = DataTextureSkin::Create();
    // CollectScene gathers the road and scenery that exist at this moment, and Init then dresses
    // what was gathered. Pieces spawned after this line would keep the look they were built with.
    map->CollectScene();
    map->Init(displayLevel);

    engine::GameObject* sun = world.CreateGameObject("Sun");
    sun->transform()->SetLocalEulerAngles({50, 30, 0});
    auto* light = sun->AddComponent<engine::Light>();
    // Level 3 gets the dimmer light, following the same multiple-of-three rule that gives it the
    // Halloween theme. Levels 1 and 2 get full intensity.
    light->intensity = displayLevel % 3 == 0 ? 0.7f : 1.0f;
    engine::GameObject* camGo = world.CreateGameObject("Camera");
    camGo->SetTag("MainCamera");
    // Behind and above the start of the road, tilted 24 degrees down, so that one frame holds both
    // the road at the bottom and the sky at the top.
    camGo->transform()->SetPosition({0, 0.55f, -0.55f});
    camGo->transform()->SetLocalEulerAngles({24, 0, 0});
    auto* cam = camGo->AddComponent<engine::Camera>();
    cam->fieldOfView = 60.0f;
    cam->nearClipPlane = 0.05f;
    cam->farClipPlane = 60.0f;

    for (int i = 0; i < 30; ++i) world.Tick(1.0f / 60.0f);  // let the glow effects fill in
    engine::Image img = renderer.ReadPixels();
    if (const char* dir = std::getenv("HD_SHOTS_DIR")) {
      std::string err;
      std::filesystem::path file = std::filesystem::path(dir) / ("map_road_" + name + ".png");
      // A failed save is reported but does not stop the shot, so the colour checks still get their
      // image.
      EXPECT_TRUE(renderer.SaveScreenshot(file, &err)) << err;
    }
    return img;
  }
};

TEST_F(ThemeShotTest, EachThemeLooksItsOwn) {
  engine::Image factory = Shoot(1, "factory");
  engine::Image city = Shoot(2, "city");
  engine::Image halloween = Shoot(3, "halloween");
  // The patches below are worked out from kWidth and kHeight, so a frame of another width would be
  // sampled in the wrong places.
  ASSERT_EQ(factory.width(), kWidth);
  // Sky: a band near the top. Road: a patch at the bottom centre.
  auto sky = [](const engine::Image& i) { return Mean(i, 0, kHeight - 60, kWidth, kHeight - 10); };
  // Beside the centre line, clear of lane marks.
  auto road = [](const engine::Image& i) { return Mean(i, kWidth / 2 + 30, 20, kWidth / 2 + 90, 80); };
  // Rows count from the bottom of the picture: the sky band is rows 900 to 949 and the road patch
  // rows 20 to 79, columns 300 to 359. Every pair of themes is compared for the sky, while the
  // road is compared for two of the three pairs.
  EXPECT_GT(Distance(sky(factory), sky(city)), 30.0f);
  EXPECT_GT(Distance(sky(city), sky(halloween)), 30.0f);
  EXPECT_GT(Distance(sky(factory), sky(halloween)), 30.0f);
  EXPECT_GT(Distance(road(factory), road(city)), 20.0f);
  EXPECT_GT(Distance(road(city), road(halloween)), 20.0f);
  // The Halloween night is darker than the city day.
  Average h = sky(halloween), c = sky(city);
  EXPECT_LT(h.r + h.g + h.b, c.r + c.g + c.b);
}

}  // namespace
