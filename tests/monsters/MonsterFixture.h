#pragma once
// A level with a crowd root (manager, events, steering, bullet container), a map with its
// dead-body holder, and the monster templates registered. Nothing of the main scene: the
// crowd's calls into the game manager and sounds find none and carry on.
#include <string_view>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/crowd/CharacterEvent.h"
#include "game/crowd/CharacterManager.h"
#include "game/crowd/CharacterMovement.h"
#include "game/crowd/MapManager.h"
#include "game/crowd/MonsterManager.h"
#include "game/crowd/MonsterModels.h"
#include "game/crowd/PlayerController.h"
#include "support/EngineFixture.h"

namespace hdtest {

class MonsterFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    MonsterModels::Register(*world);
    level = world->CreateGameObject("Level");
    engine::GameObject* mapGo = world->CreateGameObject("Map", level->transform());
    map = mapGo->AddComponent<MapManager>();
    map->tranDead = engine::Ref<engine::Transform>(world->CreateGameObject("Dead", mapGo->transform())->transform());
    root = world->CreateGameObject("Player", level->transform());
    pc = root->AddComponent<PlayerController>();
    cm = root->AddComponent<CharacterManager>();
    ev = root->AddComponent<CharacterEvent>();
    mv = root->AddComponent<CharacterMovement>();
    container = world->CreateGameObject("Monsters", root->transform());
    mv->monsterParent = engine::Ref<engine::Transform>(container->transform());
    pc->characterManager = engine::Ref<CharacterManager>(cm);
    pc->characterEvent = engine::Ref<CharacterEvent>(ev);
    pc->characterMovement = engine::Ref<CharacterMovement>(mv);
    pc->mapManager = engine::Ref<MapManager>(map);
    cm->owner = engine::Ref<PlayerController>(pc);
    ev->owner = engine::Ref<PlayerController>(pc);
    ev->characterManager = engine::Ref<CharacterManager>(cm);
    mv->owner = engine::Ref<PlayerController>(pc);
    MonsterModels::FillConfig(*world, pc->characterConfig);
    PlayerController::SetIns(pc);
    bullets = world->Instantiate(*world->resources().Load("Crowd/BulletEmpty"), root->transform());
    ev->bulletParent = engine::Ref<engine::Transform>(bullets->transform());
  }

  // A crowd of `count` monsters of model `model` in the formation, facing the road.
  void SpawnCrowd(int count, int model = 0) {
    cm->countNow = count;
    cm->powerNow = MonsterModels::PowerLimitDown(model);
    cm->numMonsterNow = model;
    cm->SpawnCircle();
    for (auto& r : cm->_monstersManagers) r->transform()->SetLocalEulerAngles({0, 0, 0});
    cm->CheckChangeTarget();
    mv->CheckLimitLeftRight();
  }
  MonsterManager* Monster(size_t n) const { return cm->_monstersManagers.at(n).Get(); }

  // A deadly trap part: a trigger tagged "TrapWall" around `worldPos`.
  engine::GameObject* TrapWall(engine::Vector3 worldPos, engine::Vector3 size = {0.02f, 0.1f, 0.02f}) {
    engine::GameObject* go = world->CreateGameObject("Trap", level->transform());
    go->SetTag("TrapWall");
    go->transform()->SetPosition(worldPos);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    box->size = size;
    return go;
  }
  // Active bullets in the current container (parked ones stay there when no PrefabStorage
  // takes them).
  int BulletsInFlight() const {
    int n = 0;
    for (engine::Transform* t : bullets->transform()->children()) n += t->gameObject()->activeSelf();
    return n;
  }
  engine::GameObject* LastBullet() const {
    for (auto it = bullets->transform()->children().rbegin(); it != bullets->transform()->children().rend(); ++it)
      if ((*it)->gameObject()->activeSelf()) return (*it)->gameObject();
    return nullptr;
  }

  engine::GameObject* level = nullptr;
  engine::GameObject* root = nullptr;
  engine::GameObject* container = nullptr;
  engine::GameObject* bullets = nullptr;
  PlayerController* pc = nullptr;
  CharacterManager* cm = nullptr;
  CharacterEvent* ev = nullptr;
  CharacterMovement* mv = nullptr;
  MapManager* map = nullptr;
};

}  // namespace hdtest
