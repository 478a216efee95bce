#pragma once
// The trigger side of a crowd monster: a bystander ("People") it touches joins the crowd, a
// deadly wall ("TrapWall") kills it. DestroyMonster is also how traps and enemies kill it.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class MonsterManager;

class MonsterEvent : public engine::Behaviour {
 public:
  // The unit on the same object (found on Awake when not set).
  engine::Ref<MonsterManager> monsterManager;

  void Awake() override;
  // On a bystander it waits switched off until the bystander joins.
  void OnEnable() override;
  void OnTriggerEnter(engine::Collider& other) override;

  // Ragdoll, dead look, the body to the map's dead-body holder, the crowd one smaller, the
  // unit and its trigger gone; limits re-checked and the loss decided 0.01 s later. A second
  // call on the same monster (two deadly things in one physics step) is ignored, so the
  // crowd size drops once per monster.
  void DestroyMonster();
  bool isDead() const { return isDead_; }

 private:
  bool isDead_ = false;
};
