#include "game/art/PartMeshes.h"

#include <algorithm>

#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"

void PartMeshes::Assign(engine::RenderWorld& world, engine::MeshRenderer& r, engine::PrimitiveType shape, bool small) {
  using D = engine::MeshDetail;
  r.mesh = world.Primitive(shape, small ? D::Coarse : D::Full);
  if (small)
    r.lods = {{{world.Primitive(shape, D::Tiny), kTinyBelowPixels}, {world.Primitive(shape, D::Speck), kSpeckBelowPixels}, {}}};
  else
    r.lods = {{{world.Primitive(shape, D::Medium), kMediumBelowPixels},
               {world.Primitive(shape, D::Coarse), kCoarseBelowPixels},
               {world.Primitive(shape, D::Tiny), kTinyBelowPixels}}};
}

engine::ModelBuilder::MeshChoice PartMeshes::Choice(engine::RenderWorld& world, float smallBelow) {
  return [&world, smallBelow](engine::MeshRenderer& r, engine::PrimitiveType shape, const engine::Vector3& scale) {
    Assign(world, r, shape, std::max({scale.x, scale.y, scale.z}) < smallBelow);
  };
}
