// Compiles: the renderer sees its own folder and the core it links.
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
