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

// When a frame's end drains the error queue. glGetError waits for the GPU to catch up (in a
// browser it is a round trip to the GPU process, longer than the game's own frame), so only
// debug builds pay it every frame; other builds check after a frame that made GL objects
// (where a bad size or format shows) and once every `everyFrames` frames.
class ErrorCheckPolicy {
 public:
#ifdef NDEBUG
  static constexpr int kDefaultEveryFrames = 600;
#else
  static constexpr int kDefaultEveryFrames = 1;
#endif
  explicit ErrorCheckPolicy(int everyFrames = kDefaultEveryFrames) : everyFrames_(everyFrames < 1 ? 1 : everyFrames) {}
  void NoteObjectsMade() { made_ = true; }
  // Counts a frame's end; true when this one should check (which restarts the count).
  bool FrameEnds() {
    if (!made_ && ++frames_ < everyFrames_) return false;
    made_ = false;
    frames_ = 0;
    return true;
  }

 private:
  int everyFrames_;
  int frames_ = 0;
  bool made_ = false;
};

// The process's policy (GL's error queue is per context, and one context is current at a time):
// code that makes GL objects notes it here; the renderer asks it at each frame's end.
ErrorCheckPolicy& FrameErrorChecks();

}  // namespace engine::gl
