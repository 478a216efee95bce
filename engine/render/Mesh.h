#pragma once
// Triangle geometry: positions, normals, texture coordinates and indices, with lazily
// uploaded GL buffers. The primitives follow the usual editor sizes: a unit box, a sphere
// of diameter 1, capsule and cylinder of radius 0.5 and height 2, a cone of radius 0.5 and
// height 1 (apex up), a 10 x 10 plane facing +y, a unit quad in x-y facing -z.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/GL.h"
#include "engine/render/Geometry.h"

namespace engine {

struct Vertex {
  Vector3 position{0, 0, 0};
  Vector3 normal{0, 1, 0};
  Vector2 uv{0, 0};
};

enum class PrimitiveType { Box, Sphere, Capsule, Cylinder, Cone, Plane, Quad };

// How finely a curved primitive is cut, for parts smaller and smaller on screen. At the size
// each is meant for, its outline strays under about a pixel from the full shape's:
//   Full    the shape up close (a sphere: 20 segments, 440 triangles)
//   Medium  under half the triangles (14 segments, 196)
//   Coarse  about a quarter (10 segments, 100): small parts, where the curve still reads
//   Tiny    parts a dozen pixels across (8 segments, 64)
//   Speck   the fewest that still read as the shape, a few pixels across (6 segments, 36)
// Boxes, planes and quads are the same at every detail.
enum class MeshDetail { Full, Medium, Coarse, Tiny, Speck };

class Mesh {
 public:
  Mesh() = default;
  ~Mesh();
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  // A unit primitive cut to `detail`.
  static std::shared_ptr<Mesh> Create(PrimitiveType type, MeshDetail detail = MeshDetail::Full);
  static std::shared_ptr<Mesh> Box(const Vector3& size = {1, 1, 1});
  static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 20, int rings = 12);
  static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 16, int rings = 6);
  static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 20);
  static std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1.0f, int segments = 24);
  static std::shared_ptr<Mesh> Plane(float size = 10.0f, int subdivisions = 10);
  static std::shared_ptr<Mesh> Quad(float size = 1.0f);

  std::string name;
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;  // triangles, counter-clockwise seen from outside

  // Call after editing vertices or indices: bounds are recomputed, GL buffers re-uploaded.
  void MarkChanged();
  const Bounds& bounds() const { return bounds_; }
  int triangleCount() const { return static_cast<int>(indices.size() / 3); }

  // Binds the vertex array (attributes 0 position, 1 normal, 2 uv), uploading when needed.
  // False without a context or with an empty mesh.
  bool Bind();

 private:
  Bounds bounds_;
  uint64_t revision_ = 1;
  uint64_t uploaded_ = 0;
  uint32_t epoch_ = 0;
  GLuint vao_ = 0, vbo_ = 0, ebo_ = 0;
};

}  // namespace engine
