// Procedural primitives. Triangles are wound so that a face is front-facing (counter-clockwise
// on screen) when its outward normal points at the camera, in the engine's left-handed space.
#include <cmath>

#include "engine/render/Mesh.h"

namespace engine {
namespace {

// Collects vertices and triangles for one mesh. Done comes last, because it calls MarkChanged,
// which needs the finished vertex list to compute the bounds.
struct Builder {
  std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>();

  uint32_t V(const Vector3& p, const Vector3& n, const Vector2& uv) {
    mesh->vertices.push_back({p, n, uv});
    return static_cast<uint32_t>(mesh->vertices.size() - 1);
  }
  void Tri(uint32_t a, uint32_t b, uint32_t c) {
    const auto& vs = mesh->vertices;
    // The length of g is twice the triangle's area, so the test below drops triangles whose
    // doubled area is under 1e-7.
    Vector3 g = glm::cross(vs[b].position - vs[a].position, vs[c].position - vs[a].position);
    if (glm::dot(g, g) < 1e-14f) return;  // degenerate (poles, apex)
    // The summed vertex normals stand for the outward side. Callers may therefore pass corners in
    // either direction, but must give outward normals before they add triangles.
    Vector3 n = vs[a].normal + vs[b].normal + vs[c].normal;
    // Left-handed: the standard cross product of a front face points away from the viewer.
    if (glm::dot(g, n) > 0) std::swap(b, c);
    mesh->indices.insert(mesh->indices.end(), {a, b, c});
  }
  // Corners must follow the outline, in either direction, because the split runs along the a-c
  // diagonal.
  void QuadIdx(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    Tri(a, b, c);
    Tri(a, c, d);
  }
  std::shared_ptr<Mesh> Done(const char* name) {
    mesh->name = name;
    mesh->MarkChanged();
    return mesh;
  }
};

// A latitude-longitude surface of revolution: profile(t) gives (radius, y, normal in the
// r-y plane) for t from top (0) to bottom (1).
template <class Profile>
void Revolve(Builder& b, int segments, int rows, Profile profile) {
  // Indices count from here, so the surface can be appended to a builder that already has
  // vertices.
  const uint32_t base = static_cast<uint32_t>(b.mesh->vertices.size());
  for (int r = 0; r <= rows; ++r) {
    float t = static_cast<float>(r) / static_cast<float>(rows);
    auto [radius, y, nr, ny] = profile(t);
    // The last column repeats the first one's position with u = 1 instead of 0. Sharing those
    // vertices would squeeze the whole texture backwards into the last segment.
    for (int s = 0; s <= segments; ++s) {
      float u = static_cast<float>(s) / static_cast<float>(segments);
      float phi = u * 2.0f * math::kPi;
      Vector3 dir(std::cos(phi), 0, std::sin(phi));
      Vector3 n = glm::normalize(dir * nr + Vector3(0, ny, 0));
      b.V(dir * radius + Vector3(0, y, 0), n, {u, 1.0f - t});
    }
  }
  const uint32_t stride = static_cast<uint32_t>(segments + 1);
  for (int r = 0; r < rows; ++r)
    for (int s = 0; s < segments; ++s) {
      uint32_t i0 = base + static_cast<uint32_t>(r) * stride + static_cast<uint32_t>(s);
      // Where a row shrinks to a point, one triangle of each quad is degenerate and Tri drops it.
      // A sphere of 20 segments and 12 rings gives 20 * 12 * 2 - 2 * 20 = 440 triangles.
      b.QuadIdx(i0, i0 + 1, i0 + stride + 1, i0 + stride);
    }
}

// Closes an end with a fan around a centre vertex. The rim gets its own vertices because its flat
// normal differs from the side's at the same positions, which keeps the edge sharp.
void Cap(Builder& b, float radius, float y, float ny, int segments) {
  uint32_t c = b.V({0, y, 0}, {0, ny, 0}, {0.5f, 0.5f});
  uint32_t first = static_cast<uint32_t>(b.mesh->vertices.size());
  for (int s = 0; s <= segments; ++s) {
    float phi = static_cast<float>(s) / static_cast<float>(segments) * 2.0f * math::kPi;
    b.V({std::cos(phi) * radius, y, std::sin(phi) * radius}, {0, ny, 0}, {0.5f + 0.5f * std::cos(phi), 0.5f + 0.5f * std::sin(phi)});
  }
  for (int s = 0; s < segments; ++s) b.Tri(c, first + static_cast<uint32_t>(s), first + static_cast<uint32_t>(s) + 1);
}

}  // namespace

// Picks the segment counts by the detail's numeric value, so the rows of kCuts must stay in the
// order of MeshDetail, and a new detail needs a row.
std::shared_ptr<Mesh> Mesh::Create(PrimitiveType type, MeshDetail detail) {
  // Segments (and rings) of the curved shapes at each detail, Full first.
  struct Cuts {
    int sphere, sphereRings, capsule, capsuleRings, cylinder, cone;
  };
  static constexpr Cuts kCuts[] = {
      {20, 12, 16, 6, 20, 24},  // Full
      {14, 8, 12, 4, 14, 16},   // Medium
      {10, 6, 8, 3, 10, 12},    // Coarse
      {8, 5, 6, 2, 8, 8},       // Tiny
      {6, 4, 5, 2, 6, 6},       // Speck
  };
  const Cuts& k = kCuts[static_cast<size_t>(detail)];
  switch (type) {
    case PrimitiveType::Box: return Box();
    case PrimitiveType::Sphere: return Sphere(0.5f, k.sphere, k.sphereRings);
    case PrimitiveType::Capsule: return Capsule(0.5f, 2.0f, k.capsule, k.capsuleRings);
    case PrimitiveType::Cylinder: return Cylinder(0.5f, 2.0f, k.cylinder);
    case PrimitiveType::Cone: return Cone(0.5f, 1.0f, k.cone);
    case PrimitiveType::Plane: return Plane();
    case PrimitiveType::Quad: return Quad();
  }
  return Box();
}

std::shared_ptr<Mesh> Mesh::Box(const Vector3& size) {
  Builder b;
  const Vector3 h = size * 0.5f;
  const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const Vector3& n : normals) {
    // Two axes spanning the face.
    Vector3 u = std::fabs(n.y) > 0.5f ? Vector3(1, 0, 0) : glm::cross(Vector3(0, 1, 0), n);
    // For the +x face u is (0, 0, -1) and v is (0, 1, 0). Some axes come out negative, hence the
    // absolute values when the half sizes are picked below.
    Vector3 v = glm::cross(n, u);
    Vector3 c = n * h;
    Vector3 hu = u * glm::abs(glm::dot(u, h)), hv = v * glm::abs(glm::dot(v, h));
    // Faces share no vertices, 24 in total, so that each keeps its flat normal and a full 0 to 1
    // texture square.
    uint32_t i0 = b.V(c - hu - hv, n, {0, 0});
    uint32_t i1 = b.V(c + hu - hv, n, {1, 0});
    uint32_t i2 = b.V(c + hu + hv, n, {1, 1});
    uint32_t i3 = b.V(c - hu + hv, n, {0, 1});
    b.QuadIdx(i0, i1, i2, i3);
  }
  return b.Done("Box");
}

std::shared_ptr<Mesh> Mesh::Sphere(float radius, int segments, int rings) {
  Builder b;
  // Fewer than 3 segments or 2 rings would enclose no volume, so smaller requests are raised.
  Revolve(b, std::max(segments, 3), std::max(rings, 2), [&](float t) {
    float th = t * math::kPi;
    float s = std::sin(th), c = std::cos(th);
    return std::tuple{radius * s, radius * c, s, c};
  });
  return b.Done("Sphere");
}

std::shared_ptr<Mesh> Mesh::Capsule(float radius, float height, int segments, int rings) {
  Builder b;
  // Half the length of the straight part: 2 * 0.5 - 0.5 = 0.5 by default. A height below the
  // diameter gives 0, and the shape becomes a sphere.
  const float half = std::max(height * 0.5f - radius, 0.0f);
  rings = std::max(rings, 2);
  // Rows 0..rings: top hemisphere; rows rings+1..2*rings+1: bottom hemisphere.
  const int rows = 2 * rings + 1;
  Revolve(b, std::max(segments, 3), rows, [&](float t) {
    // Recovers the row number from t = r / rows. With 6 rings there are 13 rows of quads; vertex
    // rows 6 and 7 both lie on the equator angle, one raised by half and one lowered, and the
    // quads between them form the straight side.
    int r = static_cast<int>(std::lround(t * rows));
    bool top = r <= rings;
    float th = top ? (static_cast<float>(r) / rings) * math::kPi * 0.5f
                   : math::kPi * 0.5f + (static_cast<float>(r - rings - 1) / rings) * math::kPi * 0.5f;
    float s = std::sin(th), c = std::cos(th);
    return std::tuple{radius * s, radius * c + (top ? half : -half), s, c};
  });
  return b.Done("Capsule");
}

std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int segments) {
  Builder b;
  segments = std::max(segments, 3);
  const float h = height * 0.5f;
  Revolve(b, segments, 1, [&](float t) { return std::tuple{radius, h - t * height, 1.0f, 0.0f}; });
  Cap(b, radius, h, 1.0f, segments);
  Cap(b, radius, -h, -1.0f, segments);
  return b.Done("Cylinder");
}

std::shared_ptr<Mesh> Mesh::Cone(float radius, float height, int segments) {
  Builder b;
  segments = std::max(segments, 3);
  const float slant = std::sqrt(radius * radius + height * height);
  // The side runs along (radius, -height), so its normal is (height, radius) divided by the slant.
  // Radius 0.5 and height 1 give about (0.894, 0.447).
  const float nr = height / slant, ny = radius / slant;
  const float h = height * 0.5f;
  // The apex row still has a vertex per column, all at one point, so that each keeps the normal of
  // its own direction.
  Revolve(b, segments, 1, [&](float t) { return std::tuple{radius * t, h - t * height, nr, ny}; });
  Cap(b, radius, -h, -1.0f, segments);
  return b.Done("Cone");
}

// Lays out (n + 1) squared vertices row by row along z. The default 10 subdivisions give 121
// vertices and 200 triangles.
std::shared_ptr<Mesh> Mesh::Plane(float size, int subdivisions) {
  Builder b;
  const int n = std::max(subdivisions, 1);
  for (int z = 0; z <= n; ++z)
    for (int x = 0; x <= n; ++x) {
      float u = static_cast<float>(x) / n, v = static_cast<float>(z) / n;
      b.V({(u - 0.5f) * size, 0, (v - 0.5f) * size}, {0, 1, 0}, {u, v});
    }
  const uint32_t stride = static_cast<uint32_t>(n + 1);
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x) {
      uint32_t i0 = static_cast<uint32_t>(z) * stride + static_cast<uint32_t>(x);
      b.QuadIdx(i0, i0 + 1, i0 + stride + 1, i0 + stride);
    }
  return b.Done("Plane");
}

std::shared_ptr<Mesh> Mesh::Quad(float size) {
  Builder b;
  const float h = size * 0.5f;
  const Vector3 n(0, 0, -1);
  uint32_t i0 = b.V({-h, -h, 0}, n, {0, 0});
  uint32_t i1 = b.V({h, -h, 0}, n, {1, 0});
  uint32_t i2 = b.V({h, h, 0}, n, {1, 1});
  uint32_t i3 = b.V({-h, h, 0}, n, {0, 1});
  b.QuadIdx(i0, i1, i2, i3);
  return b.Done("Quad");
}

}  // namespace engine
