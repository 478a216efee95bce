#pragma once
// Draws batched UI triangles and world-space texts with OpenGL (ES 3.0 feature set). Needs a
// current GL context for every call after construction; owns its shaders, buffers and one
// atlas texture per font, re-uploaded when the font adds glyphs.
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/UiBatcher.h"

namespace engine {
class Font;
class Texture;
class WorldText;
}  // namespace engine

namespace engine::ui {

class UiRenderer {
 public:
  // `glsl100es`: GLSL ES 3.00 shaders (an ES context) rather than GLSL 3.30 core.
  explicit UiRenderer(bool glslEs);
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // Texture objects of sprites come from the renderer that owns textures; 0 draws white.
  std::function<unsigned(const Texture*)> textureId;

  // Screen-space batches over a framebuffer of width x height pixels.
  void DrawScreen(const UiBatcher& batcher, int width, int height);
  // World texts, depth-tested (not written) against the scene. `cameraRotation` turns texts
  // that face the camera.
  void DrawWorldTexts(const std::vector<WorldText*>& texts, const Matrix4& viewProjection, const Quaternion& cameraRotation);

  int drawCalls() const { return drawCalls_; }
  void ResetCounters() { drawCalls_ = 0; }

 private:
  struct Program {
    unsigned id = 0;
    int mvp = -1, tex = -1, outline = -1, outlineColor = -1;
  };
  struct Atlas {
    unsigned id = 0;
    uint32_t version = UINT32_MAX;
  };
  unsigned AtlasFor(Font* font);
  void Upload(const std::vector<UiVertex>& v, const std::vector<uint32_t>& i);
  void DrawBatch(const UiBatch& b, const Matrix4& mvp);

  Program sprite_, sdf_;
  unsigned vao_ = 0, vbo_ = 0, ibo_ = 0, white_ = 0;
  size_t vboBytes_ = 0, iboBytes_ = 0;
  std::unordered_map<Font*, Atlas> atlases_;
  int drawCalls_ = 0;
  UiMesh scratch_;
};

}  // namespace engine::ui
