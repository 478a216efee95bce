#pragma once
// The meshes a body part of a monster or an enemy draws with: the full shape up close, and
// coarser ones as it shrinks on the camera's picture. Each switches in where its outline strays
// about a pixel at most from the true curve. The size the renderer measures is the bounds'
// diagonal, about 3.5 times a sphere's radius, and a sphere of n segments strays
// 1 - cos(180 / n degrees) of its radius.
#include <array>
#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/ModelBuilder.h"
#include "engine/render/Renderer.h"

namespace engine {
class RenderWorld;
}  // namespace engine

class PartMeshes {
 public:
  static constexpr float kMediumBelowPixels = 128.0f;  // 14 segments stray 2.5 % of the radius
  static constexpr float kCoarseBelowPixels = 64.0f;   // 10 segments: 4.9 %
  static constexpr float kTinyBelowPixels = 40.0f;     // 8 segments: 7.6 %
  static constexpr float kSpeckBelowPixels = 24.0f;    // 6 segments: 13.4 %, for small parts

  // A part's mesh and its stand-ins, as a renderer takes them.
  struct Set {
    std::shared_ptr<engine::Mesh> mesh;
    std::array<engine::MeshRenderer::Lod, 3> lods;
  };
  static Set For(engine::RenderWorld& world, engine::PrimitiveType shape, bool small);
  // Whether a part of this scale is small below `smallBelow` (see the marks below).
  static bool IsSmall(const engine::Vector3& scale, float smallBelow);

  // Gives `r` the shape and its stand-ins. A small part (an eye, a hand, a horn) starts from
  // the coarse shape, since it never stands large on the picture, and goes down to a speck.
  static void Assign(engine::RenderWorld& world, engine::MeshRenderer& r, engine::PrimitiveType shape, bool small);

  // A part is small when its largest scale, in its model's units, is below its model's mark. A
  // monster's body is about 0.9 across, and its eyes, hands and horns are small; an enemy is
  // about 1.1 tall, and its face (0.3 across) stays a full part.
  static constexpr float kSmallMonsterPart = 0.35f;
  static constexpr float kSmallEnemyPart = 0.3f;
  // The mesh choice for a model builder whose small parts lie below `smallBelow`.
  static engine::ModelBuilder::MeshChoice Choice(engine::RenderWorld& world, float smallBelow);
};
