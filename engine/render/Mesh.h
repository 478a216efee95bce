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

class Mesh {
 public:
  Mesh() = default;
  ~Mesh();
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  static std::shared_ptr<Mesh> Create(PrimitiveType type);
  static std::shared_ptr<Mesh> Box(const Vector3& size = {1, 1, 1});
  // The same unit shape with under half the triangles: its outline strays under a pixel from
  // the full one's on parts up to about 80 px across.
  static std::shared_ptr<Mesh> CreateMedium(PrimitiveType type);
  // The same unit shape with about a quarter of the triangles: for parts that are small on
  // screen, where the curve still reads.
  static std::shared_ptr<Mesh> CreateCoarse(PrimitiveType type);
  // Coarser still, for parts a dozen pixels across: the outline strays under a pixel there.
  static std::shared_ptr<Mesh> CreateTiny(PrimitiveType type);
  // The fewest triangles that still read as the shape, for specks a few pixels across.
  static std::shared_ptr<Mesh> CreateSpeck(PrimitiveType type);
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
