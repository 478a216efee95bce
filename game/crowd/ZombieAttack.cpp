/*
 * Turns the "OnShootFrame" message into one bullet launched through BulletPet. A shot needs a pool
 * or a valid prefab, a shooter that is not dead and a game without a result.
 */
#include "game/crowd/ZombieAttack.h"

#include "engine/core/Engine.h"
#include "game/crowd/BulletPet.h"
#include "game/crowd/CharacterEvent.h"
#include "game/crowd/EnemyEffects.h"
#include "game/crowd/PlayerController.h"
#include "game/crowd/ZombieEvent.h"

void ZombieAttack::OnMessage(std::string_view method) {
  if (method == "OnShootFrame") OnShootFrame();
}

void ZombieAttack::OnShootFrame() {
  if (!poolGun && (!fxGun || !*fxGun)) return;
  if (auto* z = GetComponent<ZombieEvent>(); z && z->isDead) return;
  PlayerController* pc = PlayerController::Ins();
  if (CharacterEvent* ev = pc ? pc->characterEvent.Get() : nullptr; ev && ev->isGameOver) return;
  // Either end left unset falls back to the shooter's own transform.
  engine::Transform* end = v3FxEnd ? v3FxEnd.Get() : transform();
  engine::Transform* begin = v3FxBegin ? v3FxBegin.Get() : transform();
  engine::GameObject* shot = BulletPet::Launch(engine(), poolGun, fxGun, EnemyEffects::MapTransform(), begin->position(), end->position());
  if (!shot) return;
  // Only launches that gave an object are counted.
  ++shots_;
  shot->transform()->SetRotation(transform()->rotation() * engine::math::Euler(0, 180, 0));
}
