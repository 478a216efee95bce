/*
 * Keeps a light registered with RenderWorld from the time it is enabled until it is disabled.
 */
#include "engine/render/Light.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderWorld.h"

namespace engine {

void Light::OnEnable() { engine().GetSystem<RenderWorld>().Add(this); }
void Light::OnDisable() { engine().GetSystem<RenderWorld>().Remove(this); }

}  // namespace engine
