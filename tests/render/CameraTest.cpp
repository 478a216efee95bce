// Camera maths needs no GL: frustum planes, visibility and screen conversions headless.
#include <gtest/gtest.h>

#include "support/EngineFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"

namespace hdtest {
namespace {

using engine::Vector2;
using engine::Vector3;

class CameraTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    world->screen().width = 800;
    world->screen().height = 800;  // aspect 1: both half-angles are 30 degrees
    auto* go = world->CreateGameObject("Camera");
    go->SetTag("MainCamera");
    cam = go->AddComponent<engine::Camera>();
    cam->fieldOfView = 60;
    cam->nearClipPlane = 1;
    cam->farClipPlane = 100;
  }
  engine::Camera* cam = nullptr;
};

TEST_F(CameraTest, FrustumAgainstKnownPoints) {
  const float edge = 10 * std::tan(engine::math::kPi / 6);  // half height at distance 10
  struct Case {
    Vector3 p;
    bool visible;
  };
  const Case cases[] = {
      {{0, 0, 10}, true},           {{0, 0, -10}, false},          // ahead, behind
      {{0, 0, 1.01f}, true},        {{0, 0, 0.99f}, false},        // near plane
      {{0, 0, 99.9f}, true},        {{0, 0, 100.1f}, false},       // far plane
      {{0, edge - 0.05f, 10}, true}, {{0, edge + 0.05f, 10}, false},  // top
      {{0, -edge + 0.05f, 10}, true}, {{0, -edge - 0.05f, 10}, false},
      {{edge - 0.05f, 0, 10}, true}, {{edge + 0.05f, 0, 10}, false},  // right
      {{-edge - 0.05f, 0, 10}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(cam->IsVisible(c.p), c.visible) << c.p.x << "," << c.p.y << "," << c.p.z;

  auto planes = cam->CalculateFrustumPlanes();
  for (const auto& pl : planes) EXPECT_NEAR(glm::length(pl.normal), 1.0f, 1e-4f);
  EXPECT_NEAR(planes[4].GetDistanceToPoint({0, 0, 10}), 9.0f, 1e-3f);  // near plane at z = 1
  EXPECT_NEAR(planes[5].GetDistanceToPoint({0, 0, 10}), 90.0f, 1e-2f);

  // Turned to look along +x, and moved: the same tests follow the transform.
  cam->transform()->SetPosition({5, 2, 0});
  cam->transform()->SetEulerAngles({0, 90, 0});
  EXPECT_TRUE(cam->IsVisible(Vector3(15, 2, 0)));
  EXPECT_FALSE(cam->IsVisible(Vector3(5, 2, 10)));
  EXPECT_FALSE(cam->IsVisible(Vector3(-5, 2, 0)));
}

TEST_F(CameraTest, BoundsVisibleWhenAnyPartIsInside) {
  engine::Bounds straddling{{0, 0, 0.5f}, {1, 1, 1}};  // crosses the near plane
  engine::Bounds behind{{0, 0, -5}, {1, 1, 1}};
  engine::Bounds offSide{{30, 0, 10}, {2, 2, 2}};
  EXPECT_TRUE(cam->IsVisible(straddling));
  EXPECT_FALSE(cam->IsVisible(behind));
  EXPECT_FALSE(cam->IsVisible(offSide));
}

TEST_F(CameraTest, ScreenConversionsUseBottomLeftPixels) {
  cam->transform()->SetPosition({1, 2, 3});
  cam->transform()->SetEulerAngles({20, 30, 0});
  const Vector3 ahead = cam->transform()->position() + cam->transform()->forward() * 10.0f;
  Vector3 s = cam->WorldToScreenPoint(ahead);
  EXPECT_NEAR(s.x, 400, 1e-2f);
  EXPECT_NEAR(s.y, 400, 1e-2f);
  EXPECT_NEAR(s.z, 10, 1e-4f);

  // A point up and to the right of the view axis lands up and right on screen.
  const Vector3 upRight = ahead + cam->transform()->up() * 2.0f + cam->transform()->right() * 3.0f;
  Vector3 s2 = cam->WorldToScreenPoint(upRight);
  EXPECT_GT(s2.x, 400);
  EXPECT_GT(s2.y, 400);
  Vector3 back = cam->ScreenToWorldPoint(s2);
  EXPECT_NEAR(glm::distance(back, upRight), 0.0f, 1e-3f);

  // The bottom-left pixel corner is the lower-left edge of the view volume.
  Vector3 corner = cam->WorldToScreenPoint(cam->ScreenToWorldPoint({0, 0, 10}));
  EXPECT_NEAR(corner.x, 0, 1e-2f);
  EXPECT_NEAR(corner.y, 0, 1e-2f);

  engine::Ray r = cam->ScreenPointToRay(Vector2(400, 400));
  EXPECT_NEAR(glm::dot(r.direction, cam->transform()->forward()), 1.0f, 1e-5f);
  EXPECT_NEAR(glm::distance(r.origin, cam->transform()->position()), 1.0f, 1e-4f);  // on the near plane
}

TEST_F(CameraTest, MainCameraPrefersTagThenDepth) {
  auto* other = world->CreateGameObject("Other")->AddComponent<engine::Camera>();
  EXPECT_EQ(engine::Camera::main(*world), cam);
  auto* second = world->CreateGameObject("Second");
  second->SetTag("MainCamera");
  auto* c2 = second->AddComponent<engine::Camera>();
  c2->depth = -1;
  EXPECT_EQ(engine::Camera::main(*world), c2);
  second->SetActive(false);
  EXPECT_EQ(engine::Camera::main(*world), cam);
  cam->SetEnabled(false);
  EXPECT_EQ(engine::Camera::main(*world), other);
}

}  // namespace
}  // namespace hdtest
