#pragma once
// Collision shapes in world space and their exact overlap tests.
// Touching counts as overlapping: two shapes whose surfaces meet (distance exactly 0) overlap,
// so a contact is never lost to a tie between the broadphase and the exact test.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine::physics {

struct Aabb {
  Vector3 min{0.0f};
  Vector3 max{0.0f};
};

// Closed intervals: boxes that share a face, edge or corner overlap.
inline bool AabbOverlap(const Aabb& a, const Aabb& b) {
  return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y && a.min.z <= b.max.z && b.min.z <= a.max.z;
}

enum class ShapeType : uint8_t { Sphere, Capsule, Box };

// A sphere is a capsule whose segment has collapsed to a point (p0 == p1).
struct WorldShape {
  ShapeType type = ShapeType::Sphere;
  Vector3 p0{0.0f};                                     // sphere centre / capsule segment start / box centre
  Vector3 p1{0.0f};                                     // capsule segment end (== p0 for a sphere)
  float radius = 0.0f;                                  // sphere and capsule
  Vector3 axis[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // box: unit axes
  Vector3 half{0.0f};                                   // box: half extents along its axes

  Aabb Bounds() const;
  // The lowest world y the shape reaches.
  float LowestY() const;
  void Translate(const Vector3& d);
};

// Inline: every moved collider asks for it each step.
inline Aabb WorldShape::Bounds() const {
  if (type == ShapeType::Box) {
    Vector3 e = glm::abs(axis[0]) * half.x + glm::abs(axis[1]) * half.y + glm::abs(axis[2]) * half.z;
    return {p0 - e, p0 + e};
  }
  Vector3 r(radius);
  if (type == ShapeType::Sphere) return {p0 - r, p0 + r};  // p1 == p0: min and max give p0
  return {glm::min(p0, p1) - r, glm::max(p0, p1) + r};
}

// Exact test for any pair of shapes.
bool Overlap(const WorldShape& a, const WorldShape& b);

// Squared distance between segments [p0,p1] and [q0,q1].
float SegmentSegmentDistanceSq(const Vector3& p0, const Vector3& p1, const Vector3& q0, const Vector3& q1);
// Squared distance between segment [p0,p1] and an oriented box (0 when they intersect).
float SegmentBoxDistanceSq(const Vector3& p0, const Vector3& p1, const WorldShape& box);
// Separating-axis test of two oriented boxes.
bool BoxBoxOverlap(const WorldShape& a, const WorldShape& b);

}  // namespace engine::physics
