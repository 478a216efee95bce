/*
 * Checks the overlap and distance routines for spheres, capsules and boxes, and the world-space
 * shapes that colliders derive from their transforms. The free helpers build WorldShape values
 * directly, so the ShapeOverlap tests need no world: a table of known answers comes first, then
 * random scenes judged by slower reference methods. The ColliderShapes tests go through real game
 * objects, comparing collider output with hand-computed numbers, with the general formulas, and
 * with the shapes that a physics step leaves behind. The random tests use fixed seeds, so a
 * failing index printed with the message can be reproduced.
 */
#include <algorithm>
#include <cstring>
#include <functional>
#include <random>

#include "PhysicsFixture.h"

using engine::Vector3;
using namespace engine::physics;

namespace {

// Both segment ends sit at the centre, making the sphere a zero-length capsule. The type is not
// set here, so the helper relies on a default WorldShape being a sphere.
WorldShape Sphere(Vector3 c, float r) {
  WorldShape s;
  s.p0 = s.p1 = c;
  s.radius = r;
  return s;
}
WorldShape Capsule(Vector3 a, Vector3 b, float r) {
  WorldShape s;
  s.type = ShapeType::Capsule;
  s.p0 = a;
  s.p1 = b;
  s.radius = r;
  return s;
}
// The default quaternion is the identity, with w given first. Half extents stay in the box's own
// frame; rotation enters only through the axes.
WorldShape Box(Vector3 c, Vector3 half, engine::Quaternion q = engine::Quaternion(1, 0, 0, 0)) {
  WorldShape s;
  s.type = ShapeType::Box;
  s.p0 = s.p1 = c;
  s.half = half;
  // Each box axis is a unit basis vector turned by q, so the three stay orthonormal and carry no
  // scale.
  for (int i = 0; i < 3; ++i) {
    Vector3 e(0.0f);
    e[i] = 1.0f;
    s.axis[i] = q * e;
  }
  return s;
}

struct Case {
  const char* name;
  WorldShape a, b;
  bool overlap;
};

TEST(ShapeOverlap, KnownCases) {
  const Vector3 unit(1.0f);
  // Touching counts as overlap, and several pairs bracket the threshold closely. The sphere off
  // the corner is sqrt(3 * 0.3^2) = 0.52 away, more than its radius 0.5. The capsule along the
  // edge is sqrt(2 * 0.3^2) = 0.424 away, between 0.42 and 0.43. The skew capsule passes over the
  // corner (1, 1, 1) at height 1.2, a gap of 0.2. The box turned by 45 degrees reaches sqrt(2) =
  // 1.41 along x, so from 2.3 it gets to 0.89, inside the face at 1.
  const Case cases[] = {
      {"spheres touching", Sphere({0, 0, 0}, 1), Sphere({2, 0, 0}, 1), true},
      {"spheres apart", Sphere({0, 0, 0}, 1), Sphere({2.001f, 0, 0}, 1), false},
      {"crossed capsules touching", Capsule({-2, 0, 0}, {2, 0, 0}, 0.25f), Capsule({0, 0.5f, -2}, {0, 0.5f, 2}, 0.25f), true},
      {"crossed capsules apart", Capsule({-2, 0, 0}, {2, 0, 0}, 0.25f), Capsule({0, 0.51f, -2}, {0, 0.51f, 2}, 0.25f), false},
      {"capsule end cap", Capsule({0, 0, 0}, {0, 1, 0}, 0.5f), Sphere({0, 2, 0}, 0.5f), true},
      {"capsule past its end", Capsule({0, 0, 0}, {0, 1, 0}, 0.5f), Sphere({0, 2.01f, 0}, 0.5f), false},
      {"sphere on a box face", Sphere({0, 1.5f, 0}, 0.5f), Box({0, 0, 0}, unit), true},
      {"sphere off a box corner", Sphere({1.3f, 1.3f, 1.3f}, 0.5f), Box({0, 0, 0}, unit), false},
      {"sphere inside a box", Sphere({0.2f, 0, 0}, 0.1f), Box({0, 0, 0}, unit), true},
      {"capsule along an edge, short", Capsule({1.3f, 1.3f, -5}, {1.3f, 1.3f, 5}, 0.42f), Box({0, 0, 0}, unit), false},
      {"capsule along an edge, reaching", Capsule({1.3f, 1.3f, -5}, {1.3f, 1.3f, 5}, 0.43f), Box({0, 0, 0}, unit), true},
      {"skew capsule over a box", Capsule({2, 1.2f, 0}, {0, 1.2f, 2}, 0.201f), Box({0, 0, 0}, unit), true},
      {"skew capsule just above", Capsule({2, 1.2f, 0}, {0, 1.2f, 2}, 0.19f), Box({0, 0, 0}, unit), false},
      {"capsule through a box", Capsule({-5, 0, 0}, {5, 0, 0}, 0.01f), Box({0, 0, 0}, unit), true},
      {"boxes sharing a face", Box({0, 0, 0}, unit), Box({2, 0, 0}, unit), true},
      {"boxes apart", Box({0, 0, 0}, unit), Box({2.01f, 0, 0}, unit), false},
      // Bounds overlap but a turned box does not reach: separated along a face normal of B.
      {"turned box short of a corner", Box({0, 0, 0}, unit), Box({2.3f, 2.3f, 0}, unit, engine::math::Euler(0, 0, 45)), false},
      {"turned box reaching a face", Box({0, 0, 0}, unit), Box({2.3f, 0, 0}, unit, engine::math::Euler(0, 0, 45)), true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Overlap(c.a, c.b), c.overlap) << c.name;
    // The answer must not depend on argument order, even when the two shapes are of different
    // types.
    EXPECT_EQ(Overlap(c.b, c.a), c.overlap) << c.name << " (swapped)";
  }
}

TEST(ShapeOverlap, SegmentBoxDistanceMatchesDenseSampling) {
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> u(-3.0f, 3.0f), e(0.1f, 1.5f), ang(0.0f, 360.0f);
  for (int k = 0; k < 200; ++k) {
    WorldShape box = Box({u(rng), u(rng), u(rng)}, {e(rng), e(rng), e(rng)}, engine::math::Euler(ang(rng), ang(rng), ang(rng)));
    Vector3 p0(u(rng), u(rng), u(rng)), p1(u(rng), u(rng), u(rng));
    // Starts above any distance these ranges can produce, so the first sample replaces it.
    float sampled = 1e9f;
    for (int i = 0; i <= 2000; ++i) {
      Vector3 p = p0 + (p1 - p0) * (i / 2000.0f);
      // Passing the same point twice reduces the segment to a point, giving the point-to-box
      // distance as the reference.
      float d = SegmentBoxDistanceSq(p, p, box);
      sampled = std::min(sampled, d);
    }
    float exact = SegmentBoxDistanceSq(p0, p1, box);
    // Samples lie on the segment, so their minimum can only be at or above the true one; the exact
    // result may exceed it by rounding alone. The next check bounds the other direction, on
    // distances rather than squares, with room for the closest point falling between two samples.
    EXPECT_LE(exact, sampled + 1e-5f) << k;
    EXPECT_NEAR(std::sqrt(exact), std::sqrt(sampled), 2e-3f) << k;
  }
}

// Two boxes meet exactly when an edge of one meets the other, or one holds the other's centre.
TEST(ShapeOverlap, BoxSeparatingAxesAgreeWithEdgeTests) {
  // Bits 0, 1 and 2 of the index choose the sign along x, y and z: corner 5 is +x, -y, +z.
  auto corners = [](const WorldShape& b, Vector3 out[8]) {
    for (int i = 0; i < 8; ++i)
      out[i] =
          b.p0 + b.axis[0] * (i & 1 ? b.half.x : -b.half.x) + b.axis[1] * (i & 2 ? b.half.y : -b.half.y) + b.axis[2] * (i & 4 ? b.half.z : -b.half.z);
  };
  auto edgesMeet = [&](const WorldShape& a, const WorldShape& b) {
    Vector3 c[8];
    corners(a, c);
    // Corners whose indices differ in one bit share an edge. Taking only pairs where the bit is
    // clear in i visits each of the 12 edges once; i = 1 with bit 2 joins corners 1 and 3.
    for (int i = 0; i < 8; ++i)
      for (int bit = 1; bit < 8; bit <<= 1)
        if (!(i & bit) && SegmentBoxDistanceSq(c[i], c[i | bit], b) == 0.0f) return true;
    // A zero-length segment at a's centre asks whether b contains it. The comparison with exactly
    // zero relies on the distance being exactly 0 for contact, not merely small.
    return SegmentBoxDistanceSq(a.p0, a.p0, b) == 0.0f;
  };
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> u(-1.6f, 1.6f), e(0.05f, 1.0f), ang(0.0f, 360.0f);
  int overlapping = 0;
  for (int k = 0; k < 3000; ++k) {
    WorldShape a = Box({0, 0, 0}, {e(rng), e(rng), e(rng)}, engine::math::Euler(ang(rng), ang(rng), ang(rng)));
    WorldShape b = Box({u(rng), u(rng), u(rng)}, {e(rng), e(rng), e(rng)}, engine::math::Euler(ang(rng), ang(rng), ang(rng)));
    // One direction is not enough: an edge of b can pierce a face of a while no edge of a touches
    // b.
    bool reference = edgesMeet(a, b) || edgesMeet(b, a);
    overlapping += reference;
    EXPECT_EQ(BoxBoxOverlap(a, b), reference) << k;
  }
  // Keeps the comparison meaningful: between a fifth and four fifths of the 3000 pairs must
  // overlap, so a routine with a constant answer could not pass.
  EXPECT_GT(overlapping, 600);
  EXPECT_LT(overlapping, 2400);
}

// Inside these tests, Box and Sphere called with a game object are the fixture's helpers that add
// colliders, not the free functions above that return a WorldShape.
class ColliderShapes : public hdtest::PhysicsFixture {};

TEST_F(ColliderShapes, FollowTheTransformIncludingLossyScale) {
  auto* parent = Make("parent", {10, 0, 0});
  parent->transform()->SetLocalScale({2, 1, 3});
  parent->transform()->SetEulerAngles({0, 90, 0});  // local +x now points to world -z
  auto* child = world->CreateGameObject("child", parent->transform());

  auto* box = Box(child, {1, 1, 1}, true);
  box->center = {0.5f, 0, 0};
  // The child inherits scale (2, 1, 3), so the centre offset 0.5 becomes 1 along local x, which is
  // world -z. The unit size gives half extents 0.5 * (2, 1, 3) = (1, 0.5, 1.5), still in box axes.
  WorldShape s = box->worldShape();
  EXPECT_NEAR(s.p0.x, 10.0f, 1e-5f);
  EXPECT_NEAR(s.p0.z, -1.0f, 1e-5f);
  EXPECT_NEAR(s.half.x, 1.0f, 1e-5f);
  EXPECT_NEAR(s.half.y, 0.5f, 1e-5f);
  EXPECT_NEAR(s.half.z, 1.5f, 1e-5f);
  engine::physics::Aabb b = box->bounds();
  EXPECT_NEAR(b.max.x - b.min.x, 3.0f, 1e-4f);  // the local z extent now lies along world x
  EXPECT_NEAR(b.max.z - b.min.z, 2.0f, 1e-4f);

  auto* sphere = Sphere(child, 0.5f, true);
  EXPECT_NEAR(sphere->worldShape().radius, 1.5f, 1e-5f) << "largest scale axis";

  auto* capsule = child->AddComponent<engine::CapsuleCollider>();
  capsule->direction = 0;
  capsule->radius = 0.25f;
  capsule->height = 2.0f;
  // The radius becomes 0.25 * 3 = 0.75 and the height 2 * 2 = 4 along local x. The segment joins
  // the cap centres, so it is 4 - 2 * 0.75 = 2.5 long and lies along world z.
  WorldShape k = capsule->worldShape();
  EXPECT_NEAR(k.radius, 0.75f, 1e-5f);
  EXPECT_NEAR(glm::length(k.p1 - k.p0), 2 * (2.0f - 0.75f), 1e-4f);  // length 4 along local x, minus the caps
  EXPECT_NEAR(std::fabs(k.p1.z - k.p0.z), 2.5f, 1e-4f);
}

// Spheres take shortcuts (one square root, a point product without its fourth row, bounds
// without min and max): every bit must be what the general formulas give, signed zeros included.
TEST_F(ColliderShapes, SphereShapesAndBoundsEqualTheGeneralFormulasBitForBit) {
  struct Case {
    const char* name;
    Vector3 position, euler, scale, center;
  };
  const Case cases[] = {
      {"plain", {1.5f, -2, 3}, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}},
      {"negative zeros", {-0.0f, 0, -0.0f}, {0, 0, 0}, {1, 1, 1}, {-0.0f, -0.0f, 0}},
      {"off centre, turned", {1e4f, 3e-3f, -7}, {31, -64, 12}, {1, 1, 1}, {0.3f, -1.7f, 2.9f}},
      {"uneven scale", {0.1f, 0.2f, 0.3f}, {10, 20, 30}, {0.5f, 3, -2}, {1, 0, -1}},
      {"mirrored", {5, 5, 5}, {0, 180, 0}, {-1, -1, -1}, {0.25f, 0.5f, 0.125f}},
      {"flattened", {2, 0, 2}, {45, 0, 0}, {0, 1, 0}, {1, 1, 1}},
  };
  auto* go = Make("s", {0, 0, 0});
  auto* sphere = Sphere(go, 0.7f, true);
  auto* capsule = go->AddComponent<engine::CapsuleCollider>();
  capsule->radius = 0.7f;
  capsule->height = 0.0f;  // no longer than its caps under any scale: a sphere
  for (const Case& c : cases) {
    // The matrix is handed straight to ComputeWorldShape, so the object's own transform plays no
    // part in these cases.
    const engine::Matrix4 m = engine::math::TRS(c.position, engine::math::Euler(c.euler), c.scale);
    sphere->center = capsule->center = c.center;
    WorldShape got;
    sphere->ComputeWorldShape(m, got);
    const Vector3 want = Vector3(m * engine::Vector4(c.center, 1.0f));
    // Column lengths drop the sign of a mirrored axis: scale (0.5, 3, -2) yields 3 and a radius of
    // about 2.1.
    const float scale = std::max({glm::length(Vector3(m[0])), glm::length(Vector3(m[1])), glm::length(Vector3(m[2]))});
    // A byte comparison tells -0.0 from 0.0, which == would treat as equal.
    EXPECT_EQ(std::memcmp(&got.p0, &want, sizeof want), 0) << c.name;
    EXPECT_EQ(std::memcmp(&got.p1, &want, sizeof want), 0) << c.name;
    const float radius = 0.7f * scale;
    EXPECT_EQ(std::memcmp(&got.radius, &radius, sizeof radius), 0) << c.name;
    WorldShape caps;
    capsule->ComputeWorldShape(m, caps);
    ASSERT_EQ(caps.type, ShapeType::Sphere) << c.name;
    // The capsule that collapsed to a sphere must take the same bounds path as the true sphere.
    for (const WorldShape* w : {&got, &caps}) {
      const Aabb b = w->Bounds();
      const Vector3 r(w->radius), lo = glm::min(w->p0, w->p1) - r, hi = glm::max(w->p0, w->p1) + r;
      EXPECT_EQ(std::memcmp(&b.min, &lo, sizeof lo), 0) << c.name;
      EXPECT_EQ(std::memcmp(&b.max, &hi, sizeof hi), 0) << c.name;
    }
  }
}

// A collider that only moved keeps its size and redoes only its position. After every change
// below, the shape the step left must be, bit for bit, the one computed afresh.
TEST_F(ColliderShapes, StepShapesEqualFreshOnesAfterEveryKindOfChange) {
  // An unevenly scaled and turned root makes the leaf's world shape depend on the whole chain,
  // while the lone object stays outside it and is unaffected by root changes.
  auto* root = Make("root", {1, 2, 3});
  root->transform()->SetLocalEulerAngles({15, 40, -5});
  root->transform()->SetLocalScale({1.5f, 0.8f, 2});
  auto* leaf = world->CreateGameObject("leaf", root->transform());
  leaf->transform()->SetLocalPosition({0.3f, -0.7f, 1.1f});
  auto* sphere = Sphere(leaf, 0.4f, true);
  auto* box = Box(leaf, {1, 2, 0.5f}, true);
  box->center = {0.1f, 0.2f, -0.3f};
  auto* capsule = leaf->AddComponent<engine::CapsuleCollider>();
  capsule->height = 3;
  capsule->radius = 0.25f;
  auto* lone = Make("lone", {-4, 0, 9});
  auto* loneSphere = Sphere(lone, 1.25f, false);
  engine::Transform* lt = leaf->transform();
  // The entries run in order on the same objects and are never undone, so each starts from the
  // state its predecessors left. Reordering them changes what is tested, for example the leaf
  // moving after the root has turned.
  const struct {
    const char* name;
    std::function<void()> apply;
  } changes[] = {
      {"nothing", [] {}},
      {"leaf moves",
       [&] {
         lt->SetLocalPosition({2.2f, 0.1f, -3.3f});
       }},
      {"lone moves",
       [&] {
         lone->transform()->SetLocalPosition({-4, 0.5f, 9.75f});
       }},
      {"root moves",
       [&] {
         root->transform()->SetLocalPosition({-1, 0, 8});
       }},
      {"root turns",
       [&] {
         root->transform()->SetLocalEulerAngles({-30, 10, 70});
       }},
      {"leaf moves after the turn",
       [&] {
         lt->SetLocalPosition({0.5f, 0.5f, 0.5f});
       }},
      {"leaf scales and moves",
       [&] {
         lt->SetLocalScale({0.5f, 3, 1});
         lt->SetLocalPosition({1, 1, 1});
       }},
      {"sizes change as it moves",
       [&] {
         // Sizes change in the same step as the position, so a step that treated this as a pure
         // move would keep outdated sizes.
         sphere->radius = 0.9f;
         box->size = {3, 0.25f, 1};
         capsule->height = 5;
         loneSphere->radius = 0.5f;
         lt->SetLocalPosition({-2, 4, 0.125f});
         lone->transform()->SetLocalPosition({-4, 1, 10});
       }},
      {"centres change as it moves",
       [&] {
         sphere->center = {0, 1, 0};
         box->center = {-0.5f, 0, 0.5f};
         lt->SetLocalPosition({3, -3, 3});
       }},
      {"leaf leaves the root", [&] { lt->SetParent(nullptr); }},
      {"leaf moves alone",
       [&] {
         lt->SetLocalPosition({7, 7, -7});
       }},
  };
  const engine::Collider* all[] = {sphere, box, capsule, loneSphere};
  for (const auto& c : changes) {
    c.apply();
    // The step must run after the change and before the comparison, because stepShape returns what
    // the step stored while worldShape reflects the collider's present state.
    StepFixed();
    for (const engine::Collider* col : all) {
      const WorldShape* got = physics().stepShape(*col);
      ASSERT_NE(got, nullptr) << c.name;
      const WorldShape want = col->worldShape();
      // Fields are compared one by one, so padding bytes in the struct cannot cause a false
      // mismatch.
      EXPECT_EQ(got->type, want.type) << c.name;
      EXPECT_EQ(std::memcmp(&got->p0, &want.p0, sizeof want.p0), 0) << c.name << " " << col->gameObject()->name();
      EXPECT_EQ(std::memcmp(&got->p1, &want.p1, sizeof want.p1), 0) << c.name;
      EXPECT_EQ(std::memcmp(&got->radius, &want.radius, sizeof want.radius), 0) << c.name;
      EXPECT_EQ(std::memcmp(got->axis, want.axis, sizeof want.axis), 0) << c.name;
      EXPECT_EQ(std::memcmp(&got->half, &want.half, sizeof want.half), 0) << c.name;
    }
  }
}

}  // namespace
