#pragma once
// A perspective camera looking along its transform's +z. Screen points are in pixels with
// the origin at the bottom-left (as engine::Input reports them), z = distance in front of
// the camera. Works headless: the maths needs only the transform and engine.screen().
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/render/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/render/RenderTarget.h"
#include <memory>

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor, DepthOnly };

class Camera : public Behaviour {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  float depth = 0.0f;  // the lowest depth tagged "MainCamera" is the main camera
  // Set: the camera draws into this target before the screen is drawn, and only what lies
  // under cullingRoot (which no other camera then draws); it is never the main camera.
  std::shared_ptr<RenderTarget> targetTexture;
  Ref<Transform> cullingRoot;
  // Camera-space offset used only to draw (a shake): culling, IsVisible and the matrices
  // below ignore it, so whatever reads the camera sees the same.
  Vector3 viewOffset{0, 0, 0};

  // The scene's main camera, or none.
  static Camera* main(Engine& engine);

  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  Matrix4 worldToCameraMatrix() const;
  Matrix4 projectionMatrix() const;
  Matrix4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }
  // The view the picture is drawn with: worldToCameraMatrix moved by viewOffset.
  Matrix4 drawWorldToCameraMatrix() const;

  // Left, right, bottom, top, near, far; normals point into the view volume.
  std::array<Plane, 6> CalculateFrustumPlanes() const;
  // Inside all six planes (a point on a plane counts as inside).
  bool IsVisible(const Vector3& worldPoint) const;
  bool IsVisible(const Bounds& worldBounds) const;

  Vector3 WorldToScreenPoint(const Vector3& worldPoint) const;
  // Viewport coordinates: (0, 0) bottom-left to (1, 1) top-right, z = distance.
  Vector3 WorldToViewportPoint(const Vector3& worldPoint) const;
  // screenPoint.z is the distance in front of the camera.
  Vector3 ScreenToWorldPoint(const Vector3& screenPoint) const;
  // From the near plane through the pixel.
  Ray ScreenPointToRay(const Vector2& screenPoint) const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
