/*
 * Sets up what the main scene renders. It writes the sky and ambient light into the RenderWorld's
 * settings, turns the caller's object into the camera, then creates the sun and the floor, which
 * also carries the RoadDresser.
 */
#include "game/art/MainSceneStage.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"
#include "game/art/RoadDresser.h"

// cameraObject must not be null. Each call creates another sun and floor.
void MainSceneStage::Build(engine::Engine& e, engine::GameObject* cameraObject) {
  using engine::Color;
  auto& world = e.GetSystem<engine::RenderWorld>();
  world.settings.skybox = engine::Material::Sky(Color::Bytes(84, 150, 235), Color::Bytes(205, 228, 250), Color::Bytes(150, 170, 190));
  world.settings.ambientLight = {0.52f, 0.52f, 0.58f, 1};

  cameraObject->SetTag("MainCamera");
  auto* cam = cameraObject->AddComponent<engine::Camera>();
  cam->fieldOfView = kFieldOfView;
  cam->nearClipPlane = kNear;
  cam->farClipPlane = kFar;
  cam->clearFlags = engine::CameraClearFlags::Skybox;

  engine::GameObject* sunGo = e.CreateGameObject("Directional Light");
  sunGo->transform()->SetEulerAngles({50, -30, 0});
  auto* sun = sunGo->AddComponent<engine::Light>();
  sun->color = Color::Bytes(255, 246, 230);
  sun->intensity = 0.85f;

  // Without it the road would float over the sky at the horizon.
  engine::GameObject* floorGo = e.CreateGameObject("Floor");
  floorGo->transform()->SetPosition({0, -kFloorDepth, 0});
  // The mesh reaches 5 units from its centre, so a scale of 60 / 5 = 12 makes the floor reach 60
  // units each way, matching the far plane.
  floorGo->transform()->SetLocalScale({kFar / 5.0f, 1, kFar / 5.0f});  // the plane mesh is 10 x 10
  auto* floor = floorGo->AddComponent<engine::MeshRenderer>();
  floor->mesh = world.Primitive(engine::PrimitiveType::Plane);
  floor->SetSharedMaterial(std::make_shared<engine::Material>(engine::ShaderKind::Lit, Color::Bytes(120, 178, 104)));
  floor->castShadows = false;
  floorGo->AddComponent<RoadDresser>();
}
