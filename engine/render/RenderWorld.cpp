/*
 * Keeps the lists of what can be drawn and picks the main camera and light from them. Renderers
 * and particle systems store their own index, so Remove only nulls the entry and counts a hole.
 * Compaction closes the holes in order and rewrites the indices; it runs from Add when holes pile
 * up and from the list getters.
 */
#include "engine/render/RenderWorld.h"

#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

void RenderWorld::Add(Renderer* r) {
  if (r->worldIndex_ < renderers_.size() && renderers_[r->worldIndex_] == r) return;
  // Without a renderer nothing asks for the list: close the holes here before they pile up,
  // and before the list would grow into memory its holes could give (a pool's objects coming
  // and going must not allocate).
  if (rendererHoles_ > renderers_.size() / 2 || (rendererHoles_ > 0 && renderers_.size() == renderers_.capacity())) CompactRenderers();
  // Taken after any compaction, which shortens the list and would leave an earlier index wrong.
  r->worldIndex_ = renderers_.size();
  renderers_.push_back(r);
}

void RenderWorld::Remove(Renderer* r) {
  if (r->worldIndex_ < renderers_.size() && renderers_[r->worldIndex_] == r) {
    renderers_[r->worldIndex_] = nullptr;
    ++rendererHoles_;
  }
  r->worldIndex_ = SIZE_MAX;
}

void RenderWorld::CompactRenderers() const {
  if (rendererHoles_ == 0) return;
  rendererHoles_ = 0;
  size_t w = 0;
  // The write index never passes the read position, so entries can move down in place: [a, null,
  // b] becomes [a, b], and b's index goes from 2 to 1.
  for (Renderer* r : renderers_)
    if (r) {
      r->worldIndex_ = w;
      renderers_[w++] = r;
    }
  renderers_.resize(w);
}

void RenderWorld::Add(ParticleSystem* p) {
  if (p->worldIndex_ < particles_.size() && particles_[p->worldIndex_] == p) return;
  // With 10 entries, 6 holes compact at once; 5 do so only when the vector is full.
  if (particleHoles_ > particles_.size() / 2 || (particleHoles_ > 0 && particles_.size() == particles_.capacity())) CompactParticles();
  p->worldIndex_ = particles_.size();
  particles_.push_back(p);
}

void RenderWorld::Remove(ParticleSystem* p) {
  if (p->worldIndex_ < particles_.size() && particles_[p->worldIndex_] == p) {
    particles_[p->worldIndex_] = nullptr;
    ++particleHoles_;
  }
  p->worldIndex_ = SIZE_MAX;
}

void RenderWorld::CompactParticles() const {
  if (particleHoles_ == 0) return;
  particleHoles_ = 0;
  size_t w = 0;
  for (ParticleSystem* p : particles_)
    if (p) {
      p->worldIndex_ = w;
      particles_[w++] = p;
    }
  particles_.resize(w);
}

std::shared_ptr<Mesh> RenderWorld::Primitive(PrimitiveType type, MeshDetail detail) {
  auto& slot = primitives_[static_cast<size_t>(detail)][static_cast<size_t>(type)];
  if (!slot) slot = Mesh::Create(type, detail);
  return slot;
}

Camera* RenderWorld::mainCamera() const {
  Camera* best = nullptr;
  // The strict comparison lets the earlier camera win a tie: depths 2, 1, 1 pick the second.
  for (Camera* c : cameras_)
    if (!c->targetTexture && c->CompareTag("MainCamera") && (!best || c->depth < best->depth)) best = c;
  if (best) return best;
  for (Camera* c : cameras_)
    if (!c->targetTexture) return c;
  return nullptr;
}

Light* RenderWorld::mainLight() const { return lights_.empty() ? nullptr : lights_.front(); }

}  // namespace engine
