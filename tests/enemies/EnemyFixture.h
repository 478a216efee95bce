#pragma once
// The monster fixture plus the enemies' and traps' templates and the shared prefab storage,
// with helpers that put a crowd bullet or a monster right inside something's trigger.
#include "monsters/MonsterFixture.h"

#include "game/crowd/BulletHomingMover.h"
#include "game/crowd/BulletStraightMover.h"
#include "game/crowd/EnemyModels.h"
#include "game/crowd/ZombieEvent.h"
#include "game/crowd/ZombieManager.h"
#include "game/kit/PrefabStorage.h"
#include "game/prefabs/MapPrefabs.h"

namespace hdtest {

class EnemyFixture : public MonsterFixture {
 protected:
  static constexpr float kStep = 0.02f;

  void SetUp() override {
    MonsterFixture::SetUp();
    EnemyModels::Register(*world);
    MapPrefabs::Register(*world);
    storage = world->CreateGameObject("PrefabStorage")->AddComponent<PrefabStorage>();
    EnemyModels::FillStorage(*world, *storage);
  }

  ZombieManager* SpawnEnemy(TypeEnemy type, int health, engine::Vector3 at) {
    engine::GameObject* go = world->Instantiate(*world->resources().Load(EnemyModels::EnemyPath(type)), level->transform());
    go->transform()->SetPosition(at);
    auto* zm = go->GetComponent<ZombieManager>();
    zm->numHeart = health;
    return zm;
  }
  engine::GameObject* SpawnAt(std::string_view path, engine::Vector3 at) {
    engine::GameObject* go = world->Instantiate(*world->resources().Load(path), level->transform());
    go->transform()->SetPosition(at);
    return go;
  }
  // A crowd bullet standing still at `at` (its straight mover off).
  engine::GameObject* Bullet(engine::Vector3 at) {
    engine::GameObject* b = world->Instantiate(*world->resources().Load("Crowd/Bullet/0"), bullets->transform());
    b->transform()->SetPosition(at);
    if (auto* m = b->GetComponent<BulletStraightMover>()) m->SetEnabled(false);
    if (auto* m = b->GetComponent<BulletHomingMover>()) m->SetEnabled(false);
    return b;
  }
  // The body middle of an enemy standing at `feet` (scale 0.1: about 0.055 up).
  static engine::Vector3 Chest(const ZombieManager* z) { return z->transform()->position() + engine::Vector3(0, 0.055f, 0); }
  void StepFixed(int steps = 1) { Step(steps, kStep); }
  // A dead enemy's trigger handler goes at the end of the frame it died in.
  static bool Dead(const engine::Ref<ZombieEvent>& ev) { return !ev || ev->isDead; }

  PrefabStorage* storage = nullptr;
};

}  // namespace hdtest
