#pragma once
// What the scene offers to draw, kept whether or not a renderer exists (headless runs keep
// it too, so game code can set the sky or ask for the main camera either way):
// the enabled renderers, cameras, lights and particle systems, the render settings, and
// the shared primitive meshes (one mesh per primitive, so their renderers batch together).
// Reached as engine.GetSystem<RenderWorld>().
#include <array>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace engine {

class Engine;
class Camera;
class Light;
class Material;
class ParticleSystem;
class Renderer;

struct RenderSettings {
  std::shared_ptr<Material> skybox;           // drawn by cameras that clear with the sky
  Color ambientLight{0.45f, 0.45f, 0.5f, 1};  // added to lit surfaces
};

class RenderWorld : public EngineSystem {
 public:
  explicit RenderWorld(Engine& engine) : engine_(engine) {}

  RenderSettings settings;

  // The shared mesh of a primitive at a detail (made on first use).
  std::shared_ptr<Mesh> Primitive(PrimitiveType type, MeshDetail detail = MeshDetail::Full);

  const std::vector<Renderer*>& renderers() const {
    CompactRenderers();
    return renderers_;
  }
  const std::vector<Camera*>& cameras() const { return cameras_; }
  const std::vector<Light*>& lights() const { return lights_; }
  const std::vector<ParticleSystem*>& particleSystems() const {
    CompactParticles();
    return particles_;
  }

  // The enabled camera tagged "MainCamera" (lowest depth first), else any enabled camera.
  Camera* mainCamera() const;
  // The first enabled light, or none.
  Light* mainLight() const;

  // Renderers know their slot: pooled objects switch on and off by the hundred, and a search
  // per switch made that quadratic. Removal leaves a hole, closed in order before the next use.
  void Add(Renderer* r);
  void Remove(Renderer* r);
  void Add(Camera* c) { AddTo(cameras_, c); }
  void Remove(Camera* c) { RemoveFrom(cameras_, c); }
  void Add(Light* l) { AddTo(lights_, l); }
  void Remove(Light* l) { RemoveFrom(lights_, l); }
  // Particle systems too: every pooled effect carries some.
  void Add(ParticleSystem* p);
  void Remove(ParticleSystem* p);

  Engine& engine() const { return engine_; }

 private:
  void CompactRenderers() const;
  void CompactParticles() const;
  template <class T>
  static void AddTo(std::vector<T*>& v, T* p) {
    for (T* q : v)
      if (q == p) return;
    v.push_back(p);
  }
  template <class T>
  static void RemoveFrom(std::vector<T*>& v, T* p) {
    for (size_t i = 0; i < v.size(); ++i)
      if (v[i] == p) {
        v.erase(v.begin() + static_cast<long>(i));  // keeps creation order, which draws rely on
        return;
      }
  }

  Engine& engine_;
  mutable std::vector<Renderer*> renderers_;
  mutable size_t rendererHoles_ = 0;
  std::vector<Camera*> cameras_;
  std::vector<Light*> lights_;
  mutable std::vector<ParticleSystem*> particles_;
  mutable size_t particleHoles_ = 0;
  std::array<std::array<std::shared_ptr<Mesh>, 7>, 5> primitives_;  // by detail, then type
};

}  // namespace engine
