#pragma once
// A level-sized world for the map's pieces: the map prefabs registered, and a crowd root
// (PlayerController with CharacterManager and CharacterEvent) whose "Heart" collider can be
// put anywhere.
#include "support/EngineFixture.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/content/MapPrefabs.h"
#include "game/crowd/CharacterEvent.h"
#include "game/crowd/CharacterManager.h"
#include "game/crowd/PlayerController.h"

namespace hdtest {

class MapFixture : public EngineFixture {
 protected:
  static constexpr float kStep = 0.02f;

  void SetUp() override {
    EngineFixture::SetUp();
    MapPrefabs::Register(*world);
    root = world->CreateGameObject("Player");
    pc = root->AddComponent<PlayerController>();
    cm = root->AddComponent<CharacterManager>();
    ev = root->AddComponent<CharacterEvent>();
    cm->owner = engine::Ref<PlayerController>(pc);
    ev->owner = engine::Ref<PlayerController>(pc);
    ev->characterManager = engine::Ref<CharacterManager>(cm);
    pc->characterManager = engine::Ref<CharacterManager>(cm);
    pc->characterEvent = engine::Ref<CharacterEvent>(ev);
    auto* body = root->AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    heart = world->CreateGameObject("Heart", root->transform());
    heart->SetTag("Heart");
    auto* box = heart->AddComponent<engine::BoxCollider>();
    box->size = {0.06f, 0.06f, 0.06f};
    box->center = {0, 0.03f, 0};
    PlayerController::SetIns(pc);
    // The crowd starts far away from everything.
    MoveCrowd({0, 0, -10});
  }
  void TearDown() override {
    PlayerController::SetIns(nullptr);
    EngineFixture::TearDown();
  }

  engine::GameObject* Spawn(std::string_view path, engine::Vector3 at = {0, 0, 0}) {
    const engine::Prefab* p = world->resources().Load(path);
    if (!p) {
      ADD_FAILURE() << "no prefab " << path;
      return nullptr;
    }
    engine::GameObject* go = world->Instantiate(*p);
    go->transform()->SetLocalPosition(at);
    return go;
  }
  void MoveCrowd(engine::Vector3 p) { root->transform()->SetPosition(p); }
  // Frames of exactly one physics step each.
  void StepFixed(int steps = 1) { Step(steps, kStep); }

  engine::GameObject* root = nullptr;
  engine::GameObject* heart = nullptr;
  PlayerController* pc = nullptr;
  CharacterManager* cm = nullptr;
  CharacterEvent* ev = nullptr;
};

}  // namespace hdtest
