/*
 * Draws each frame with OpenGL in batches, instanced unless instancing is off. Render calls
 * DrawFrame, which first draws the cameras with a target texture, then the main camera, then the
 * registered passes. DrawCamera clears, sets the shared uniforms, fills the item lists through the
 * Collect methods and draws them in a fixed order: opaque, sky, blob shadows, transparent,
 * additive. DrawItems uploads the instances and draws each run of equal state as one batch.
 * Cameras and passes start from ResetPassState, since ApplyState leaves GL state changed. An
 * occlusion query tells later frames whether the sky shows at all.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/Model.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

constexpr GLuint kInstanceAttrib = 3;  // 3..6 model columns, 7 colour, 8 texture offset/scale
constexpr int kInstanceVec4s = 6;

// For a model matrix R * S the normal needs R * S^-1. Dividing by the squared column lengths and
// then multiplying by the model gives that: with x scaled by 2, n.x / 4 * 2 = n.x / 2. The floor
// on the squares keeps a zero scale from dividing by zero. The length is not restored here; the
// fragment shader normalises.
const char* kMeshVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 i_model0;
layout(location = 4) in vec4 i_model1;
layout(location = 5) in vec4 i_model2;
layout(location = 6) in vec4 i_model3;
layout(location = 7) in vec4 i_color;
layout(location = 8) in vec4 i_st;
uniform mat4 u_viewProj;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
void main() {
  mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
  // The inverse transpose of rotation * scale, without inverting per vertex.
  mat3 m = mat3(model);
  vec3 s2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
  v_normal = m * (a_normal / max(s2, vec3(1e-12)));
  v_uv = a_uv * i_st.xy + i_st.zw;
  v_color = i_color;
  gl_Position = u_viewProj * (model * vec4(a_position, 1.0));
}
)";

// Light is ambient plus one directional light, and the normal is turned round on back faces so
// that double-sided surfaces are lit from either side. Unlit items output texture times colour
// alone.
const char* kMeshFragment = R"(
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_tex;
uniform int u_lit;
uniform vec3 u_lightDir;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
out vec4 fragColor;
void main() {
  vec4 c = texture(u_tex, v_uv) * v_color;
  if (u_lit == 1) {
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
    float d = max(dot(n, -u_lightDir), 0.0);
    c.rgb *= u_ambient + u_lightColor * d;
  }
  fragColor = c;
}
)";

// One triangle with corners (-1,-1), (3,-1) and (-1,3) covers the whole screen, built from
// gl_VertexID, so no vertex buffer is needed. With z = w = 1 it lies on the far plane and passes a
// less-or-equal depth test only where nothing nearer was drawn.
const char* kSkyVertex = R"(
out vec2 v_ndc;
void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  v_ndc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Each pixel is turned back into a view direction, whose height blends the horizon into top or
// bottom. At a height of 0.5, k is 1 - 0.5 * 0.5 = 0.75, so the colour changes fastest near the
// horizon. The optional texture is read by azimuth and elevation, as a latitude-longitude map.
const char* kSkyFragment = R"(
in vec2 v_ndc;
uniform mat4 u_invViewProj;
uniform vec4 u_top;
uniform vec4 u_horizon;
uniform vec4 u_bottom;
uniform float u_rotation;
uniform float u_exposure;
uniform sampler2D u_tex;
uniform int u_hasTex;
out vec4 fragColor;
void main() {
  vec4 w = u_invViewProj * vec4(v_ndc, 1.0, 1.0);
  vec3 d = normalize(w.xyz / w.w);
  float e = clamp(d.y, -1.0, 1.0);
  float k = 1.0 - abs(e);
  k = 1.0 - k * k;  // eases away from the horizon
  vec3 c = mix(u_horizon.rgb, e >= 0.0 ? u_top.rgb : u_bottom.rgb, k);
  if (u_hasTex == 1) {
    float az = atan(d.x, d.z) - radians(u_rotation);
    vec2 uv = vec2(fract(az / 6.28318530718 + 0.5), asin(e) / 3.14159265359 + 0.5);
    c *= texture(u_tex, uv).rgb;
  }
  fragColor = vec4(c * u_exposure, 1.0);
}
)";

// Where the sky would show, nothing else: for the look that tells whether it shows at all.
const char* kSkyProbeFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(0.0); }
)";

std::shared_ptr<Texture> MakeSoftDot() {
  const int n = 64;
  auto t = std::make_shared<Texture>(n, n);
  t->name = "SoftDot";
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
      float r = std::sqrt(dx * dx + dy * dy);
      float a = math::Clamp01(1.0f - r);
      // Smoothstep flattens the fade at the centre and at the rim; halfway out, a = 0.5 gives an
      // alpha of 0.5. The colour stays white, so the particle's own colour tints it.
      t->SetPixel(x, y, {1, 1, 1, a * a * (3 - 2 * a)});
    }
  return t;
}

// Dark up to 40% of the radius, then fading out.
std::shared_ptr<Texture> MakeBlob() {
  const int n = 64;
  auto t = std::make_shared<Texture>(n, n);
  t->name = "Blob";
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
      float a = math::Clamp01((1.0f - std::sqrt(dx * dx + dy * dy)) / 0.6f);
      t->SetPixel(x, y, {1, 1, 1, a * a * (3 - 2 * a)});
    }
  return t;
}

Vector4 Vec(const Color& c) { return {c.r, c.g, c.b, c.a}; }

}  // namespace

RenderSystem::RenderSystem(Engine& engine) : engine_(engine) {
  // The context these GL names belong to; DrawFrame, ReadPixels and the destructor compare it with
  // the current one before touching them. Zero means there is no context.
  epoch_ = gl::ContextEpoch();
  white_ = std::make_shared<Texture>(1, 1, Color::White());
  white_->name = "White";
  softDot_ = MakeSoftDot();
  blob_ = MakeBlob();
  quad_ = Mesh::Quad();
  if (epoch_ == 0) {
    Log::Error("RenderSystem: no GL context is current; nothing will be drawn");
    return;
  }
  std::string err;
  meshShader_ = Shader::Create(kMeshVertex, kMeshFragment, &err);
  if (!meshShader_) {
    Log::Error("RenderSystem: mesh shader: " + err);
    return;
  }
  skyShader_ = Shader::Create(kSkyVertex, kSkyFragment, &err);
  if (!skyShader_) {
    Log::Error("RenderSystem: sky shader: " + err);
    return;
  }
  skyProbeShader_ = Shader::Create(kSkyVertex, kSkyProbeFragment, &err);
  if (!skyProbeShader_) {
    Log::Error("RenderSystem: sky probe shader: " + err);
    return;
  }
  // Room for a big crowd in its arena from the start: a list or buffer that grows in a run
  // frame allocates there (and a grown buffer is new storage for the driver).
  constexpr size_t kItems = 4096;
  opaque_.reserve(kItems);
  transparent_.reserve(kItems);
  additive_.reserve(kItems);  // a battle's hit sparks
  shadows_.reserve(kItems);
  shadowParts_.reserve(kItems);
  shadowGroups_.reserve(kItems);
  upload_.reserve(kItems);
  glGenBuffers(1, &instanceVbo_);
  instanceCapacity_ = kItems * sizeof(Instance);
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glGenVertexArrays(1, &emptyVao_);
  glGenQueries(1, &skyQuery_);
  // DrawFrame and ReadPixels do nothing unless this is true, so it is set only once the shaders
  // and buffers exist.
  available_ = gl::CheckError("RenderSystem setup");
}

RenderSystem::~RenderSystem() {
  // In a new context the old names are gone and the same numbers may belong to other objects, so
  // deleting them there could destroy those.
  if (epoch_ != 0 && epoch_ == gl::ContextEpoch()) {
    if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
    if (skyQuery_) glDeleteQueries(1, &skyQuery_);
  }
}

uint64_t RenderSystem::AddPass(std::string name, int order, PassFunction fn) {
  uint64_t id = nextPassId_++;
  passes_.push_back({id, std::move(name), order, std::move(fn)});
  std::stable_sort(passes_.begin(), passes_.end(), [](const Pass& a, const Pass& b) { return a.order < b.order; });
  return id;
}

void RenderSystem::RemovePass(uint64_t id) {
  passes_.erase(std::remove_if(passes_.begin(), passes_.end(), [&](const Pass& p) { return p.id == id; }), passes_.end());
}

void RenderSystem::CountDrawCall(int instances, int triangles) {
  frame_.drawCalls += 1;
  frame_.instances += instances;
  frame_.triangles += triangles;
}

void RenderSystem::Render() { DrawFrame(nullptr); }

void RenderSystem::ResetPassState(int w, int h, int x, int y) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(x, y, w, h);
  // Clears keep to the picture; in a letterboxed window the bars stay black.
  if (x != 0 || y != 0) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
  } else {
    glDisable(GL_SCISSOR_TEST);
  }
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Blended batches leave depth writes off, and glClear obeys the depth and colour masks, so both
  // must be on again before the next camera clears.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void RenderSystem::DrawFrame(Camera* camera) {
  frame_ = {};
  if (!available_ || epoch_ != gl::ContextEpoch()) return;
  const int w = engine_.screen().width, h = engine_.screen().height;
  if (w <= 0 || h <= 0) return;
  RenderWorld& world = engine_.GetSystem<RenderWorld>();
  if (!camera) camera = world.mainCamera();

  // Cameras that draw into textures go first, so the screen's UI can show this frame of them.
  offscreenRoots_.clear();
  // Gathered in full before anything is drawn, because SeenBy hides these subtrees from the screen
  // camera and CollectScene consults the list for each camera.
  for (Camera* c : world.cameras())
    if (c->targetTexture && c->isActiveAndEnabled() && c->cullingRoot) offscreenRoots_.push_back(c->cullingRoot.Get());
  for (Camera* c : world.cameras()) {
    if (!c->targetTexture || !c->isActiveAndEnabled() || !c->cullingRoot) continue;
    const int tw = c->targetTexture->width(), th = c->targetTexture->height();
    ResetPassState(tw, th);
    if (!c->targetTexture->Bind()) continue;
    RenderContext tctx{engine_, *this};
    tctx.viewportWidth = tw;
    tctx.viewportHeight = th;
    DrawCamera(*c, tctx);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }

  const Screen& screen = engine_.screen();
  const int x = screen.left, y = screen.bottom;
  // The picture does not fill the window, so the whole window is cleared to black first. With the
  // picture 100 pixels up from the bottom, y = 100 and the strip below it would otherwise keep old
  // contents.
  if (x != 0 || y != 0 || screen.fullWidth() != w || screen.fullHeight() != h) {
    ResetPassState(screen.fullWidth(), screen.fullHeight());
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  ResetPassState(w, h, x, y);
  RenderContext ctx{engine_, *this};
  ctx.viewportWidth = w;
  ctx.viewportHeight = h;
  if (!camera) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else {
    DrawCamera(*camera, ctx);
  }

  for (size_t i = 0; i < passes_.size(); ++i) {
    ResetPassState(w, h, x, y);
    passes_[i].fn(ctx);
  }
  ResetPassState(screen.fullWidth(), screen.fullHeight());
  if (gl::FrameErrorChecks().FrameEnds()) gl::CheckError("RenderSystem frame");
  stats_ = frame_;
}

void RenderSystem::DrawCamera(Camera& cam, RenderContext& ctx) {
  RenderWorld& world = engine_.GetSystem<RenderWorld>();
  Camera* camera = &cam;
  ctx.camera = camera;
  ctx.view = camera->drawWorldToCameraMatrix();
  ctx.projection = camera->projectionMatrix();
  ctx.viewProjection = ctx.projection * ctx.view;
  const bool offscreen = camera->targetTexture != nullptr;

  const Material* sky = world.settings.skybox.get();
  const bool drawSky = !offscreen && camera->clearFlags == CameraClearFlags::Skybox && sky && sky->shader == ShaderKind::Sky;
  if (camera->clearFlags == CameraClearFlags::DepthOnly) {
    glClear(GL_DEPTH_BUFFER_BIT);
  } else if (drawSky) {
    // Must come before the clear: the answer decides whether the colour buffer needs clearing or
    // the sky will fill it.
    ReadSkyAnswer();
    if (skyHidden_) {
      // Should something move off the sky before the next answer, a plain colour shows there.
      const Color c = sky->GetColor("_HorizonColor");
      glClearColor(c.r, c.g, c.b, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
      glClear(GL_DEPTH_BUFFER_BIT);  // the sky fills what the opaque pass leaves, after it
    }
  } else {
    // A texture keeps the background's alpha, so that what it shows can stand on a UI panel.
    const Color& c = camera->backgroundColor;
    glClearColor(c.r, c.g, c.b, offscreen ? c.a : 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }

  // Uniforms stay with the program, so they are set once per camera here and still hold when
  // DrawItems binds the shader again after the sky.
  meshShader_->Use();
  meshShader_->Set("u_viewProj", ctx.viewProjection);
  meshShader_->Set("u_tex", 0);
  Light* light = world.mainLight();
  if (light) {
    meshShader_->Set("u_lightDir", glm::normalize(light->direction()));
    meshShader_->Set("u_lightColor", Vector3(light->color.r, light->color.g, light->color.b) * light->intensity);
  } else {
    meshShader_->Set("u_lightDir", Vector3(0, -1, 0));
    meshShader_->Set("u_lightColor", Vector3(0));
  }
  const Color& amb = world.settings.ambientLight;
  meshShader_->Set("u_ambient", Vector3(amb.r, amb.g, amb.b));

  opaque_.clear();
  shadows_.clear();
  transparent_.clear();
  additive_.clear();
  CollectScene(*camera, ctx.view);
  if (!offscreen) {
    CollectShadows(*camera);
    CollectParticles(*camera, ctx.view);
  }
  DrawItems(opaque_, true);
  if (drawSky) {
    SkyOrProbe(*sky, ctx.view, ctx.projection, ctx.viewProjection);
    meshShader_->Use();
  }
  // The blobs all share one state, so they go out as a single batch. They come after the opaque
  // pass because they are tested against its depth.
  DrawItems(shadows_, false);
  for (size_t i = 0; i < transparent_.size(); ++i) transparent_[i].order = static_cast<uint32_t>(i);
  // Farthest first, since depth grows away from the camera. std::sort is not stable, so order
  // settles ties; the particles of one system share a depth and keep their list order this way.
  std::sort(transparent_.begin(), transparent_.end(),
            [](const Item& a, const Item& b) { return a.depth != b.depth ? a.depth > b.depth : a.order < b.order; });
  DrawItems(transparent_, false);
  // Added light does not depend on order: these batch by state instead of by depth.
  DrawItems(additive_, true);
  glBindVertexArray(0);
}

bool RenderSystem::SeenBy(const Camera& camera, const Transform* t) const {
  // A texture camera sees its cullingRoot and what hangs under it; the screen camera sees
  // everything except those subtrees.
  if (camera.targetTexture) {
    const Transform* root = camera.cullingRoot.Get();
    return root && (t == root || t->IsChildOf(root));
  }
  for (const Transform* root : offscreenRoots_)
    if (t == root || t->IsChildOf(root)) return false;
  return true;
}

void RenderSystem::ReadSkyAnswer() {
  // Answers come a frame or two late and are never waited for.
  if (!skyQueryPending_) return;
  GLuint ready = 0;
  glGetQueryObjectuiv(skyQuery_, GL_QUERY_RESULT_AVAILABLE, &ready);
  if (!ready) return;
  GLuint passed = 0;
  glGetQueryObjectuiv(skyQuery_, GL_QUERY_RESULT, &passed);
  skyQueryPending_ = false;
  skyHidden_ = passed == 0;
  // The answer holds for the view it was asked in, not for the current one, which may have moved
  // since.
  skyHiddenView_ = skyQueryView_;
}

void RenderSystem::SkyOrProbe(const Material& sky, const Matrix4& view, const Matrix4& projection, const Matrix4& viewProjection) {
  // A view that moved may uncover it at once: then it is drawn whatever the last look said.
  const bool probeOnly = skyHidden_ && viewProjection == skyHiddenView_;
  // One query object serves, so a new question waits until the last answer has been read. The
  // probe asks as well: a still camera with a covered sky goes on testing, and the sky returns
  // once something moves away from it.
  const bool ask = !skyQueryPending_;
  if (ask) {
    glBeginQuery(GL_ANY_SAMPLES_PASSED, skyQuery_);
    skyQueryView_ = viewProjection;
  }
  if (probeOnly) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Nothing is written, only tested, so the probe leaves the frame as it was.
    glDepthMask(GL_FALSE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    skyProbeShader_->Use();
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    CountDrawCall(1, 1);
    frame_.skyProbes += 1;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
  } else {
    DrawSky(sky, view, projection);
  }
  if (ask) {
    glEndQuery(GL_ANY_SAMPLES_PASSED);
    skyQueryPending_ = true;
  }
}

void RenderSystem::DrawSky(const Material& sky, const Matrix4& view, const Matrix4& projection) {
  // At the far plane, behind everything drawn so far: only uncovered pixels are shaded.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_POLYGON_OFFSET_FILL);
  skyShader_->Use();
  // Without the translation the inverse turns a screen point into a pure direction, so the sky
  // turns with the camera but does not shift as it moves.
  Matrix4 rotOnly = Matrix4(glm::mat3(view));
  skyShader_->Set("u_invViewProj", glm::inverse(projection * rotOnly));
  skyShader_->Set("u_top", sky.GetColor("_TopColor"));
  skyShader_->Set("u_horizon", sky.GetColor("_HorizonColor"));
  skyShader_->Set("u_bottom", sky.GetColor("_BottomColor"));
  skyShader_->Set("u_rotation", sky.GetFloat("_Rotation"));
  float exposure = sky.HasProperty("_Exposure") ? sky.GetFloat("_Exposure") : 1.0f;
  skyShader_->Set("u_exposure", exposure);
  skyShader_->Set("u_tex", 0);
  Texture* tex = sky.mainTexture() ? sky.mainTexture().get() : white_.get();
  skyShader_->Set("u_hasTex", sky.mainTexture() ? 1 : 0);
  tex->Bind(0);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  CountDrawCall(1, 1);
  glDepthMask(GL_TRUE);
}

void RenderSystem::CollectScene(Camera& camera, const Matrix4& view) {
  RenderWorld& world = engine_.GetSystem<RenderWorld>();
  const auto planes = camera.CalculateFrustumPlanes();
  const float tanHalfFov = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
  for (Renderer* r : world.renderers()) {
    auto* mr = detail::CastComponent<MeshRenderer>(r);
    if (!mr || !mr->mesh || mr->mesh->indices.empty()) continue;
    if (!offscreenRoots_.empty() && !SeenBy(camera, mr->transform())) continue;
    const Matrix4 model = mr->transform()->localToWorldMatrix();
    const Bounds b = mr->mesh->bounds().Transformed(model);
    if (!InsideFrustum(planes, b)) {
      frame_.culled += 1;
      continue;
    }
    const float depth = (view * Vector4(b.center, 1.0f)).z;
    Mesh* mesh = mr->mesh.get();
    // With the centre at or behind the camera plane the projected size means nothing, so the full
    // mesh stays.
    if (depth > 0.0f && (mr->lods[0].mesh || mr->lods[1].mesh || mr->lods[2].mesh)) {
      // Bounding diameter over the view's height at that depth (in front is +z), in pixels.
      const float pixels = glm::length(b.extents) * 2.0f / (depth * 2.0f * tanHalfFov) * static_cast<float>(camera.pixelHeight());
      // Of the levels whose limit lies above the size, the one with the lowest limit wins. At 30
      // pixels with limits of 100, 40 and 15, the first two qualify and 40 is taken. If none does,
      // the renderer's own mesh stays.
      float chosen = std::numeric_limits<float>::infinity();
      for (const MeshRenderer::Lod& lod : mr->lods)
        if (lod.mesh && !lod.mesh->indices.empty() && pixels < lod.belowPixels && lod.belowPixels < chosen) {
          chosen = lod.belowPixels;
          mesh = lod.mesh.get();
        }
    }
    const MaterialProperties& block = mr->propertyBlock().properties();
    for (const auto& mat : mr->sharedMaterials()) {
      if (!mat || mat->shader == ShaderKind::Sky) continue;
      Item it;
      it.depth = depth;
      std::shared_ptr<Texture> tex = block.HasTexture("_MainTex") ? block.FindTexture("_MainTex") : mat->mainTexture();
      it.state.mesh = mesh;
      it.state.texture = tex ? tex.get() : white_.get();
      it.state.blend = mat->blend;
      it.state.lit = mat->shader == ShaderKind::Lit;
      it.state.doubleSided = mat->doubleSided;
      Color c = block.FindColor("_Color").value_or(mat->color());
      Vector4 st = block.FindVector("_MainTex_ST").value_or(mat->GetVector("_MainTex_ST"));
      // With no tiling set on either the block or the material, scale 1 and offset 0 leave the uvs
      // as they are.
      if (!block.FindVector("_MainTex_ST") && !mat->HasProperty("_MainTex_ST")) st = {1, 1, 0, 0};
      it.instance = {model, Vec(c), st};
      (mat->blend == BlendMode::Opaque ? opaque_ : mat->blend == BlendMode::Additive ? additive_ : transparent_).push_back(it);
    }
  }
}

void RenderSystem::CollectShadows(Camera& camera) {
  RenderWorld& world = engine_.GetSystem<RenderWorld>();
  // One blob per model (or per lone mesh): the parts' bounds merged, in first-seen order.
  auto& parts = shadowParts_;
  parts.clear();
  for (Renderer* r : world.renderers()) {
    if (!r->castShadows) continue;
    auto* mr = detail::CastComponent<MeshRenderer>(r);
    if (!mr || !mr->mesh || mr->mesh->indices.empty()) continue;
    const void* key = mr;
    if (Model* m = mr->gameObject()->GetComponentInParent<Model>()) key = m;
    parts.push_back({key, static_cast<uint32_t>(parts.size()), mr->bounds()});
  }
  // Sorting by key brings the parts of one model together, with the first seen in front, so merged
  // keeps that part's order. Keys are addresses and differ from run to run; the second sort below
  // puts the groups back in first-seen order.
  std::sort(parts.begin(), parts.end(), [](const ShadowPart& a, const ShadowPart& b) { return a.key != b.key ? a.key < b.key : a.order < b.order; });
  auto& groups = shadowGroups_;
  groups.clear();
  for (size_t i = 0; i < parts.size();) {
    ShadowPart merged = parts[i];
    for (++i; i < parts.size() && parts[i].key == merged.key; ++i) merged.bounds.Encapsulate(parts[i].bounds);
    groups.push_back(merged);
  }
  std::sort(groups.begin(), groups.end(), [](const ShadowPart& a, const ShadowPart& b) { return a.order < b.order; });
  const auto planes = camera.CalculateFrustumPlanes();
  const Quaternion flat = math::Euler(90, 0, 0);
  for (const ShadowPart& g : groups) {
    const Bounds& b = g.bounds;
    // The blob texture is fully dark only out to 40% of its radius, hence the quad is wider than
    // the model: a half-width of 0.5 gives a radius of 0.8, dark to 0.32. The floor keeps the quad
    // from shrinking to nothing.
    const float radius = std::max(std::max(b.extents.x, b.extents.z) * 1.6f, 1e-4f);
    const Vector3 c(b.center.x, b.min().y, b.center.z);
    if (!InsideFrustum(planes, Bounds{c, {radius, 0, radius}})) continue;
    Item it;
    it.state.mesh = quad_.get();
    it.state.texture = blob_.get();
    it.state.blend = BlendMode::Transparent;
    it.state.lit = false;
    it.state.doubleSided = true;
    it.state.decal = true;
    // The black colour leaves only the texture's alpha at work, at most 0.4. The scale is the
    // diameter because the quad is 1 wide.
    it.instance = {math::TRS(c, flat, {radius * 2, radius * 2, 1}), {0, 0, 0, 0.4f}, {1, 1, 0, 0}};
    shadows_.push_back(it);
  }
}

void RenderSystem::CollectParticles(Camera& camera, const Matrix4& view) {
  RenderWorld& world = engine_.GetSystem<RenderWorld>();
  const Matrix4 facing = glm::mat4_cast(camera.transform()->rotation());
  for (ParticleSystem* ps : world.particleSystems()) {
    if (!ps->render || ps->particles().empty() || !ps->isActiveAndEnabled()) continue;
    // One depth for the whole system, taken at its origin, so its particles sort as a block
    // against other transparent items.
    const float depth = (view * Vector4(ps->transform()->position(), 1.0f)).z;
    DrawState s;
    s.mesh = quad_.get();
    s.texture = ps->texture ? ps->texture.get() : softDot_.get();
    // An opaque dot would show its square quad, so Opaque is drawn as Transparent.
    s.blend = ps->blend == BlendMode::Opaque ? BlendMode::Transparent : ps->blend;
    s.lit = false;
    s.doubleSided = true;
    for (const Particle& p : ps->particles()) {
      const float size = ps->CurrentSize(p);
      Matrix4 m = glm::translate(Matrix4(1.0f), ps->WorldPosition(p)) * facing;
      // Multiplied in on the right of the camera's rotation, so the spin is about the view axis
      // and the quad goes on facing the camera.
      if (p.rotation != 0) m = glm::rotate(m, glm::radians(p.rotation), Vector3(0, 0, 1));
      m = glm::scale(m, Vector3(size, size, size));
      (s.blend == BlendMode::Additive ? additive_ : transparent_).push_back({s, {m, Vec(ps->CurrentColor(p)), {1, 1, 0, 0}}, depth});
      frame_.particles += 1;
    }
  }
}

void RenderSystem::ApplyState(const DrawState& s) {
  if (s.blend == BlendMode::Opaque) {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
  } else {
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage builds up in a texture target: 0.5 over 0.5 gives
    // 0.5 + 0.5 * 0.5 = 0.75. Using source alpha there as well would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, s.blend == BlendMode::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces are tested against depth but do not write it, or a near one would hide what
    // is drawn behind it later.
    glDepthMask(GL_FALSE);
  }
  if (s.doubleSided)
    glDisable(GL_CULL_FACE);
  else
    glEnable(GL_CULL_FACE);
  if (s.decal) {
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Negative offsets pull the decal towards the camera in depth, so it does not flicker against
    // the ground it lies on.
    glPolygonOffset(-2.0f, -4.0f);
  } else {
    glDisable(GL_POLYGON_OFFSET_FILL);
  }
  meshShader_->Set("u_lit", s.lit ? 1 : 0);
  s.texture->Bind(0);
}

void RenderSystem::DrawItems(std::vector<Item>& items, bool sortByKey) {
  if (items.empty()) return;
  if (sortByKey) {
    for (size_t i = 0; i < items.size(); ++i) items[i].order = static_cast<uint32_t>(i);
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
      const DrawState &x = a.state, &y = b.state;
      return std::tie(x.mesh, x.texture, x.blend, x.lit, x.doubleSided, x.decal, a.order) <
             std::tie(y.mesh, y.texture, y.blend, y.lit, y.doubleSided, y.decal, b.order);
    });
  }
  upload_.resize(items.size());
  for (size_t i = 0; i < items.size(); ++i) upload_[i] = items[i].instance;
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  const size_t bytes = upload_.size() * sizeof(Instance);
  if (bytes > instanceCapacity_) {
    instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
  } else {
    // Fresh storage lets draws already queued keep reading the old contents while the next list is
    // written, without a wait.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);  // orphan
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), upload_.data());

  meshShader_->Use();
  size_t first = 0;
  while (first < items.size()) {
    size_t last = first + 1;
    while (last < items.size() && items[last].state.SameBatch(items[first].state)) ++last;
    const DrawState& s = items[first].state;
    ApplyState(s);
    // Bind makes the mesh's vertex array current, and the instance attributes set below are stored
    // in it. On false the batch is skipped.
    if (s.mesh->Bind()) {
      const GLsizei count = static_cast<GLsizei>(s.mesh->indices.size());
      const int tris = s.mesh->triangleCount();
      if (instancing) {
        // Bind may have uploaded the mesh and left another buffer bound, and glVertexAttribPointer
        // records whichever is bound.
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        for (int k = 0; k < kInstanceVec4s; ++k) {
          const GLuint loc = kInstanceAttrib + static_cast<GLuint>(k);
          glEnableVertexAttribArray(loc);
          // The pointers start at the batch's first instance, so the draw call needs no base
          // instance. For k = 4 the offset within an instance is 64 bytes, where the colour
          // begins.
          const size_t offset = first * sizeof(Instance) + static_cast<size_t>(k) * sizeof(Vector4);
          glVertexAttribPointer(loc, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), reinterpret_cast<void*>(offset));
          glVertexAttribDivisor(loc, 1);
        }
        const int n = static_cast<int>(last - first);
        glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr, n);
        CountDrawCall(n, tris * n);
      } else {
        // With its array off, an attribute takes the constant value set by glVertexAttrib4fv. The
        // arrays may still be on from an instanced draw of the same mesh.
        for (int k = 0; k < kInstanceVec4s; ++k) glDisableVertexAttribArray(kInstanceAttrib + static_cast<GLuint>(k));
        for (size_t i = first; i < last; ++i) {
          const Instance& in = upload_[i];
          for (int k = 0; k < 4; ++k) glVertexAttrib4fv(kInstanceAttrib + static_cast<GLuint>(k), &in.model[k][0]);
          glVertexAttrib4fv(kInstanceAttrib + 4, &in.color[0]);
          glVertexAttrib4fv(kInstanceAttrib + 5, &in.st[0]);
          glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
          CountDrawCall(1, tris);
        }
      }
    }
    first = last;
  }
}

Image RenderSystem::ReadPixels() const {
  // The whole window, bars included: what the player sees.
  const int w = engine_.screen().fullWidth(), h = engine_.screen().fullHeight();
  if (!available_ || epoch_ != gl::ContextEpoch() || w <= 0 || h <= 0) return {};
  Image img(w, h);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, img.pixels().data());
  // Blending and clears leave their own alpha in the framebuffer; the picture is made opaque.
  for (Rgba8& p : img.pixels()) p.a = 255;
  return img;
}

bool RenderSystem::SaveScreenshot(const std::filesystem::path& path, std::string* error) const {
  Image img = ReadPixels();
  if (img.empty()) {
    if (error) *error = "nothing to read back (no GL context or empty screen)";
    return false;
  }
  return img.SavePng(path, error);
}

}  // namespace engine
