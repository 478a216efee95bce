/*
 * Feeds two kinds of triangles through one draw path. The constructor compiles three programs and
 * sets up two vertex arrays, one for flat screen vertices and one for vertices already placed in
 * the world. DrawScreen uploads the batcher's lists as they are, while DrawWorldTexts first builds
 * its own vertices, indices and batches. Both set blend and depth state, leave their vertex array
 * bound and call DrawBatch per batch, which picks program and texture and reads indices from
 * whatever array is bound. Font atlases reach the GPU at that last moment, so glyphs baked earlier
 * in the frame are included.
 */
#include "engine/ui/UiRenderer.h"


#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/GL.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/text/Font.h"
#include "engine/ui/WorldText.h"

namespace engine::ui {

namespace {

// The attribute locations here and in the world variant must match the indices MakeVertexArray
// enables: 0 position, 1 uv, 2 colour.
const char* kVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMvp;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uMvp * vec4(aPos, 0.0, 1.0);
}
)";

// World texts come already placed in the world: texts in a row share a draw.
const char* kWorldVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMvp;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uMvp * vec4(aPos, 1.0);
}
)";

// A batch without a texture samples the 1x1 white texel, so the product is the vertex colour
// alone.
const char* kSpriteFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = texture(uTex, vUv) * vColor; }
)";

// Distance field: 0.5 is the glyph's edge; the outline grows the edge outwards.
const char* kSdfFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
uniform float uOutline;
uniform vec4 uOutlineColor;
out vec4 fragColor;
void main() {
  float d = texture(uTex, vUv).r;
  float w = max(fwidth(d) * 0.7, 0.0001);
  float fill = smoothstep(0.5 - w, 0.5 + w, d);
  if (uOutline <= 0.0) {
    fragColor = vec4(vColor.rgb, vColor.a * fill);
  } else {
    float outer = smoothstep(0.5 - uOutline - w, 0.5 - uOutline + w, d);
    vec3 rgb = mix(uOutlineColor.rgb, vColor.rgb, fill);
    float a = max(vColor.a * fill, uOutlineColor.a * outer);
    fragColor = vec4(rgb, a);
  }
  if (fragColor.a <= 0.002) discard;
}
)";

}  // namespace

namespace {
// A vertex array over a fresh vertex and index buffer, for vertices of position (`dims`
// floats), uv and colour.
template <class V>
void MakeVertexArray(int dims, unsigned& vao, unsigned& vbo, unsigned& ibo) {
  glGenVertexArrays(1, &vao);
  glGenBuffers(1, &vbo);
  glGenBuffers(1, &ibo);
  // The vertex array is bound first because it records what follows: the index buffer binding, and
  // for each attribute the array buffer bound when its pointer is set.
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(0, dims, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<void*>(offsetof(V, position)));
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<void*>(offsetof(V, uv)));
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<void*>(offsetof(V, color)));
}
}  // namespace

UiRenderer::UiRenderer() : epoch_(gl::ContextEpoch()) {
  // Room for a road full of labels: the lists are refilled each frame and must not grow in play.
  constexpr size_t kGlyphs = 4096;
  worldVertices_.reserve(kGlyphs * 4);
  worldIndices_.reserve(kGlyphs * 6);
  worldBatches_.reserve(256);
  scratch_.vertices.reserve(256 * 4);
  scratch_.indices.reserve(256 * 6);
  std::string error;
  // Each program is tried only if the one before it succeeded, so the logged message belongs to
  // the first that failed.
  sprite_ = Shader::Create(kVertex, kSpriteFragment, &error);
  if (sprite_) sdf_ = Shader::Create(kVertex, kSdfFragment, &error);
  if (sdf_) worldSdf_ = Shader::Create(kWorldVertex, kSdfFragment, &error);
  if (!available()) Log::Error("UiRenderer: " + error);
  MakeVertexArray<UiVertex>(2, vao_, vbo_, ibo_);
  MakeVertexArray<WorldVertex>(3, worldVao_, worldVbo_, worldIbo_);
  // Unbound so that a later index buffer binding cannot replace the one recorded in the world
  // vertex array.
  glBindVertexArray(0);

  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // The default minifying filter expects mipmaps; with only level 0 present the texture would be
  // incomplete and not sample as white.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  gl::FrameErrorChecks().NoteObjectsMade();
}

UiRenderer::~UiRenderer() {
  // Objects of a context that has ended are gone with it.
  if (epoch_ == 0 || epoch_ != gl::ContextEpoch()) return;
  // The map holds only textures made by AtlasFor; sprite textures belong to their Texture objects
  // and never enter it.
  for (auto& [font, atlas] : atlases_) glDeleteTextures(1, &atlas.id);
  glDeleteTextures(1, &white_);
  glDeleteBuffers(1, &vbo_);
  glDeleteBuffers(1, &ibo_);
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &worldVbo_);
  glDeleteBuffers(1, &worldIbo_);
  glDeleteVertexArrays(1, &worldVao_);
}

// A new entry starts with id 0 and a version of UINT32_MAX, so a font's first use normally both
// creates the texture and fills it; later calls upload again only when the font's version has
// moved. The font must not be null.
unsigned UiRenderer::AtlasFor(Font* font) {
  Atlas& a = atlases_[font];
  if (!a.id) {
    glGenTextures(1, &a.id);
    gl::FrameErrorChecks().NoteObjectsMade();
    glBindTexture(GL_TEXTURE_2D, a.id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  if (a.version != font->atlasVersion()) {
    glBindTexture(GL_TEXTURE_2D, a.id);
    // Rows are single bytes with no padding, while GL's default of 4 assumes each row starts on a
    // multiple of four bytes. The default is put back for other uploads.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, Font::kAtlasSize, Font::kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE, font->atlas().data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    a.version = font->atlasVersion();
  }
  return a.id;
}

void UiRenderer::Upload(const std::vector<UiVertex>& v, const std::vector<uint32_t>& i) {
  // Bound before the index buffer, whose binding would otherwise be recorded in another vertex
  // array. It stays bound for the draws that follow.
  glBindVertexArray(vao_);
  UploadTo(vbo_, vboBytes_, v.data(), v.size() * sizeof(UiVertex), GL_ARRAY_BUFFER);
  UploadTo(ibo_, iboBytes_, i.data(), i.size() * sizeof(uint32_t), GL_ELEMENT_ARRAY_BUFFER);
}

// The capacity is the caller's record of this buffer's size in bytes. Growth doubles the need:
// 1000 bytes into an empty buffer allocates 2000, a later 1800 fits, and 2100 reallocates to 4200.
// It never shrinks.
void UiRenderer::UploadTo(unsigned buffer, size_t& capacity, const void* data, size_t bytes, unsigned target) {
  glBindBuffer(target, buffer);
  if (bytes > capacity) {
    capacity = bytes * 2;
    glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

// The caller must have bound the vertex array that suits the program. Passing a program replaces
// only the shader; texture and outline still follow the batch's material.
void UiRenderer::DrawBatch(const UiBatch& b, const Matrix4& mvp, Shader* program) {
  if (!available()) return;
  Shader& p = program ? *program : b.material == UiMaterial::FontSdf ? *sdf_ : *sprite_;
  p.Use();
  p.Set("uMvp", mvp);
  p.Set("uTex", 0);
  // Unit 0 is made active before AtlasFor, which binds to the active unit while creating or
  // uploading.
  glActiveTexture(GL_TEXTURE0);
  unsigned tex = white_;
  if (b.material == UiMaterial::FontSdf) {
    if (!b.font) return;
    tex = AtlasFor(b.font);
    p.Set("uOutline", b.outlineWidth);
    p.Set("uOutlineColor", b.outlineColor);
  } else if (b.texture) {
    // Sprites share their texture objects with the 3D renderer.
    if (GLuint id = const_cast<Texture*>(b.texture)->glHandle()) tex = id;
  }
  glBindTexture(GL_TEXTURE_2D, tex);
  // With an index buffer bound, the last argument is a byte offset: firstIndex 6 starts at byte
  // 24.
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT, reinterpret_cast<void*>(b.firstIndex * sizeof(uint32_t)));
  ++drawCalls_;
}

void UiRenderer::DrawScreen(const UiBatcher& batcher, int width, int height, int viewportW, int viewportH) {
  if (batcher.batches().empty() || width <= 0 || height <= 0) return;
  // Only the scissor needs this scale, as the projection already stretches the layout over the
  // viewport. A layout 1000 wide in a viewport of 500 gives sx 0.5.
  const float sx = static_cast<float>(viewportW) / static_cast<float>(width), sy = static_cast<float>(viewportH) / static_cast<float>(height);
  // Glyphs baked while batching must reach the GPU before the draw.
  Upload(batcher.vertices(), batcher.indices());
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that coverage adds up: 0.5 drawn over an empty target leaves 0.5,
  // where the colour factors would leave 0.25.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Clip rectangles are in the picture's pixels; the picture may stand inside a letterbox.
  GLint view[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, view);
  // Maps layout pixels to clip space: for a width of 800, x 0 becomes -1 and x 800 becomes 1.
  Matrix4 ortho(1.0f);
  ortho[0][0] = 2.0f / static_cast<float>(width);
  ortho[1][1] = 2.0f / static_cast<float>(height);
  ortho[3][0] = -1.0f;
  ortho[3][1] = -1.0f;
  for (const UiBatch& b : batcher.batches()) {
    if (b.clipped) {
      glEnable(GL_SCISSOR_TEST);
      // Rounded outwards so partly covered edge pixels stay: at scale 1, a clip from 10.4 to 20.2
      // becomes 10 to 21, a width of 11.
      int x = static_cast<int>(std::floor(b.clip.x * sx)), y = static_cast<int>(std::floor(b.clip.y * sy));
      int x1 = static_cast<int>(std::ceil(b.clip.xMax() * sx)), y1 = static_cast<int>(std::ceil(b.clip.yMax() * sy));
      // GL rejects a negative size, so an inverted clip becomes an empty one that draws nothing.
      glScissor(view[0] + x, view[1] + y, std::max(0, x1 - x), std::max(0, y1 - y));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    DrawBatch(b, ortho);
  }
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
}

// Texts must arrive sorted farthest first; this method keeps their order and does not sort.
void UiRenderer::DrawWorldTexts(const std::vector<WorldText*>& texts, const Matrix4& viewProjection, const Quaternion& cameraRotation) {
  if (texts.empty()) return;
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  worldVertices_.clear();
  worldIndices_.clear();
  worldBatches_.clear();
  for (WorldText* t : texts) {
    scratch_.Clear();
    t->BuildMesh(scratch_);
    Font* font = t->font();
    if (scratch_.indices.empty() || !font) continue;
    Transform* tr = t->transform();
    // A text facing the camera keeps its own position and scale but takes the camera's rotation,
    // in place of its own and its parents'.
    const Matrix4 model = t->faceCamera ? math::TRS(tr->position(), cameraRotation, tr->lossyScale()) : tr->localToWorldMatrix();
    UiBatch b;
    b.material = UiMaterial::FontSdf;
    b.font = font;
    if (t->outlineWidth > 0) {
      // Turns a width in ems into field units, where the whole range is 1 and the edge sits at
      // 0.5. If the range were 0.2 em, a width of 0.1 would give 0.25. The limit of 0.45 keeps the
      // shader's outer threshold above zero, so the empty field around a glyph is not filled.
      b.outlineWidth = math::Clamp(t->outlineWidth / (Font::kSdfRange / Font::kBakeEm) * 0.5f, 0.0f, 0.45f);
      b.outlineColor = t->outlineColor;
    }
    // Back to front is kept: a text joins the draw of the one before it only.
    if (worldBatches_.empty() || !worldBatches_.back().SameState(b)) {
      b.firstIndex = static_cast<uint32_t>(worldIndices_.size());
      worldBatches_.push_back(b);
    }
    const auto base = static_cast<uint32_t>(worldVertices_.size());
    for (const UiVertex& v : scratch_.vertices)
      worldVertices_.push_back({Vector3(model * Vector4(v.position.x, v.position.y, 0.0f, 1.0f)), v.uv, v.color});
    for (uint32_t i : scratch_.indices) worldIndices_.push_back(base + i);
    // Joining only the last batch keeps its indices contiguous, so a count is enough: texts of 5
    // and 3 quads make one draw of 48 indices.
    worldBatches_.back().indexCount += static_cast<uint32_t>(scratch_.indices.size());
  }
  if (worldBatches_.empty()) return;
  glBindVertexArray(worldVao_);
  UploadTo(worldVbo_, worldVboBytes_, worldVertices_.data(), worldVertices_.size() * sizeof(WorldVertex), GL_ARRAY_BUFFER);
  UploadTo(worldIbo_, worldIboBytes_, worldIndices_.data(), worldIndices_.size() * sizeof(uint32_t), GL_ELEMENT_ARRAY_BUFFER);
  // The world program is passed because DrawBatch would otherwise choose the one reading
  // two-component positions. The vertices already include their model matrix, so viewProjection
  // alone completes the transform.
  for (const UiBatch& b : worldBatches_) DrawBatch(b, viewProjection, worldSdf_.get());
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}

}  // namespace engine::ui
