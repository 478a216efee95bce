#include "game/art/PartMeshes.h"

#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"

void PartMeshes::Assign(engine::RenderWorld& world, engine::MeshRenderer& r, engine::PrimitiveType shape, bool small) {
  r.mesh = small ? world.CoarsePrimitive(shape) : world.Primitive(shape);
  r.lods = {};
  if (!small) {
    r.lods[0] = {world.MediumPrimitive(shape), kMediumBelowPixels};
    r.lods[1] = {world.CoarsePrimitive(shape), kCoarseBelowPixels};
  }
  r.lods[2] = {world.TinyPrimitive(shape), kTinyBelowPixels};
}
