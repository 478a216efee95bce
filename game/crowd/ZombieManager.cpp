/*
 * Chooses an enemy's skin and animation variant from its type and the map theme. The short Init
 * finds the theme through the player and passes it to the long one, which does the work. A missing
 * skin manager, animator or prefab storage just skips the steps that need it.
 */
#include "game/crowd/ZombieManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "game/crowd/MapManager.h"
#include "game/crowd/PlayerController.h"
#include "game/crowd/SkinManager.h"
#include "game/kit/PrefabStorage.h"

void ZombieManager::Init(int idSkin) {
  PlayerController* pc = PlayerController::Ins();
  MapManager* map = pc ? pc->mapManager.Get() : nullptr;
  // With no player or map yet, the factory look is used.
  Init(idSkin, map ? map->typeMap : TypeMap::FACTORY);
}

void ZombieManager::Init(int idSkin, TypeMap map) {
  SkinManager* skin = skinZombie.Get();
  engine::Animator* ani = aniZombie.Get();
  engine::Random& rnd = engine().random();
  PrefabStorage* storage = PrefabStorage::Instance(engine());
  // Keeps the current controller when entry k is absent or empty.
  auto alternative = [&](size_t k) {
    if (ani && storage && k < storage->aniEnemy.size() && storage->aniEnemy[k]) ani->SetRuntimeAnimatorController(storage->aniEnemy[k]);
  };
  auto setFloat = [&](const char* name, int value) {
    if (ani) ani->SetFloat(name, static_cast<float>(value));
  };
  const bool halloween = map == TypeMap::HALLOWEEN;
  switch (typeEnemy) {
    case TypeEnemy::NORMAL:
      if (skin) skin->ChangeSkinEnemy(static_cast<TypeSkinEnemy>(idSkin));
      // Range leaves out its upper end, so this picks a whole number from 0 to 4.
      setFloat("numIdle", rnd.Range(0, 5));
      break;
    case TypeEnemy::NINJA:
    case TypeEnemy::NORMAL_END:
      // The Halloween look ignores idSkin and draws no random variant.
      if (halloween) {
        if (skin) skin->ChangeSkinEnemy(TypeSkinEnemy::SKIN_ZOMBIE);
        alternative(1);
        break;
      }
      if (skin) skin->ChangeSkinEnemy(static_cast<TypeSkinEnemy>(idSkin));
      if (rnd.value() <= 0.5f) {
        // The swap resets the parameters: the variant comes after it.
        alternative(0);
        setFloat("numType", rnd.Range(0, 2));
        if (skin) skin->TurnOnObjOff(1);
      } else {
        setFloat("numIdle", rnd.Range(0, 2));
      }
      break;
    case TypeEnemy::BIG:
      if (skin) skin->ChangeSkinEnemy(halloween ? TypeSkinEnemy::SKIN_SLENDER_MAN : TypeSkinEnemy::SKIN_MASTER);
      setFloat("numIdle", rnd.Range(0, 2));
      break;
    // These two types keep the skin and animator settings they already have.
    case TypeEnemy::SHOOTER:
    case TypeEnemy::SUIT_NORMAL: break;
  }
}
