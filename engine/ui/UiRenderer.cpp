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

UiRenderer::UiRenderer() : epoch_(gl::ContextEpoch()) {
  std::string error;
  sprite_ = Shader::Create(kVertex, kSpriteFragment, &error);
  if (sprite_) sdf_ = Shader::Create(kVertex, kSdfFragment, &error);
  if (!available()) Log::Error("UiRenderer: " + error);
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, position)));
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, uv)));
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, color)));
  glBindVertexArray(0);

  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

UiRenderer::~UiRenderer() {
  // Objects of a context that has ended are gone with it.
  if (epoch_ == 0 || epoch_ != gl::ContextEpoch()) return;
  for (auto& [font, atlas] : atlases_) glDeleteTextures(1, &atlas.id);
  glDeleteTextures(1, &white_);
  glDeleteBuffers(1, &vbo_);
  glDeleteBuffers(1, &ibo_);
  glDeleteVertexArrays(1, &vao_);
}

unsigned UiRenderer::AtlasFor(Font* font) {
  Atlas& a = atlases_[font];
  if (!a.id) {
    glGenTextures(1, &a.id);
    glBindTexture(GL_TEXTURE_2D, a.id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  if (a.version != font->atlasVersion()) {
    glBindTexture(GL_TEXTURE_2D, a.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, Font::kAtlasSize, Font::kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE, font->atlas().data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    a.version = font->atlasVersion();
  }
  return a.id;
}

void UiRenderer::Upload(const std::vector<UiVertex>& v, const std::vector<uint32_t>& i) {
  glBindVertexArray(vao_);
  size_t vb = v.size() * sizeof(UiVertex), ib = i.size() * sizeof(uint32_t);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  if (vb > vboBytes_) {
    vboBytes_ = vb * 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboBytes_), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vb), v.data());
  if (ib > iboBytes_) {
    iboBytes_ = ib * 2;
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(iboBytes_), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ib), i.data());
}

void UiRenderer::DrawBatch(const UiBatch& b, const Matrix4& mvp) {
  if (!available()) return;
  Shader& p = b.material == UiMaterial::FontSdf ? *sdf_ : *sprite_;
  p.Use();
  p.Set("uMvp", mvp);
  p.Set("uTex", 0);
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
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT, reinterpret_cast<void*>(b.firstIndex * sizeof(uint32_t)));
  ++drawCalls_;
}

void UiRenderer::DrawScreen(const UiBatcher& batcher, int width, int height, int viewportW, int viewportH) {
  if (batcher.batches().empty() || width <= 0 || height <= 0) return;
  const float sx = static_cast<float>(viewportW) / static_cast<float>(width), sy = static_cast<float>(viewportH) / static_cast<float>(height);
  // Glyphs baked while batching must reach the GPU before the draw.
  Upload(batcher.vertices(), batcher.indices());
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Clip rectangles are in the picture's pixels; the picture may stand inside a letterbox.
  GLint view[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, view);
  Matrix4 ortho(1.0f);
  ortho[0][0] = 2.0f / static_cast<float>(width);
  ortho[1][1] = 2.0f / static_cast<float>(height);
  ortho[3][0] = -1.0f;
  ortho[3][1] = -1.0f;
  for (const UiBatch& b : batcher.batches()) {
    if (b.clipped) {
      glEnable(GL_SCISSOR_TEST);
      int x = static_cast<int>(std::floor(b.clip.x * sx)), y = static_cast<int>(std::floor(b.clip.y * sy));
      int x1 = static_cast<int>(std::ceil(b.clip.xMax() * sx)), y1 = static_cast<int>(std::ceil(b.clip.yMax() * sy));
      glScissor(view[0] + x, view[1] + y, std::max(0, x1 - x), std::max(0, y1 - y));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    DrawBatch(b, ortho);
  }
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
}

void UiRenderer::DrawWorldTexts(const std::vector<WorldText*>& texts, const Matrix4& viewProjection, const Quaternion& cameraRotation) {
  if (texts.empty()) return;
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  for (WorldText* t : texts) {
    scratch_.Clear();
    t->BuildMesh(scratch_);
    Font* font = t->font();
    if (scratch_.indices.empty() || !font) continue;
    Transform* tr = t->transform();
    Matrix4 model = t->faceCamera ? math::TRS(tr->position(), cameraRotation, tr->lossyScale()) : tr->localToWorldMatrix();
    Upload(scratch_.vertices, scratch_.indices);
    UiBatch b;
    b.material = UiMaterial::FontSdf;
    b.font = font;
    b.indexCount = static_cast<uint32_t>(scratch_.indices.size());
    if (t->outlineWidth > 0) {
      b.outlineWidth = math::Clamp(t->outlineWidth / (Font::kSdfRange / Font::kBakeEm) * 0.5f, 0.0f, 0.45f);
      b.outlineColor = t->outlineColor;
    }
    DrawBatch(b, viewProjection * model);
  }
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}

}  // namespace engine::ui
