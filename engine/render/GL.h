#pragma once
// OpenGL access for the renderer and the UI: the OpenGL ES 3.0 feature set through libepoxy.
// Shader bodies are GLSL ES 3.00; only the #version line differs on a desktop core context.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>  // WebGL 2: every call the engine makes is there
#else
#include <epoxy/gl.h>
#endif

#include <cstdint>
#include <string>

namespace engine::gl {

// GL objects remember the context they were made in. A context that ends invalidates them
// all at once (they are re-created lazily in the next context, never deleted in the wrong one).
uint32_t ContextEpoch();  // 0 while no context is current
bool ContextIsES();
void BeginContext(bool es);
void EndContext();

// "#version 300 es" + precision lines, or "#version 330 core".
std::string ShaderHeader();

// Drains glGetError; logs and returns false when an error was pending.
bool CheckError(const char* where);

}  // namespace engine::gl
