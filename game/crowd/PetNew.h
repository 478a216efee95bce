#pragma once
// A pet waiting on the road in a glowing ring: the first monster to touch it makes it the
// crowd's pet for the rest of the run (its controller starts disabled, standing still).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class PetController;

class PetNew : public engine::Behaviour {
 public:
  engine::Ref<PetController> petController;
  bool isDone = false;
  engine::Ref<engine::GameObject> ring;  // the pick-up marker, gone once taken

  // Its pet's shots are made with the level: the run that picks it up builds none.
  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
};
