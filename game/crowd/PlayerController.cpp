#include "game/crowd/PlayerController.h"

#include "engine/core/Engine.h"
#include "game/data/PlayerDataManager.h"
#include "game/flow/GameManager.h"

void PlayerController::InitPet() {
  GameManager* gm = GameManager::Instance();
  PlayerDataManager* data = gm ? gm->GetPlayerDataManager() : nullptr;
  if (!data) return;
  int id = data->GetIdEquipSkin(TypeEquipment::PET);
  if (id < 0 || id >= static_cast<int>(characterConfig.petController.size())) return;
  const engine::Prefab* prefab = characterConfig.petController[static_cast<size_t>(id)];
  if (!prefab || !*prefab) return;
  if (auto* old = pet.Get()) engine().Destroy(old);
  engine::Transform* parent = pointPetFollow ? pointPetFollow.Get() : transform()->parent();
  pet = engine::Ref<engine::GameObject>(engine().Instantiate(*prefab, parent));
  numPetNow = id;
}
