/*
 * Builds the pieces that map prefabs are put together from. Part, Label and Glow create a child
 * object, place it in the parent's local space and return the new component, so that the caller
 * can finish it; Trigger adds to an object it is given. Solid makes a new material on each call,
 * so pieces share one only if the caller keeps the result and passes it to several Part calls.
 */
#include "game/art/MapParts.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"
#include "engine/ui/WorldText.h"

std::shared_ptr<engine::Material> MapParts::Solid(const engine::Color& c, std::string_view name) {
  auto m = std::make_shared<engine::Material>(engine::ShaderKind::Lit, c);
  m->name = std::string(name);
  // Only an alpha below 1 changes the blend mode: 0.99 is already drawn as transparent, while 1
  // keeps the material's default.
  if (c.a < 1.0f) m->blend = engine::BlendMode::Transparent;
  return m;
}

engine::MeshRenderer* MapParts::Part(engine::Engine& e, engine::Transform* parent, engine::PrimitiveType shape,
                                     const std::shared_ptr<engine::Material>& material, engine::Vector3 position, engine::Vector3 scale,
                                     engine::Vector3 euler, std::string_view name) {
  engine::GameObject* go = e.CreateGameObject(name, parent);
  go->transform()->SetLocalPosition(position);
  go->transform()->SetLocalScale(scale);
  go->transform()->SetLocalEulerAngles(euler);
  auto* r = go->AddComponent<engine::MeshRenderer>();
  r->mesh = e.GetSystem<engine::RenderWorld>().Primitive(shape);
  // The renderer gets the caller's own material, not a copy, so a later change to it shows on
  // every part that uses it.
  r->SetSharedMaterial(material);
  return r;
}

engine::BoxCollider* MapParts::Trigger(engine::GameObject* go, engine::Vector3 center, engine::Vector3 size) {
  auto* box = go->AddComponent<engine::BoxCollider>();
  box->SetIsTrigger(true);
  box->center = center;
  box->size = size;
  auto* body = go->AddComponent<engine::Rigidbody>();
  // Kinematic and without gravity, the body stays where its transform puts it instead of falling
  // or being pushed.
  body->isKinematic = true;
  body->useGravity = false;
  return box;
}

engine::WorldText* MapParts::Label(engine::Engine& e, engine::Transform* parent, engine::Vector3 position, float size, std::string_view name) {
  engine::GameObject* go = e.CreateGameObject(name, parent);
  go->transform()->SetLocalPosition(position);
  auto* t = go->AddComponent<engine::WorldText>();
  t->size = size;
  t->bold = true;
  t->outlineColor = engine::Color(1, 1, 1, 1);
  t->outlineWidth = 0.08f;
  return t;
}

engine::ParticleSystem* MapParts::Glow(engine::Engine& e, engine::Transform* parent, engine::Vector3 position, float radius, float size,
                                       std::string_view name) {
  engine::GameObject* go = e.CreateGameObject(name, parent);
  go->transform()->SetLocalPosition(position);
  go->transform()->SetLocalEulerAngles({-90, 0, 0});  // the cone points up
  auto* ps = go->AddComponent<engine::ParticleSystem>();
  ps->shape = engine::ParticleShape::Sphere;
  ps->shapeRadius = radius;
  ps->startLifetime = 0.8f;
  ps->startSpeed = 0.03f;
  ps->startSize = size;
  ps->rateOverTime = 14.0f;
  // About 14 * 0.8 = 11 particles are alive at once, so the cap of 24 does not cut the stream.
  // Raising the rate or the lifetime past that product needs a higher cap.
  ps->maxParticles = 24;
  ps->sizeEnd = 0.4f;
  ps->blend = engine::BlendMode::Additive;
  return ps;
}
