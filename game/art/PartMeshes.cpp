#include "game/art/PartMeshes.h"

#include <algorithm>

#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"

PartMeshes::Set PartMeshes::For(engine::RenderWorld& world, engine::PrimitiveType shape, bool small) {
  using D = engine::MeshDetail;
  Set s;
  s.mesh = world.Primitive(shape, small ? D::Coarse : D::Full);
  if (small)
    s.lods = {{{world.Primitive(shape, D::Tiny), kTinyBelowPixels}, {world.Primitive(shape, D::Speck), kSpeckBelowPixels}, {}}};
  else
    s.lods = {{{world.Primitive(shape, D::Medium), kMediumBelowPixels},
               {world.Primitive(shape, D::Coarse), kCoarseBelowPixels},
               {world.Primitive(shape, D::Tiny), kTinyBelowPixels}}};
  return s;
}

bool PartMeshes::IsSmall(const engine::Vector3& scale, float smallBelow) { return std::max({scale.x, scale.y, scale.z}) < smallBelow; }

void PartMeshes::Assign(engine::RenderWorld& world, engine::MeshRenderer& r, engine::PrimitiveType shape, bool small) {
  Set s = For(world, shape, small);
  r.mesh = std::move(s.mesh);
  r.lods = std::move(s.lods);
}

engine::ModelBuilder::MeshChoice PartMeshes::Choice(engine::RenderWorld& world, float smallBelow) {
  // The world is held by reference, so it must outlive the returned function.
  return [&world, smallBelow](engine::MeshRenderer& r, engine::PrimitiveType shape, const engine::Vector3& scale) {
    Assign(world, r, shape, IsSmall(scale, smallBelow));
  };
}
