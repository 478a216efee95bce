/*
 * Derives the camera's matrices, visibility tests and screen conversions from its transform, lens
 * fields and target size. Nothing is cached: each call computes from the current values, so a
 * change shows at once. World points go through view and projection to viewport and then pixels;
 * ScreenToWorldPoint undoes this by trigonometry, and rays are built from it. Enabling and
 * disabling add the camera to RenderWorld and remove it.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/render/RenderWorld.h"

namespace engine {

Camera* Camera::main(Engine& engine) { return engine.GetSystem<RenderWorld>().mainCamera(); }

int Camera::pixelWidth() const { return targetTexture ? targetTexture->width() : std::max(engine().screen().width, 1); }
int Camera::pixelHeight() const { return targetTexture ? targetTexture->height() : std::max(engine().screen().height, 1); }
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

Matrix4 Camera::worldToCameraMatrix() const {
  // Scale is ignored: a camera sees the same whatever its object's scale.
  const Transform* t = transform();
  return glm::inverse(math::TRS(t->position(), t->rotation(), {1, 1, 1}));
}

// The offset is subtracted after the view transform, so it acts along the camera's own axes: a
// positive x moves the picture left.
Matrix4 Camera::drawWorldToCameraMatrix() const { return glm::translate(Matrix4(1.0f), -viewOffset) * worldToCameraMatrix(); }

Matrix4 Camera::projectionMatrix() const {
  // Keeps the near plane above zero and the far plane beyond it, as the projection divides by
  // their difference.
  float n = std::max(nearClipPlane, 1e-4f);
  float f = std::max(farClipPlane, n + 1e-3f);
  return glm::perspectiveLH_NO(glm::radians(math::Clamp(fieldOfView, 1e-3f, 179.0f)), aspect(), n, f);
}

std::array<Plane, 6> Camera::CalculateFrustumPlanes() const { return FrustumPlanes(viewProjectionMatrix()); }

bool Camera::IsVisible(const Vector3& p) const { return InsideFrustum(CalculateFrustumPlanes(), p); }
bool Camera::IsVisible(const Bounds& b) const { return InsideFrustum(CalculateFrustumPlanes(), b); }

Vector3 Camera::WorldToViewportPoint(const Vector3& p) const {
  Vector4 view = worldToCameraMatrix() * Vector4(p, 1.0f);
  Vector4 clip = projectionMatrix() * view;
  // Clip w is the distance along the view axis, so a point level with the camera would divide by
  // zero; it reports the viewport's centre instead.
  if (std::fabs(clip.w) < 1e-12f) return {0.5f, 0.5f, view.z};
  Vector3 ndc = Vector3(clip) / clip.w;
  return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, view.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& p) const {
  Vector3 v = WorldToViewportPoint(p);
  return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& s) const {
  float ndcX = s.x / static_cast<float>(pixelWidth()) * 2.0f - 1.0f;
  float ndcY = s.y / static_cast<float>(pixelHeight()) * 2.0f - 1.0f;
  // Half the view's height at distance z is z * tan(fov / 2): at 60 degrees and z = 10, the top
  // edge lies about 5.77 above the axis.
  float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
  Vector3 view(ndcX * s.z * tanHalf * aspect(), ndcY * s.z * tanHalf, s.z);
  const Transform* t = transform();
  return t->position() + t->rotation() * view;
}

Ray Camera::ScreenPointToRay(const Vector2& s) const {
  Vector3 a = ScreenToWorldPoint({s.x, s.y, nearClipPlane});
  Vector3 b = ScreenToWorldPoint({s.x, s.y, nearClipPlane + 1.0f});
  return {a, glm::normalize(b - a)};
}

void Camera::OnEnable() { engine().GetSystem<RenderWorld>().Add(this); }
void Camera::OnDisable() { engine().GetSystem<RenderWorld>().Remove(this); }

}  // namespace engine
