#pragma once
// The crowd's trigger handling (turn zones, the pair re-arm zone, the arena entry), its
// level-result reports and its animation broadcasts. It sits on the crowd's central "Heart"
// collider, so every zone acts once per crowd.
#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"

class CharacterManager;
class PlayerController;

class CharacterEvent : public engine::Behaviour {
 public:
  static constexpr float kArenaSettle = 1.2f;  // seconds of re-centring after the arena entry

  bool isGameOver = false;
  bool isLose = false;  // the reported result was a loss
  bool isRotate = false;
  bool isEndGame = false;
  engine::Ref<CharacterManager> characterManager;
  engine::Ref<PlayerController> owner;
  // The bullet-eating wall ahead of the crowd and the container of the bullets in flight, both
  // children of the crowd root; a turn leaves them behind and brings out new ones.
  engine::Ref<engine::GameObject> wallDeleteBullet;
  engine::Ref<engine::Transform> bulletParent;
  const engine::Prefab* bulletEmpty = nullptr;

  void OnTriggerEnter(engine::Collider& other) override;

  // The first report of a level wins; later ones do nothing.
  void GameLose();
  void GameWin();
  void CheckItemOnMonster();
  void SetMonsterRun();
  void SetMonsterIdle();
  void SetBoolAniMonsters(std::string_view nameBool, bool isBool);
  void SetLayerWeightAniMonsters(int numValue);

  // A wall and a container for each of `turns` bends of the road, made now (with the level)
  // and parked, inactive, under `park`; a turn past them makes its own.
  void PrepareTurns(size_t turns, engine::Transform* park);

  // Zone handlers (also reachable without physics).
  void EnterRotate(engine::GameObject* zone);
  void EnterRotateDone(engine::GameObject* zone);
  void EnterReturnNormal(engine::GameObject* zone);
  // The arena entry; only the first call acts.
  void EnterEndgame();

 private:
  // Where bodies left behind by the crowd go: the level manager's object, else the scene root.
  engine::Transform* LevelHolder() const;
  // A parked spare of `spares`, made anew as if now, under `root`, active; else a new copy of
  // `prefab` (or, without one, an empty object named `name`).
  engine::GameObject* TakeSpare(std::vector<engine::Ref<engine::GameObject>>& spares, const engine::Prefab* prefab, const char* name,
                                engine::Transform* root);

  std::vector<engine::Ref<engine::GameObject>> spareWalls_;
  std::vector<engine::Ref<engine::GameObject>> spareContainers_;
};
