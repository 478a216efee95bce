#pragma once
// Vector maths for the engine and the game: glm types under the names the game reads,
// plus the engine conventions (left-handed, +z forward, +y up, Euler order Z then X then Y).
#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Blue() { return {0, 0, 1, 1}; }
  static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }
  static constexpr Color Grey() { return {0.5f, 0.5f, 0.5f, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  // From 0-255 channels, as art tools give them.
  static constexpr Color Bytes(int r, int g, int b, int a = 255) { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
  Vector4 ToVec4() const { return {r, g, b, a}; }
  friend bool operator==(const Color&, const Color&) = default;
};
Color Lerp(const Color& a, const Color& b, float t);
// From hue (0..1, wrapping at 1), saturation and value.
Color ColorFromHSV(float h, float s, float v, float a = 1.0f);

namespace math {
constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

inline float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
inline int Clamp(int v, int lo, int hi) { return std::min(std::max(v, lo), hi); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
inline bool Approximately(float a, float b) { return std::fabs(a - b) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-5f); }
inline float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
inline float MoveTowards(float cur, float target, float maxDelta) {
  return std::fabs(target - cur) <= maxDelta ? target : cur + (target > cur ? maxDelta : -maxDelta);
}
// Shortest signed difference between two angles in degrees, in (-180, 180].
float DeltaAngle(float current, float target);
inline Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Clamp01(t); }
Vector3 MoveTowards(const Vector3& cur, const Vector3& target, float maxDelta);

// Rotation from Euler angles in degrees: z first, then x, then y (about the fixed axes).
Quaternion Euler(const Vector3& degrees);
inline Quaternion Euler(float x, float y, float z) { return Euler(Vector3(x, y, z)); }
// Euler angles in degrees, each in [0, 360), that Euler() maps back to the same rotation.
Vector3 EulerAngles(const Quaternion& q);
// Rotation whose forward (+z) is `forward` and whose up is as close to `up` as possible.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3(0, 1, 0));
Quaternion AngleAxis(float degrees, const Vector3& axis);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
float Angle(const Quaternion& a, const Quaternion& b);
// `from` turned towards `to` by at most maxDegrees (reaching it when closer).
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);

inline Vector3 Forward() { return {0, 0, 1}; }
inline Vector3 Right() { return {1, 0, 0}; }
inline Vector3 Up() { return {0, 1, 0}; }

Matrix4 TRS(const Vector3& t, const Quaternion& r, const Vector3& s);
// Vector3(m * Vector4(p, 1)) bit for bit (summed as glm sums it) without the row it drops.
inline Vector3 MulPoint(const Matrix4& m, const Vector3& p) {
  return (Vector3(m[0]) * p.x + Vector3(m[1]) * p.y) + (Vector3(m[2]) * p.z + Vector3(m[3]) * 1.0f);
}
}  // namespace math
}  // namespace engine
