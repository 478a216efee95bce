// Must not compile: the renderer does not link physics, so it cannot see it.
#include "engine/render/Camera.h"
#include "engine/physics/Rigidbody.h"
