#pragma once
// Draws batched UI triangles and world-space texts with OpenGL (ES 3.0 feature set). Made in
// a current GL context and used only there; owns its shaders, buffers and one atlas texture
// per font, re-uploaded when the font adds glyphs. The UI system registers it as a pass of
// the RenderSystem; tests may drive it directly.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/UiBatcher.h"

namespace engine {
class Font;
class Shader;
class Texture;
class WorldText;
}  // namespace engine

namespace engine::ui {

class UiRenderer {
 public:
  UiRenderer();
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // False when the shaders failed (said in the log); then nothing is drawn.
  bool available() const { return sprite_ && sdf_ && worldSdf_; }

  // Screen-space batches laid out for a screen of screenW x screenH pixels, stretched over
  // a viewport of viewportW x viewportH (the same size, unless a screenshot differs).
  void DrawScreen(const UiBatcher& batcher, int screenW, int screenH, int viewportW, int viewportH);
  void DrawScreen(const UiBatcher& batcher, int width, int height) { DrawScreen(batcher, width, height, width, height); }
  // World texts, depth-tested (not written) against the scene. `cameraRotation` turns texts
  // that face the camera.
  void DrawWorldTexts(const std::vector<WorldText*>& texts, const Matrix4& viewProjection, const Quaternion& cameraRotation);

  int drawCalls() const { return drawCalls_; }
  void ResetCounters() { drawCalls_ = 0; }

 private:
  struct Atlas {
    unsigned id = 0;
    uint32_t version = UINT32_MAX;
  };
  unsigned AtlasFor(Font* font);
  struct WorldVertex {
    Vector3 position{0, 0, 0};
    Vector2 uv{0, 0};
    Color color;
  };
  void Upload(const std::vector<UiVertex>& v, const std::vector<uint32_t>& i);
  static void UploadTo(unsigned buffer, size_t& capacity, const void* data, size_t bytes, unsigned target);
  // With `program` null, the one for the batch's material on screen-space vertices.
  void DrawBatch(const UiBatch& b, const Matrix4& mvp, Shader* program = nullptr);

  std::unique_ptr<Shader> sprite_, sdf_, worldSdf_;
  uint32_t epoch_ = 0;
  unsigned vao_ = 0, vbo_ = 0, ibo_ = 0, white_ = 0;
  size_t vboBytes_ = 0, iboBytes_ = 0;
  unsigned worldVao_ = 0, worldVbo_ = 0, worldIbo_ = 0;
  size_t worldVboBytes_ = 0, worldIboBytes_ = 0;
  std::vector<WorldVertex> worldVertices_;
  std::vector<uint32_t> worldIndices_;
  std::vector<UiBatch> worldBatches_;
  std::unordered_map<Font*, Atlas> atlases_;
  int drawCalls_ = 0;
  UiMesh scratch_;
};

}  // namespace engine::ui
