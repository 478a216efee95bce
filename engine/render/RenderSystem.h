#pragma once
// Draws the scene into the current GL context in frame phase 6: the sky (or the clear
// colour), opaque renderers grouped by (mesh, material, texture) into instanced draws, blob
// shadows under shadow casters, transparent renderers back to front, particles, and then
// the passes other modules register (UI, world-space text, overlays).
//
// It exists only when a GL context is current: the window or a test makes the context,
// then calls engine.GetSystem<RenderSystem>(). Headless runs never create it; game code
// never needs it (engine.FindSystem<RenderSystem>() is null there).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/render/GL.h"
#include "engine/render/Geometry.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"

namespace engine {

class Engine;
class Camera;
class Transform;
class Mesh;
class Shader;
class Texture;

// What a pass gets: the camera of this frame (none when the scene has no camera; then the
// matrices are identity) and the viewport in pixels.
struct RenderContext {
  Engine& engine;
  class RenderSystem& renderer;
  Camera* camera = nullptr;
  Matrix4 view{1.0f};
  Matrix4 projection{1.0f};
  Matrix4 viewProjection{1.0f};
  int viewportWidth = 0;
  int viewportHeight = 0;
};

// Counts of the last finished frame.
struct RenderStats {
  int drawCalls = 0;  // every glDraw* issued, passes included
  int instances = 0;  // objects drawn (mesh slots, particles, shadows)
  int culled = 0;     // renderers outside the camera's view
  int particles = 0;
  int triangles = 0;
  int skyProbes = 0;  // frames whose sky, hidden at the last look, was only tested again
};

class RenderSystem : public EngineSystem {
 public:
  explicit RenderSystem(Engine& engine);
  ~RenderSystem() override;

  int order() const override { return 100; }
  void Render() override;

  // False when it was made without a current GL context or its shaders failed; then it
  // draws nothing (and said why in the log).
  bool available() const { return available_; }

  // Off: every object is its own draw call (for comparison and debugging).
  bool instancing = true;

  // A pass runs after the 3D scene, in ascending `order`, with this GL state on entry:
  // viewport = the whole target, depth test on (LEQUAL) with writes on, blending off,
  // culling off. Passes may change state freely; it is reset between passes.
  using PassFunction = std::function<void(const RenderContext&)>;
  uint64_t AddPass(std::string name, int order, PassFunction fn);
  void RemovePass(uint64_t id);
  // Passes report what they draw so the stats stay whole.
  void CountDrawCall(int instances = 1, int triangles = 0);

  const RenderStats& stats() const { return stats_; }
  // The frame as drawn so far (call after Render, before the swap). Opaque, bottom row first.
  Image ReadPixels() const;
  bool SaveScreenshot(const std::filesystem::path& path, std::string* error = nullptr) const;

  // Shared textures: plain white, and a soft round dot (particles, blob shadows).
  const std::shared_ptr<Texture>& whiteTexture() const { return white_; }
  const std::shared_ptr<Texture>& softDotTexture() const { return softDot_; }

  // Draws the frame now with `camera` (or the main camera when null); Render() calls it.
  void DrawFrame(Camera* camera);

 private:
  struct Instance {
    Matrix4 model;
    Vector4 color;
    Vector4 st;
  };
  struct DrawState {
    Mesh* mesh = nullptr;
    Texture* texture = nullptr;
    BlendMode blend = BlendMode::Opaque;
    bool lit = true;
    bool doubleSided = false;
    bool decal = false;  // pulled towards the camera in depth, drawn over the ground
    // Colour and tiling travel with each instance, so materials that differ only in those
    // (a gate panel each, a skin each) share a draw: the material itself is not GL state.
    bool SameBatch(const DrawState& o) const {
      return mesh == o.mesh && texture == o.texture && blend == o.blend && lit == o.lit && doubleSided == o.doubleSided && decal == o.decal;
    }
  };
  struct Item {
    DrawState state;
    Instance instance;
    float depth = 0;
    uint32_t order = 0;  // collection order: ties keep it, without stable_sort's buffer
  };
  struct ShadowPart {
    const void* key;
    uint32_t order;
    Bounds bounds;
  };
  std::vector<ShadowPart> shadowParts_, shadowGroups_;
  struct Pass {
    uint64_t id;
    std::string name;
    int order;
    PassFunction fn;
  };

  void DrawSky(const Material& sky, const Matrix4& view, const Matrix4& projection);
  // The sky behind a view it cannot be seen in (a lobby framed by road and walls): software
  // GL shades every pixel of it even where the scene covers it, so while the view stays
  // still and the last look found it hidden, only its cheap outline is tested again.
  void ReadSkyAnswer();
  void SkyOrProbe(const Material& sky, const Matrix4& view, const Matrix4& projection, const Matrix4& viewProjection);
  void CollectScene(Camera& camera, const Matrix4& view);
  // One camera's picture into the bound framebuffer.
  void DrawCamera(Camera& camera, RenderContext& ctx);
  // Whether `camera` draws what sits at `t`: a texture camera only its root, the others all
  // but what a texture camera draws.
  bool SeenBy(const Camera& camera, const Transform* t) const;
  std::vector<const Transform*> offscreenRoots_;
  void CollectShadows(Camera& camera);
  void CollectParticles(Camera& camera, const Matrix4& view);
  void DrawItems(std::vector<Item>& items, bool sortByKey);
  void ApplyState(const DrawState& s);
  void ResetPassState(int w, int h, int x = 0, int y = 0);

  Engine& engine_;
  bool available_ = false;
  uint32_t epoch_ = 0;
  std::unique_ptr<Shader> meshShader_;
  std::unique_ptr<Shader> skyShader_;
  std::unique_ptr<Shader> skyProbeShader_;
  GLuint skyQuery_ = 0;
  bool skyQueryPending_ = false;
  bool skyHidden_ = false;      // what the last answered look found
  Matrix4 skyQueryView_{0.0f};  // the view that look was made from
  Matrix4 skyHiddenView_{0.0f};
  GLuint instanceVbo_ = 0;
  size_t instanceCapacity_ = 0;
  GLuint emptyVao_ = 0;
  std::shared_ptr<Texture> white_;
  std::shared_ptr<Texture> softDot_;
  std::shared_ptr<Texture> blob_;
  std::shared_ptr<Mesh> quad_;

  std::vector<Item> opaque_, shadows_, transparent_, additive_;
  std::vector<Instance> upload_;
  std::vector<Pass> passes_;
  uint64_t nextPassId_ = 1;
  RenderStats frame_;
  RenderStats stats_;
};

}  // namespace engine
