/*
 * Hands a waiting pet to the crowd at the first touch by a collider tagged Monster; isDone is set
 * before the handover, so the monsters that follow cannot repeat it.
 */
#include "game/crowd/PetNew.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/crowd/PetController.h"
#include "game/crowd/PlayerController.h"
#include "game/kit/SimplePool.h"

void PetNew::Start() {
  if (PetController* pet = petController.Get()) SimplePool::Prebuild(engine(), pet->poolAttack, PetController::kPrewarmedShots);
}

void PetNew::OnTriggerEnter(engine::Collider& other) {
  if (isDone || !other.CompareTag("Monster")) return;
  isDone = true;
  if (auto* marker = ring.Get()) marker->SetActive(false);
  if (PlayerController* pc = PlayerController::Ins()) pc->InitPetOnRoad(this);
}
