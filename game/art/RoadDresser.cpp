/*
 * Gives a plain grey box to objects named "Road" that have no renderer on themselves or below,
 * inactive children included. It looks for them only when the list of loaded scenes changes.
 */
#include "game/art/RoadDresser.h"

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"

void RoadDresser::LateUpdate() {
  // Compared in place: this runs every frame and a change of scenes is rare.
  auto& sm = engine().scenes();
  // Equal counts come first: they keep the index below inside seenScenes_. Handles are compared in
  // order, so a reordered list also counts as a change.
  bool same = static_cast<size_t>(sm.sceneCount()) == seenScenes_.size();
  for (int i = 0; same && i < sm.sceneCount(); ++i) same = sm.GetSceneAt(i)->handle() == seenScenes_[static_cast<size_t>(i)];
  if (same) return;
  seenScenes_.clear();
  for (int i = 0; i < sm.sceneCount(); ++i) seenScenes_.push_back(sm.GetSceneAt(i)->handle());
  DressBareRoads();
}

int RoadDresser::DressBareRoads() {
  std::vector<engine::GameObject*> bare;
  for (const auto& go : engine().objects())
    if (go && go->name() == "Road" && !go->GetComponentInChildren<engine::Renderer>(true)) bare.push_back(go.get());
  if (bare.empty()) return 0;
  // Made on first need, then shared by all roads dressed later.
  if (!road_) road_ = std::make_shared<engine::Material>(engine::ShaderKind::Lit, engine::Color::Bytes(92, 96, 110));
  auto& world = engine().GetSystem<engine::RenderWorld>();
  for (engine::GameObject* go : bare) {
    auto* r = go->AddComponent<engine::MeshRenderer>();
    r->mesh = world.Primitive(engine::PrimitiveType::Box);
    r->SetSharedMaterial(road_);
    r->castShadows = false;
  }
  return static_cast<int>(bare.size());
}
