/*
 * Turns hues, Euler degrees and direction vectors into colours, quaternions and matrices, keeping
 * no state between calls. Angles go in and come out in degrees and become radians only for the
 * trigonometry. EulerAngles reads its angles from the matrix that Euler's multiplication order
 * produces, so the two must change together. RotateTowards measures the gap with Angle, then
 * slerps by the share of it allowed.
 */
#include "engine/core/Math.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

Color ColorFromHSV(float h, float s, float v, float a) {
  const float x = h * 6.0f;
  const float f = x - std::floor(x), p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  // The whole part of x picks one of six hue sectors; % 6 brings h = 1 back to sector 0. For h =
  // 0.5, s = v = 1: x = 3, f = 0, p = 0, q = 1, giving (0, 1, 1).
  switch (static_cast<int>(x) % 6) {
    case 0: return {v, t, p, a};
    case 1: return {q, v, p, a};
    case 2: return {p, v, t, a};
    case 3: return {p, q, v, a};
    case 4: return {t, p, v, a};
    default: return {v, p, q, a};
  }
}

Color Lerp(const Color& a, const Color& b, float t) {
  t = math::Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

namespace math {

float DeltaAngle(float current, float target) {
  float d = Repeat(target - current, 360.0f);
  // From 10 to 350 Repeat gives 340, which becomes -20; exactly 180 stays positive.
  if (d > 180.0f) d -= 360.0f;
  return d;
}

Vector3 MoveTowards(const Vector3& cur, const Vector3& target, float maxDelta) {
  Vector3 d = target - cur;
  float len = glm::length(d);
  if (len <= maxDelta || len == 0.0f) return target;
  return cur + d / len * maxDelta;
}

Quaternion Euler(const Vector3& deg) {
  Quaternion qx = glm::angleAxis(deg.x * kDeg2Rad, Vector3(1, 0, 0));
  Quaternion qy = glm::angleAxis(deg.y * kDeg2Rad, Vector3(0, 1, 0));
  Quaternion qz = glm::angleAxis(deg.z * kDeg2Rad, Vector3(0, 0, 1));
  return qy * qx * qz;
}

static float Wrap360(float d) {
  d = std::fmod(d, 360.0f);
  if (d < 0) d += 360.0f;
  // A tiny negative angle plus 360 can round to 360 itself, so values this close read as 0.
  if (d >= 360.0f - 1e-4f) d = 0.0f;
  return d;
}

Vector3 EulerAngles(const Quaternion& q) {
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // glm is column-major: m[col][row]. R = Ry * Rx * Rz gives row1,col2 = -sin(x).
  float m12 = m[2][1];
  // Rounding can push m12 just past 1, where asin gives NaN.
  float x = std::asin(Clamp(-m12, -1.0f, 1.0f));
  float y, z;
  if (std::fabs(m12) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // With x near 90 or -90 degrees, y and z turn about the same axis, so y takes the whole turn:
    // Euler(90, 50, 20) reads back as (90, 30, 0).
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return {Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  float len = glm::length(forward);
  if (len < 1e-8f) return Quaternion(1, 0, 0, 0);
  Vector3 f = forward / len;
  Vector3 r = glm::cross(up, f);
  // An up parallel to forward gives no right vector, so an axis that forward does not lie along
  // replaces it.
  if (glm::length(r) < 1e-6f) r = glm::cross(std::fabs(f.x) < 0.9f ? Vector3(1, 0, 0) : Vector3(0, 0, 1), f);
  r = glm::normalize(r);
  Vector3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);  // columns: right, up, forward
  return glm::normalize(glm::quat_cast(m));
}

Quaternion AngleAxis(float degrees, const Vector3& axis) { return glm::angleAxis(degrees * kDeg2Rad, glm::normalize(axis)); }

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) { return glm::slerp(a, b, Clamp01(t)); }

float Angle(const Quaternion& a, const Quaternion& b) {
  // q and -q are the same rotation; fabs makes them measure 0 apart.
  float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
  return 2.0f * std::acos(std::min(d, 1.0f)) * kRad2Deg;
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
  const float angle = Angle(from, to);
  if (angle <= maxDegrees || angle < 1e-6f) return to;
  return glm::slerp(from, to, maxDegrees / angle);
}

namespace {
// Tells -0 from +0, which == does not.
uint32_t Bits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}
}  // namespace

Matrix4 TRS(const Vector3& t, const Quaternion& r, const Vector3& s) {
  // Most transforms turn and scale nothing (bullets, pivots, road pieces). The cast of the plain
  // identity (positive zeros) is the identity bit for bit and a scale of 1 changes no bit, so
  // skipping them gives the same matrix.
  const bool plain = r.w == 1.0f && Bits(r.x) == 0 && Bits(r.y) == 0 && Bits(r.z) == 0;
  Matrix4 m = plain ? Matrix4(1.0f) : glm::mat4_cast(r);
  if (s.x != 1.0f || s.y != 1.0f || s.z != 1.0f) {
    // Scaling the rotation's columns applies the scale before the rotation.
    m[0] *= s.x;
    m[1] *= s.y;
    m[2] *= s.z;
  }
  m[3] = Vector4(t, 1.0f);
  return m;
}

}  // namespace math
}  // namespace engine
