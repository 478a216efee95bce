#include "game/art/PartMeshes.h"

#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"

void PartMeshes::Assign(engine::RenderWorld& world, engine::MeshRenderer& r, engine::PrimitiveType shape, bool small) {
  r.mesh = small ? world.CoarsePrimitive(shape) : world.Primitive(shape);
  if (small) r.lods = {{{world.TinyPrimitive(shape), kTinyBelowPixels}, {world.SpeckPrimitive(shape), kSpeckBelowPixels}, {}}};
  else
    r.lods = {{{world.MediumPrimitive(shape), kMediumBelowPixels},
               {world.CoarsePrimitive(shape), kCoarseBelowPixels},
               {world.TinyPrimitive(shape), kTinyBelowPixels}}};
}
