#pragma once
// A level-sized world for the map's pieces: the map prefabs registered, and the game's crowd
// root (PlayerController::Assemble, with its "Heart" collider) that a test moves around, and
// the game's string tables (English), whose words the gates show.
#include "support/EngineFixture.h"

#include "engine/lang/Strings.h"
#include "engine/physics/BoxCollider.h"
#include "game/crowd/CharacterEvent.h"
#include "game/crowd/CharacterManager.h"
#include "game/crowd/PlayerController.h"
#include "game/prefabs/MapPrefabs.h"

namespace hdtest {

class MapFixture : public EngineFixture {
 protected:
  static constexpr float kStep = 0.02f;

  void SetUp() override {
    EngineFixture::SetUp();
    world->GetSystem<engine::Strings>().LoadFolder(std::filesystem::path(HD_SOURCE_DIR) / "assets" / "lang");
    MapPrefabs::Register(*world);
    pc = PlayerController::Assemble(*world, nullptr);
    root = pc->gameObject();
    cm = pc->characterManager.Get();
    ev = pc->characterEvent.Get();
    heart = ev->gameObject();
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
